#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lines and words of the program's text files (the settings file, the capture file) and of the
// system's tables.
namespace text {

// A blank between and around words: a space, a tab, or the CR of a line that ended in CR LF.
bool isBlank(char c);

// The text without the characters isTrimmed names at either end.
std::string_view trimmedBy(std::string_view text, bool (*isTrimmed)(char));

// The text without blanks at either end.
std::string trimBlanks(std::string_view text);

// The two are the same letters, whatever the case of the ASCII ones (names in the settings
// file and the decoders' channel names are written either way).
bool sameLettersAnyCase(std::string_view a, std::string_view b);

// The words of a line, apart at runs of blanks; none in a blank line.
std::vector<std::string_view> blankSeparatedWords(std::string_view line);

// The lines of a text: each ends at LF, a CR before it is dropped; a last line without LF is
// a line too, and a final LF starts none.
std::vector<std::string> splitLines(std::string_view text);

} // namespace text
