/*
 * Splits a decoder request into steps and settings, writes such a stack back as text, and reads
 * channel names. Parsing cuts at commas, then colons, then the first equals sign, and stops at the
 * first error. Ids and keys are not checked against any decoder here.
 */
#include "decode/decoder_spec.h"

#include "text/words.h"

namespace decode {

namespace {

// Empty parts are kept, so "uart,,i2c" gives three and the caller can notice the missing name. The
// parts are views into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? text.npos : at - from));
        if (at == std::string_view::npos) {
            return parts;
        }
        from = at + 1;
    }
}

} // namespace

ParsedStack parseDecoderStack(std::string_view text) {
    ParsedStack parsed;
    // split would return one empty part for an empty text, which would end in the message about a
    // missing name instead.
    if (text.empty()) {
        parsed.error = "falta el decodificador";
        return parsed;
    }
    DecoderStack stack;
    for (std::string_view stepText : split(text, ',')) {
        const std::vector<std::string_view> fields = split(stepText, ':');
        DecoderStep step;
        step.id = std::string(fields.front());
        if (step.id.empty()) {
            parsed.error = "falta el nombre de un decodificador en '" + std::string(text) + "'";
            return parsed;
        }
        for (std::size_t i = 1; i < fields.size(); ++i) {
            const std::size_t equals = fields[i].find('=');
            // The key may not be empty but the value may: "rx=" passes and "=1" does not. Only the
            // first equals sign divides, so "a=b=c" has the value "b=c".
            if (equals == 0 || equals == std::string_view::npos) {
                parsed.error = "'" + std::string(fields[i]) + "' de " + step.id +
                               " no tiene la forma clave=valor";
                return parsed;
            }
            step.settings.push_back({std::string(fields[i].substr(0, equals)),
                                     std::string(fields[i].substr(equals + 1))});
        }
        stack.steps.push_back(std::move(step));
    }
    // Set only after each step has parsed, so a result with an error carries no partial stack.
    parsed.stack = std::move(stack);
    return parsed;
}

std::string stackText(const DecoderStack& stack) {
    std::string text;
    for (const DecoderStep& step : stack.steps) {
        if (!text.empty()) {
            text += ',';
        }
        text += step.id;
        for (const DecoderSetting& setting : step.settings) {
            text += ':' + setting.key + '=' + setting.value;
        }
    }
    return text;
}

std::optional<int> channelIndexOf(std::string_view name) {
    // Six bytes are the five letters and one digit. "Canal" or "Canal12" keeps its full length and
    // fails the single-character test below.
    if (name.size() == 6 && text::sameLettersAnyCase(name.substr(0, 5), "canal")) {
        name.remove_prefix(5);
    }
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '3') {
        return name[0] - '1';
    }
    return std::nullopt;
}

} // namespace decode
