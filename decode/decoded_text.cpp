/*
 * Writes decoded annotations as a readable report, as CSV and as a list of diagram places. The
 * report goes stack by stack, collecting the names of the decoders that spoke and then passing
 * over the annotations once for each name. While it adds lines it keeps a parallel list of places,
 * so that an index into one is an index into the other. Report and CSV share tickUsText for their
 * times.
 */
#include "decode/decoded_text.h"

#include <algorithm>

namespace decode {

namespace {

// A quote inside a quoted field is doubled: a"b becomes "a""b". Text without a comma, quote or
// line feed is left bare.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + '"';
}

// The width counts bytes, and text already that wide is returned whole, not cut.
std::string padLeft(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

} // namespace

std::string tickUsText(std::int64_t ticks) {
    const bool negative = ticks < 0;
    // The smallest 64-bit value has no positive counterpart, so one is added before negating and
    // given back once the number is unsigned.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(ticks + 1)) + 1 : static_cast<std::uint64_t>(ticks);
    // Five ticks make a microsecond and each tick left over is two tenths: 6172 ticks give 1234,
    // remainder 2, "1234.4". The sign is written apart because -1 tick has a whole part of 0 and
    // must still read "-0.2".
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 5);
    if (magnitude % 5 != 0) {
        text += '.' + std::to_string(magnitude % 5 * 2);
    }
    return text;
}

std::vector<std::string> decodedReport(const Decoded& decoded,
                                       const std::vector<std::string>& stackTexts) {
    std::vector<std::optional<navigation::DiagramPlace>> places;
    return decodedReport(decoded, stackTexts, places);
}

std::vector<std::string>
decodedReport(const Decoded& decoded, const std::vector<std::string>& stackTexts,
              std::vector<std::optional<navigation::DiagramPlace>>& places) {
    std::vector<std::string> lines;
    places.clear();
    // Lines without a place get none once each section is written.
    const auto placeless = [&] { places.resize(lines.size()); };
    for (std::size_t s = 0; s < stackTexts.size(); ++s) {
        const int stack = static_cast<int>(s);
        // The stack's decoders in the order they first speak.
        std::vector<std::string> decoders;
        for (const Annotation& a : decoded.annotations) {
            if (a.stack == stack &&
                std::find(decoders.begin(), decoders.end(), a.decoder) == decoders.end()) {
                decoders.push_back(a.decoder);
            }
        }
        // A stack that produced nothing still gets a heading, so its failures below have one to
        // stand under.
        if (decoders.empty()) {
            lines.push_back("");
            lines.push_back("Decodificado " + stackTexts[s] + ": nada");
        }
        for (const std::string& name : decoders) {
            lines.push_back("");
            lines.push_back("Decodificado " + name + " (" + stackTexts[s] + ")");
            lines.push_back("");
            lines.push_back("   Tiempo µs  Fila              Texto");
            for (const Annotation& a : decoded.annotations) {
                if (a.stack == stack && a.decoder == name) {
                    // Brings places level with lines before both grow by one. After the first
                    // section's four heading lines it adds four empty places, so the first
                    // annotation is entry 4 in both lists.
                    placeless();
                    lines.push_back(padLeft(tickUsText(a.startTick), 12) + "  " +
                                    padRight(a.row, 16) + "  " + a.text());
                    places.push_back(navigation::DiagramPlace{a.startTick, a.channel});
                }
            }
        }
        // Matched by stack alone, so a decoder that failed before giving any annotation is
        // reported too.
        for (const DecoderFailure& f : decoded.failures) {
            if (f.stack == stack) {
                lines.push_back("El decodificador " + f.decoder + " falló en " +
                                tickUsText(f.reachedTick) + " µs: " + f.message);
            }
        }
    }
    // Covers the lines after the last annotation, so both lists have the same length on return.
    placeless();
    return lines;
}

std::string decodedCsv(const Decoded& decoded) {
    std::string text = "decodificador,fila,inicio_us,fin_us,texto\n";
    for (const Annotation& a : decoded.annotations) {
        // The times hold only digits, a point and a minus sign, so they need no quoting.
        text += csvField(a.decoder) + ',' + csvField(a.row) + ',' + tickUsText(a.startTick) + ',' +
                tickUsText(a.endTick) + ',' + csvField(a.text()) + "\n";
    }
    return text;
}

std::vector<navigation::DiagramPlace> decodedPlaces(const Decoded& decoded) {
    std::vector<navigation::DiagramPlace> places;
    places.reserve(decoded.annotations.size());
    for (const Annotation& a : decoded.annotations) {
        places.push_back({a.startTick, a.channel});
    }
    return places;
}

} // namespace decode
