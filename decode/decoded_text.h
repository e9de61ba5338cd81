#pragma once

#include "decode/annotation.h"
#include "navigation/diagram_place.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The decoded annotations for people and for other programs: the report's section, the CSV,
// and the places in the diagram they lead to.
namespace decode {

// A tick count as microseconds, exactly: "1234.4", "-0.2", "5".
std::string tickUsText(std::int64_t ticks);

// One section per decoder of each stack, in the order asked ("Decodificado uart (stack text)"),
// then a line per annotation (start time in µs, row, text); a stack's failure closes its
// sections: "El decodificador i2c falló en 1234.4 µs: <the library's words>". UTF-8.
std::vector<std::string> decodedReport(const Decoded& decoded,
                                       const std::vector<std::string>& stackTexts);

// "decodificador,fila,inicio_us,fin_us,texto" then a line per annotation, fields quoted when
// they hold a comma, a quote or a line break.
std::string decodedCsv(const Decoded& decoded);

// decodedReport, and beside each of its lines the place of the annotation it lists (none for
// headings, blank lines and failures): the "Decodificado" window's lines lead there.
std::vector<std::string>
decodedReport(const Decoded& decoded, const std::vector<std::string>& stackTexts,
              std::vector<std::optional<navigation::DiagramPlace>>& places);

// Where each annotation is in the diagram (its start, on its stack's channel), in the
// annotations' order.
std::vector<navigation::DiagramPlace> decodedPlaces(const Decoded& decoded);

} // namespace decode
