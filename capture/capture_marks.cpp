/*
 * Rules and arithmetic for marks, whose times are whole ticks counted from the origin and may be
 * negative. markError decides what a mark may hold, and markFromArgument ends with it, so a mark
 * typed as an argument meets the same limits. The other functions take marks or ticks and return
 * new values; nothing here keeps state.
 */
#include "capture/capture_marks.h"

#include "text/integers.h"

#include <algorithm>

namespace capture {

namespace {

// Five ticks to the microsecond, so one tick is 0.2 µs and a time in µs never needs more than one
// decimal.
constexpr std::int64_t kTicksPerUs = 5;

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, at most
// U+10FFFF.
bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int more = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and up would pass U+10FFFF, so
        // neither range is accepted as a lead byte.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // The last continuation byte sits at i + more and must lie inside the text; this keeps the
        // loop below from reading past a sequence cut short.
        if (i + static_cast<std::size_t>(more) >= text.size()) {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC, the euro sign.
            code = (code << 6) | (next & 0x3Fu);
        }
        // The least code that needs this many bytes. E0 80 80 decodes to 0, below 0x800, and is
        // refused as overlong.
        const std::uint32_t smallest = more == 1 ? 0x80u : more == 2 ? 0x800u : 0x10000u;
        if (code < smallest || code > 0x10FFFFu || (code >= 0xD800u && code <= 0xDFFFu)) {
            return false;
        }
        i += 1 + static_cast<std::size_t>(more);
    }
    return true;
}

bool isControl(char c, bool lineBreaksAllowed) {
    // Without the cast, a signed char would make every byte from 0x80 up negative, and accented
    // letters would count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (lineBreaksAllowed && (c == '\n' || c == '\t')) {
        return false;
    }
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

// Gives the first rule broken, or nullopt for a sound mark. The limits on name and note count
// bytes, so "ñ" uses two. A note may hold line breaks and tabs, a name may not.
std::optional<std::string> markError(const CaptureMark& mark) {
    if (mark.ticks < -kMaxMarkTicks || mark.ticks > kMaxMarkTicks) {
        return "la marca está fuera de la captura (más de " + markTimeUs(kMaxMarkTicks) +
               " µs del origen)";
    }
    if (mark.name.empty()) {
        return std::string("la marca no tiene nombre");
    }
    if (mark.name.size() > kMaxMarkNameBytes) {
        return "el nombre de la marca pasa de " + std::to_string(kMaxMarkNameBytes) + " bytes";
    }
    if (mark.note.size() > kMaxMarkNoteBytes) {
        return "la nota de la marca pasa de " + std::to_string(kMaxMarkNoteBytes) + " bytes";
    }
    if (!validUtf8(mark.name) || !validUtf8(mark.note)) {
        return std::string("la marca no está en UTF-8");
    }
    if (std::any_of(mark.name.begin(), mark.name.end(),
                    [](char c) { return isControl(c, false); })) {
        return std::string(
            "el nombre de la marca tiene un salto de línea u otro carácter de control");
    }
    if (std::any_of(mark.note.begin(), mark.note.end(),
                    [](char c) { return isControl(c, true); })) {
        return std::string("la nota de la marca tiene un carácter de control");
    }
    return std::nullopt;
}

// One more than the largest number in use, without filling gaps: M1 and M3 give M4. Names such as
// "M", "M07" or "Mx" are passed over, and with no numbered mark the result is M1.
std::string nextMarkName(const CaptureMarks& marks) {
    std::int64_t largest = 0;
    for (const CaptureMark& mark : marks) {
        // Ten characters at most means nine digits at most, so the number stays small and
        // markInteger can be dereferenced below without a test.
        if (mark.name.size() < 2 || mark.name.size() > 10 || mark.name[0] != 'M' ||
            mark.name[1] == '0') {
            continue;
        }
        const std::string_view digits = std::string_view(mark.name).substr(1);
        if (std::all_of(digits.begin(), digits.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            largest = std::max(largest, *text::markInteger(digits));
        }
    }
    return "M" + std::to_string(largest + 1);
}

CaptureMarks marksInTimeOrder(CaptureMarks marks) {
    // Stable, so marks on the same tick keep their order; CaptureDocument compares sorted lists
    // and would otherwise see changes where there are none.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const CaptureMark& a, const CaptureMark& b) { return a.ticks < b.ticks; });
    return marks;
}

CaptureMarks marksMovedBy(CaptureMarks marks, std::int64_t ticks) {
    for (CaptureMark& mark : marks) {
        // Held within the range markError accepts. Marks pushed past the limit gather on it, so
        // moving them back by the same amount does not restore their distances.
        mark.ticks = std::clamp(mark.ticks + ticks, -kMaxMarkTicks, kMaxMarkTicks);
    }
    return marks;
}

std::string markTimeUs(std::int64_t ticks) {
    const bool negative = ticks < 0;
    // Adding 1 before negating and again afterwards lets even the lowest int64 value through
    // without overflow. For -7 the size is 7: 1 whole, remainder 2, tenths 4, giving "-1.4".
    const std::uint64_t size =
        negative ? static_cast<std::uint64_t>(-(ticks + 1)) + 1 : static_cast<std::uint64_t>(ticks);
    const std::uint64_t whole = size / kTicksPerUs;
    const std::uint64_t tenths = (size % kTicksPerUs) * 2;
    std::string text = (negative ? "-" : "") + std::to_string(whole);
    if (tenths != 0) {
        text += '.' + std::to_string(tenths);
    }
    return text;
}

MarkArgument markFromArgument(std::string_view argument) {
    const std::size_t at = argument.rfind('@');
    if (at == std::string_view::npos) {
        return {std::nullopt, "se esperaba NOMBRE@TIEMPO_US y no hay «@»"};
    }
    const std::string_view time = argument.substr(at + 1);
    const std::size_t point = time.find('.');
    const std::string_view wholePart = time.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : time.substr(point + 1);
    const bool fractionSound = point == std::string_view::npos ||
                               (fraction.size() == 1 && fraction[0] >= '0' && fraction[0] <= '9');
    const std::optional<std::int64_t> whole = text::markInteger(wholePart);
    const std::string timeText(time);
    // whole is in µs while the limit is in ticks, so this bound is loose; it keeps huge numbers
    // out of the multiplication below, and markError applies the real limit.
    if (!whole || !fractionSound || *whole > kMaxMarkTicks || *whole < -kMaxMarkTicks) {
        return {std::nullopt,
                "«" + timeText + "» no es un tiempo en µs (un número con un decimal como mucho)"};
    }
    const int tenths = fraction.empty() ? 0 : fraction[0] - '0';
    // Two tenths make a tick, so 0.3 would fall between tick 1 and tick 2; it is refused, not
    // rounded.
    if (tenths % 2 != 0) {
        return {std::nullopt, "«" + timeText + "» µs no cae en un tick de 0,2 µs"};
    }
    // The sign comes from the text because the integer cannot carry it for "-0.4". The magnitude
    // is built without sign, so the fraction moves away from zero: 3.4 gives 3 × 5 + 2 = 17 ticks
    // and -3.4 gives -17.
    const bool negative = !wholePart.empty() && wholePart.front() == '-';
    const std::int64_t magnitude = (negative ? -*whole : *whole) * kTicksPerUs + tenths / 2;
    CaptureMark mark{negative ? -magnitude : magnitude, std::string(argument.substr(0, at)), {}};
    if (const std::optional<std::string> error = markError(mark)) {
        return {std::nullopt, *error};
    }
    return {mark, {}};
}

} // namespace capture
