/*
 * Writes the time marks of a capture as text: the list for the window, show and the report, the
 * pointer's tip, and the distance between two marks. deltaText does the arithmetic for all of
 * them, and the public functions differ in the words around it. Distances are taken from tick
 * differences, so they stay exact.
 */
#include "reports/marks_report.h"

#include "capture/channel_data.h"
#include "reports/pad_left.h"
#include "reports/time_text.h"

#include <algorithm>

namespace reports {

namespace {

constexpr int kNameWidth = 12;
constexpr int kTimeWidth = 16;

std::string padRight(const std::string& text, int width) {
    const int count = charCount(text);
    return count >= width ? text : text + std::string(static_cast<std::size_t>(width - count), ' ');
}

// Keeps a note on its mark's single line: a line break becomes " / " and a tab one blank.
std::string oneLine(const std::string& note) {
    std::string out;
    for (const char c : note) {
        if (c == '\n') {
            out += " / ";
        } else {
            out += c == '\t' ? ' ' : c;
        }
    }
    return out;
}

} // namespace

namespace {
// "Δt 5000 µs, 1/Δt 200 Hz", exact in ticks; no frequency for marks at one time.
std::string deltaText(const capture::CaptureMark& from, const capture::CaptureMark& to) {
    const std::int64_t ticks = to.ticks - from.ticks;
    const std::int64_t size = ticks < 0 ? -ticks : ticks;
    std::string text = "Δt " + capture::markTimeUs(ticks) + " µs";
    // Marks at the same time would divide by zero here. The sign is dropped for the frequency
    // only: a gap of -5000 µs still gives 200 Hz.
    if (size > 0) {
        text += ", 1/Δt " + frequencyText(1e6 / (static_cast<double>(size) * capture::kTickUs));
    }
    return text;
}
} // namespace

std::string markDistanceText(const capture::CaptureMark& from, const capture::CaptureMark& to) {
    std::string text = deltaText(from, to);
    // Cuts the leading "Δt " by its length in bytes, so deltaText must go on starting with exactly
    // that text.
    return "Δt desde " + from.name + ": " + text.substr(std::string("Δt ").size());
}

std::string markSpanText(const capture::CaptureMark& from, const capture::CaptureMark& to) {
    return "De " + from.name + " a " + to.name + ": " + deltaText(from, to);
}

std::vector<std::string> marksReport(const capture::CaptureMarks& marks) {
    if (marks.empty()) {
        return {"Marcas: ninguna"};
    }
    // Each Δt is taken from the line above, so the marks are sorted before any line is made.
    const capture::CaptureMarks ordered = capture::marksInTimeOrder(marks);
    std::vector<std::string> lines{"Marcas: " + std::to_string(ordered.size())};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const capture::CaptureMark& mark = ordered[i];
        std::string line =
            padRight(mark.name, kNameWidth) + ' ' +
            padLeft(capture::markTimeUs(mark.ticks) + " µs", " ", kTimeWidth, kTimeWidth);
        if (i > 0) {
            line += "  " + markDistanceText(ordered[i - 1], mark);
        }
        if (!mark.note.empty()) {
            line += "  " + oneLine(mark.note);
        }
        lines.push_back(line);
    }
    return lines;
}

// The marks must already be in time order, as the one at index - 1 is taken as the previous. An
// index past the end throws from at().
std::vector<std::string> markTipLines(const capture::CaptureMarks& marks, std::size_t index) {
    const capture::CaptureMark& mark = marks.at(index);
    std::vector<std::string> lines{mark.name + ": " + capture::markTimeUs(mark.ticks) + " µs"};
    std::size_t start = 0;
    // The <= lets a note ending in a line break give a last empty line; an empty note gives none.
    while (!mark.note.empty() && start <= mark.note.size()) {
        const std::size_t stop = std::min(mark.note.find('\n', start), mark.note.size());
        lines.push_back(mark.note.substr(start, stop - start));
        start = stop + 1;
    }
    if (index > 0) {
        lines.push_back(markDistanceText(marks[index - 1], mark));
    }
    return lines;
}

} // namespace reports
