/*
 * Splits an option from its value and fetches a value given separately, moving past an argument
 * only in that case.
 */
#include "text/argument_reader.h"

namespace text {

ArgumentReader::Option ArgumentReader::split(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        return {std::string(argument), std::nullopt};
    }
    return {std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1))};
}

std::optional<std::string> ArgumentReader::valueOf(const Option& option) {
    // "--port=" holds an empty value, which still counts as given, so no argument is consumed.
    if (option.value) {
        return option.value;
    }
    if (atEnd()) {
        return std::nullopt;
    }
    return next();
}

} // namespace text
