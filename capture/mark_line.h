#pragma once

#include "capture/capture_marks.h"

#include <string>
#include <string_view>
#include <variant>

// One mark as a line of the capture file:
//   mark <ticks> "<name>" "<note>"
// ticks in decimal with an optional "-"; the name and note in double quotes, UTF-8 as it is,
// with \" \\ \n \t \r and \xHH (two hexadecimal digits) for a quote, a backslash, the line
// breaks and tab and any other control character, so a mark is always one line.
namespace capture {

// A name or note in double quotes with the escapes above.
std::string quotedMarkText(std::string_view text);

// The line, without its line break.
std::string markLine(const CaptureMark& mark);

// True when the line is a mark line at all (its first word is "mark").
bool isMarkLine(std::string_view line);

// The mark a line holds, or the reason (Spanish) it holds none: not the layout above, an
// unknown escape, a mark markError refuses.
std::variant<CaptureMark, std::string> parseMarkLine(std::string_view line);

} // namespace capture
