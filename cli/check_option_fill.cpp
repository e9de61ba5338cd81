/*
 * Stores each option of a check in the command line being built. The setters return an empty
 * string when the value is taken and the usage error when not, and they reach their target through
 * checkOf, so giving one of them is enough to make the check exist.
 */
#include "cli/check_option_fill.h"

#include "cli/check_options.h"
#include "compare/difference_text.h"
#include "compare/settings_keys.h"

#include <cstdint>
#include <optional>

namespace cli {

// Makes the check on the first call and returns the same one afterwards, so options given in any
// order add up in it.
CheckOptions& checkOf(OptionFill& fill) {
    if (!fill.options.check) {
        fill.options.check.emplace();
    }
    return *fill.options.check;
}

std::string setExpect(OptionFill& fill, const std::string& value) {
    checkOf(fill).reference = value;
    return {};
}

std::string setTolerance(OptionFill& fill, const std::string& value) {
    const std::optional<std::int64_t> tenths = compare::toleranceFromText(value);
    if (!tenths) {
        return "--tolerance-us necesita microsegundos, 0 o más, con un decimal como mucho, no '" +
               value + "'";
    }
    checkOf(fill).settings.toleranceTenthsUs = *tenths;
    return {};
}

std::string setAlign(OptionFill& fill, const std::string& value) {
    CheckOptions& settings = checkOf(fill);
    // "--align channel N" takes the channel as one more argument.
    std::optional<std::string> channel;
    // When the command line ends here channel stays empty, and alignmentFromText words the error.
    if (value == "channel" && !fill.arguments.atEnd()) {
        channel = fill.arguments.next();
    }
    std::string error;
    const std::optional<compare::Alignment> alignment = alignmentFromText(value, channel, error);
    if (!alignment) {
        return error;
    }
    // setOffset tests alignGiven in the same way, so the pair is refused in either order.
    if (fill.offsetGiven) {
        return "--offset-us y --align no valen juntos";
    }
    fill.alignGiven = true;
    settings.settings.alignment = *alignment;
    return {};
}

// An offset by hand: current = reference + the value, in microseconds.
std::string setOffset(OptionFill& fill, const std::string& value) {
    const std::optional<std::int64_t> ticks = compare::offsetTicksFromText(value);
    if (!ticks) {
        return "--offset-us necesita microsegundos con un decimal como mucho, no '" + value + "'";
    }
    if (fill.alignGiven) {
        return "--offset-us y --align no valen juntos";
    }
    fill.offsetGiven = true;
    checkOf(fill).settings.alignment = {compare::AlignmentMode::Offset, 0, *ticks};
    return {};
}

// --map CH=NAME, once per channel: the signal of a dump that plays channel CH.
std::string setMap(OptionFill& fill, const std::string& value) {
    const std::size_t equals = value.find('=');
    // With "2=SCL" the '=' is at 1, the index is '2' - '1' = 1 and the name is "SCL". A size under
    // 3 would leave the name empty, which the test below reads as not yet mapped.
    if (equals != 1 || value[0] < '1' || value[0] > '3' || value.size() < 3) {
        return "--map necesita CANAL=NOMBRE, con CANAL 1, 2 o 3, no '" + value + "'";
    }
    std::string& mapped = checkOf(fill).map[static_cast<std::size_t>(value[0] - '1')];
    if (!mapped.empty()) {
        return std::string("--map da dos veces el canal ") + value[0];
    }
    mapped = value.substr(2);
    return {};
}

} // namespace cli
