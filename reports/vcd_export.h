#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_data.h"

#include <string>

namespace reports {

// The capture as a Value Change Dump for waveform viewers: "$timescale 100 ns", one wire per
// active channel named "Canal1".."Canal3", levels as channelTimeline reads them, each change
// at 2 x its tick count. Initial values at #0; changes at or before tick 0 are folded into
// them, since a dump cannot go back in time. Timestamps strictly increase, one per time at
// which some wire changes, and a last one follows one tick after the last change.
std::string captureVcd(const capture::Channels& channels);
// The same with one "$comment" per mark in the header, after the timescale: its name, its time
// in microseconds and in the dump's units, and its note, the texts quoted as in the capture
// file and every "$" written as \x24 so no text can end the comment. With no marks the text is
// the one above.
std::string captureVcd(const capture::Channels& channels, const capture::CaptureMarks& marks);

} // namespace reports
