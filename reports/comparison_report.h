#pragma once

#include "compare/comparison.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// A comparison of two captures as text (UTF-8): the report people read and the CSV of its
// differences. Times are each capture's own, where its diagram and values show the edge, in
// exact microseconds (0.2 us steps as a decimal), Δ after the alignment beside them; edges are
// numbered from 1 in each capture's channel, both directions counted.
namespace reports {

// What was compared (the alignment and the tolerance, then the offset it used), a summary per
// channel (its edges, those compared, its differences, the largest |Δ| and where, the mean Δ), the
// verdict with the first difference in time, then, when there are any, a blank line and the
// differences in columns: channel, reference edge, current edge, reference µs, current µs, Δ µs and
// what differs. At most differenceLimit difference lines; past them one line says how many more
// there are.
std::vector<std::string>
comparisonReport(const compare::Comparison& comparison,
                 std::size_t differenceLimit = std::numeric_limits<std::size_t>::max());

// Why a comparison aligned on one channel's first edge is no answer: that channel has no edges
// in one capture or both, so only the other could be aligned and its edges would pair with
// edges far from their own ("No se puede alinear por el primer flanco de Canal2: no hay
// flancos de Canal2 en la actual"). Empty for any other comparison.
std::string alignmentRefusal(const compare::Comparison& comparison);

// The verdict: "ninguna diferencia", or how many and the first in time ("3 diferencias; la
// primera, Canal1 a 100000 µs: flanco de subida desplazado").
std::string comparisonVerdict(const compare::Comparison& comparison);

// What a comparison was of: "Referencia: " and the reference's file; "Actual: " and the current
// capture's file, or "descarga de la sonda" when it has none, followed by ", editada" once
// "Editar Datos" has changed it.
std::vector<std::string> comparisonHeading(const std::string& reference,
                                           const std::string& currentFile, bool edited = false);

// What the report says of a dump as the reference, after its name: "Señales de la referencia:
// Canal1 = tb.sig, Canal2 = tb.leds[2], Canal3 = ninguna", then, when times were rounded to
// the tick, "Tiempos de la referencia redondeados a 0.2 µs: como mucho 0.08 µs". Of a dump as
// the current capture, the same of which, "la actual".
std::vector<std::string> dumpReferenceNotes(
    const std::array<std::optional<std::string>, capture::kChannelCount>& signalNames,
    std::int64_t largestRoundingFs, const std::string& which = "la referencia");

// "0.08": femtoseconds in microseconds, exactly, without trailing zeros.
std::string femtosecondsUsText(std::int64_t fs);

// The log's line for a comparison, after its time: " > Comparación con la referencia " and the
// reference's name, the alignment and the tolerance in parentheses, then the verdict.
std::string comparisonLogText(const std::string& reference, const compare::Comparison& comparison);

// The pointer's edge against the reference, for the pulse readout: "Flanco 21: Δ 50.6 µs con
// la referencia, fuera de la tolerancia", "Flanco 3: Δ -0.4 µs con la referencia" or "Flanco 4:
// no está en la referencia". Edges are numbered from 1 in the current capture's channel.
std::string nearEdgeText(const compare::EdgeNear& edge);

// The differences as CSV: a header line, then one line per difference in the report's order:
// channel (1..3), reference edge, current edge, reference µs, current µs, Δ µs (each empty where
// the difference has none) and what differs. "\n" ends every line.
std::string comparisonCsv(const compare::Comparison& comparison);

} // namespace reports
