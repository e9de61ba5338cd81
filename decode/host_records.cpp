/*
 * Writes the decoder host's results as tab-separated records and reads them back into structures.
 * Each writer puts a tag in the first field, and the two parsers choose by that tag, checking the
 * field count and the numbers. A line that fits no known record ends the parsing with an internal
 * error, while what was read before it is kept. In a catalog the order matters, because channel,
 * option and row records belong to the last decoder record before them.
 */
#include "decode/host_records.h"

#include "decode/host_fields.h"

#include <charconv>

namespace decode {

namespace {

// Indexed by the value of HostErrorKind, both when writing and when reading, so the order must
// match the enum's.
constexpr std::string_view kErrorKinds[] = {"usage", "missing", "internal"};

// The whole text must be the number: "12x", "+5", an empty text and a value too large for T all
// give nullopt.
template <typename T> std::optional<T> number(const std::string& text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "a,b" gives two items and an empty text none. A comma at the end adds no empty item, but one
// doubled in the middle does.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t at = text.find(',', from);
        items.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        from = at == std::string::npos ? text.size() : at + 1;
    }
    return items;
}

// Commas are not escaped, so only items without one come back from splitList as they were.
std::string joinList(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ",") + item;
    }
    return text;
}

// The results are views into text, which must outlive them. A final newline adds no line, but an
// empty line in between is kept and the parsers then refuse it.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        result.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return result;
}

HostError badRecord(std::string_view line) {
    return {HostErrorKind::Internal,
            "el decodificador respondió una línea no válida: '" + std::string(line) + "'"};
}

// Nullopt for a wrong field count or an unknown kind; the callers then report the line as a bad
// record.
std::optional<HostError> errorOf(const std::vector<std::string>& f) {
    if (f.size() != 3) {
        return std::nullopt;
    }
    for (std::size_t k = 0; k < std::size(kErrorKinds); ++k) {
        if (f[1] == kErrorKinds[k]) {
            return HostError{static_cast<HostErrorKind>(k), f[2]};
        }
    }
    return std::nullopt;
}

// The texts start at field 8, so a record of exactly 8 fields is an annotation without texts. The
// channel must be 0 to 2, the range DecoderSession keeps to.
std::optional<Annotation> annotationOf(const std::vector<std::string>& f) {
    if (f.size() < 8) {
        return std::nullopt;
    }
    const auto stack = number<int>(f[1]);
    const auto channel = number<int>(f[3]);
    const auto start = number<std::int64_t>(f[6]);
    const auto end = number<std::int64_t>(f[7]);
    if (!stack || !channel || !start || !end || *channel < 0 || *channel > 2) {
        return std::nullopt;
    }
    // Annotation starts with the decoder, the record with the stack: hence f[2] before f[1].
    return Annotation{f[2], *stack, *channel, f[4],
                      f[5], *start, *end,     std::vector<std::string>(f.begin() + 8, f.end())};
}

} // namespace

std::string rateRecord(std::uint64_t hz, std::int64_t ticksPerSample) {
    return joinFields({"rate", std::to_string(hz), std::to_string(ticksPerSample)});
}

// The first eight fields are fixed and the texts follow, as many as there are; annotationOf reads
// them by position.
std::string annotationRecord(const Annotation& a) {
    std::vector<std::string> f = {"ann",
                                  std::to_string(a.stack),
                                  a.decoder,
                                  std::to_string(a.channel),
                                  a.row,
                                  a.className,
                                  std::to_string(a.startTick),
                                  std::to_string(a.endTick)};
    f.insert(f.end(), a.texts.begin(), a.texts.end());
    return joinFields(f);
}

std::string failureRecord(const DecoderFailure& failure) {
    return joinFields({"failed", std::to_string(failure.stack), failure.decoder,
                       std::to_string(failure.reachedTick), failure.message});
}

std::string errorRecord(const HostError& error) {
    return joinFields(
        {"error", std::string(kErrorKinds[static_cast<int>(error.kind)]), error.message});
}

// The decoder's own record has to come first, since the reader attaches the others to the decoder
// it read last.
std::vector<std::string> decoderRecords(const DecoderInfo& d) {
    std::vector<std::string> records = {
        joinFields({"decoder", d.id, d.name, d.longName, d.description, joinList(d.inputs),
                    joinList(d.outputs)})};
    for (const DecoderChannel& c : d.channels) {
        records.push_back(joinFields(
            {"channel", c.id, c.name, c.description, c.required ? "required" : "optional"}));
    }
    for (const DecoderOption& o : d.options) {
        std::vector<std::string> f = {"option", o.id, o.description, o.defaultValue};
        f.insert(f.end(), o.values.begin(), o.values.end());
        records.push_back(joinFields(f));
    }
    for (const DecoderRow& r : d.rows) {
        records.push_back(joinFields({"row", r.id, r.description}));
    }
    return records;
}

// A record that is read in full continues with the next line; one with a known tag but bad
// contents falls through to the error at the end of the loop. An error record does not stop the
// reading, and a later error replaces it.
HostRun parseRunRecords(std::string_view text) {
    HostRun run;
    for (const std::string_view line : lines(text)) {
        const std::vector<std::string> f = splitFields(line);
        if (f[0] == "ann") {
            if (auto a = annotationOf(f)) {
                run.decoded.annotations.push_back(std::move(*a));
                continue;
            }
        } else if (f[0] == "rate" && f.size() == 3) {
            const auto hz = number<std::uint64_t>(f[1]);
            const auto ticks = number<std::int64_t>(f[2]);
            // Zero or negative ticks a sample make the rate record a bad one.
            if (hz && ticks && *ticks > 0) {
                run.decoded.samplerateHz = *hz;
                run.decoded.ticksPerSample = *ticks;
                continue;
            }
        } else if (f[0] == "failed" && f.size() == 5) {
            const auto stack = number<int>(f[1]);
            const auto reached = number<std::int64_t>(f[3]);
            if (stack && reached) {
                run.decoded.failures.push_back({*stack, f[2], *reached, f[4]});
                continue;
            }
        } else if (f[0] == "error") {
            if (auto e = errorOf(f)) {
                run.error = std::move(e);
                continue;
            }
        }
        run.error = badRecord(line);
        return run;
    }
    return run;
}

HostCatalog parseCatalogRecords(std::string_view text) {
    HostCatalog catalog;
    for (const std::string_view line : lines(text)) {
        const std::vector<std::string> f = splitFields(line);
        // Looked up again for each line, because adding a decoder may move the vector's elements.
        // Null until the first decoder, so a channel, option or row before it is a bad record.
        DecoderInfo* last = catalog.decoders.empty() ? nullptr : &catalog.decoders.back();
        if (f[0] == "decoder" && f.size() == 7) {
            catalog.decoders.push_back(
                {f[1], f[2], f[3], f[4], splitList(f[5]), splitList(f[6]), {}, {}, {}});
            continue;
        }
        if (f[0] == "error") {
            if (auto e = errorOf(f)) {
                catalog.error = std::move(e);
                continue;
            }
        }
        if (last != nullptr && f[0] == "channel" && f.size() == 5) {
            last->channels.push_back({f[1], f[2], f[3], f[4] == "required"});
            continue;
        }
        // Four fields are an option without listed values; any further ones are its values.
        if (last != nullptr && f[0] == "option" && f.size() >= 4) {
            last->options.push_back(
                {f[1], f[2], f[3], std::vector<std::string>(f.begin() + 4, f.end())});
            continue;
        }
        if (last != nullptr && f[0] == "row" && f.size() == 3) {
            last->rows.push_back({f[1], f[2]});
            continue;
        }
        catalog.error = badRecord(line);
        return catalog;
    }
    return catalog;
}

} // namespace decode
