#pragma once

#include "tools/probe-sim/fault_mode.h"
#include "tools/probe-sim/reply.h"

namespace probesim {

// The pause between the pieces of a split reply.
inline constexpr int kSplitPauseMs = 20;

// The pause in the middle of a stalled reply: longer than the front end's 5000 ms time-out.
inline constexpr int kStallPauseMs = 6000;

// What an endless reply keeps sending after its frames, and how often.
inline constexpr const char* kEndlessFiller = "\r\n";
inline constexpr int kEndlessPauseMs = 50;

// What a flooding table reply sends after its own lines, again and again without a pause:
// well-formed table lines, or empty frames. Each is one write of a few kilobytes.
inline constexpr const char* kFloodFrame = "{0001 1 00000 00001 2 00000 00002}";
inline constexpr int kFloodLinesPerWrite = 256;
inline constexpr int kFloodEmptyFramesPerWrite = 4096;

// How long after a reply the extra bytes of double-end and stray modes follow: within the
// front end's 50 ms pause between commands.
inline constexpr int kExtraPauseMs = 5;

// The line that follows every reply in stray mode: as a table line it would be row 0 of
// channel 1 (rising 0/1, falling 0/2).
inline constexpr const char* kStrayFrame = "{9999 1 00000 00001 1 00000 00002}";

// The text that replaces a number field in malformed mode.
inline constexpr const char* kMalformedTableField = "0A0B1";
inline constexpr const char* kMalformedConfigField = " 1A";

// Turns a clean reply into the bytes the probe writes in the given mode:
//   none       each frame, its separator, then "^", in one write;
//   silent     nothing;
//   no-end     as none, without the "^";
//   split      each frame cut at its middle, every piece and the "^" a write of its own,
//              kSplitPauseMs apart;
//   garbage    junk (noise bytes, CR, LF; never "{", "}" or "^") before, between and after
//              the frames;
//   open-frame the last frame loses its "}" (a reply without frames gets a lone "{"), then "^";
//   malformed  in the table, the second line's (else the first's) rising overflow count
//              becomes kMalformedTableField (the falling one when no line has a rising half);
//              in the options line, channel 2's field becomes kMalformedConfigField;
//   hangup     the first half of the bytes, then the line is hung up;
//   stall      the first half of the bytes, then the rest kStallPauseMs later;
//   endless    as no-end, then kEndlessFiller every kEndlessPauseMs, for ever;
//   double-end as none, then a second "^" kExtraPauseMs later;
//   stray      as none, then kStrayFrame and CR LF kExtraPauseMs later;
//   flood      the table as no-end, then kFloodLinesPerWrite lines of kFloodFrame and CR LF,
//              for ever without a pause; other replies as none;
//   flood-empty the table as no-end, then kFloodEmptyFramesPerWrite "{}", for ever without a
//              pause; other replies as none.
Reply shapeReply(FaultMode mode, const CleanReply& clean);

} // namespace probesim
