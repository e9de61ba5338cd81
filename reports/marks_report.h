#pragma once

#include "capture/capture_marks.h"

#include <string>
#include <vector>

namespace reports {

// Δt from one mark to another, exact in µs as the ticks give it, and 1/Δt:
// "Δt desde M1: 5000 µs, 1/Δt 200 Hz"; marks at one time give "Δt desde M1: 0 µs".
std::string markDistanceText(const capture::CaptureMark& from, const capture::CaptureMark& to);

// Δt and 1/Δt between any two marks, for two lines chosen in "Marcas":
// "De M1 a M3: Δt 5000 µs, 1/Δt 200 Hz".
std::string markSpanText(const capture::CaptureMark& from, const capture::CaptureMark& to);

// The lines of the "Marcas" window, of show and of the end of --report: a heading with their
// count, then one line per mark in time order: its name, its time in µs (exact), Δt from the
// mark before it, and its note with its line breaks shown as " / ". No mark gives the heading
// "Marcas: ninguna" alone.
std::vector<std::string> marksReport(const capture::CaptureMarks& marks);

// The pointer's tip over mark index of marks (in time order): "M2: 1234.6 µs", the note's
// lines, and Δt from the mark before it when there is one.
std::vector<std::string> markTipLines(const capture::CaptureMarks& marks, std::size_t index);

} // namespace reports
