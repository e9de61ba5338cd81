/*
 * Puts a comparison into Spanish words and reads a typed tolerance back into a number. The
 * functions keep no state, and longer texts are built from shorter ones: rewording a channel name
 * also changes the alignment text, and rewording an edge mode changes the difference text. Times
 * are converted through tenths of a microsecond, two to a tick.
 */
#include "compare/difference_text.h"

#include "text/decimal_text.h"

namespace compare {

namespace {

std::string direction(bool rising) {
    return rising ? "subida" : "bajada";
}

std::string inversionText(const ChannelOptions& options) {
    return options.inverted ? "invertida" : "sin invertir";
}

} // namespace

std::string channelName(int channel) {
    // Channels count from 0 in the code and from 1 in the text: 0 gives "Canal1".
    return "Canal" + std::to_string(channel + 1);
}

std::string edgeModeText(const ChannelOptions& options) {
    // Both flags are tested first, since either single test below would also match this case.
    if (options.rising && options.falling) {
        return "Subida y Bajada";
    }
    if (options.rising) {
        return "Subida";
    }
    return options.falling ? "Bajada" : "ninguno";
}

std::string differenceText(const Comparison& comparison, const Difference& difference) {
    // The lookup runs for every kind, even those that don't use it; at() throws std::out_of_range
    // for a channel outside the array, a negative one included, as the cast makes it huge.
    const ChannelComparison& channel =
        comparison.channels.at(static_cast<std::size_t>(difference.channel));
    switch (difference.kind) {
    case DifferenceKind::MovedEdge:
        return "flanco de " + direction(difference.rising) + " desplazado";
    case DifferenceKind::MissingEdge:
        return "flanco de " + direction(difference.rising) + " de menos";
    case DifferenceKind::ExtraEdge:
        return "flanco de " + direction(difference.rising) + " de más";
    case DifferenceKind::ActiveInReferenceOnly:
        return "canal activo solo en la referencia";
    case DifferenceKind::ActiveInCurrentOnly:
        return "canal activo solo en la actual";
    case DifferenceKind::EdgeModeDiffers:
        return "modo de flanco distinto: " + edgeModeText(channel.referenceOptions) +
               " en la referencia y " + edgeModeText(channel.currentOptions) + " en la actual";
    case DifferenceKind::InversionDiffers:
        return "inversión distinta: " + inversionText(channel.referenceOptions) +
               " en la referencia y " + inversionText(channel.currentOptions) + " en la actual";
    }
    return {};
}

std::string alignmentText(const Alignment& alignment) {
    switch (alignment.mode) {
    case AlignmentMode::None:
        return "sin alinear";
    case AlignmentMode::FirstEdge:
        return "por el primer flanco de cada captura";
    case AlignmentMode::ChannelEdge:
        return "por el primer flanco de " + channelName(alignment.channel);
    case AlignmentMode::Best:
        return "por el mejor ajuste de todos los flancos";
    case AlignmentMode::Offset:
        return "con el desplazamiento dado";
    }
    return {};
}

std::string offsetText(const Comparison& comparison) {
    // The sign is written apart from the magnitude to leave a space between them: -12 ticks read
    // "- 2.4", and 0 takes the plus.
    const std::int64_t offset = comparison.offsetTicks();
    return "Desplazamiento: actual = referencia " + std::string(offset < 0 ? "- " : "+ ") +
           ticksUsText(offset < 0 ? -offset : offset) + " µs";
}

std::string ticksUsText(std::int64_t ticks) {
    return text::tenthsText(ticks * 2);
}

std::optional<std::int64_t> toleranceFromText(const std::string& text) {
    const std::optional<std::int64_t> tenths = text::tenthsFromText(text);
    // The minus is looked for in the text, so "-0" is refused although its value is not below
    // zero.
    if (!tenths || text.front() == '-') {
        return std::nullopt;
    }
    return tenths;
}

} // namespace compare
