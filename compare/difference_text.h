#pragma once

#include "compare/comparison.h"

#include <cstdint>
#include <optional>
#include <string>

// The comparison in the system's own words (UTF-8), for its report, its window and the
// command line.
namespace compare {

// "Canal1" to "Canal3", as the statistics name channels.
std::string channelName(int channel);

// What the difference is: "flanco de subida desplazado", "flanco de bajada de menos",
// "flanco de subida de más", "canal activo solo en la referencia", "modo de flanco distinto:
// Subida en la referencia y Bajada en la actual", "inversión distinta: invertida en la
// referencia y sin invertir en la actual"... No text holds a comma.
std::string differenceText(const Comparison& comparison, const Difference& difference);

// A channel's edge modes: "Subida", "Bajada", "Subida y Bajada" or "ninguno".
std::string edgeModeText(const ChannelOptions& options);

// "sin alinear", "por el primer flanco de cada captura", "por el primer flanco de Canal2", "por
// el mejor ajuste de todos los flancos", "con el desplazamiento dado".
std::string alignmentText(const Alignment& alignment);

// The offset the comparison used, once for the whole report: "Desplazamiento: actual =
// referencia + 2.4 µs" ("- 2.4 µs" for a negative one).
std::string offsetText(const Comparison& comparison);

// A tick count in microseconds, exact: 0.2 us steps as a decimal ("0.2", "-1234.6", "20").
std::string ticksUsText(std::int64_t ticks);

// A tolerance as typed: microseconds, 0 or more, one decimal at most ("20", "0.4"); its tenths
// of a microsecond (ComparisonSettings::toleranceTenthsUs), or none for any other text.
std::optional<std::int64_t> toleranceFromText(const std::string& text);

} // namespace compare
