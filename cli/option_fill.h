#pragma once

#include "cli/cli_options.h"
#include "text/argument_reader.h"

#include <string>

namespace cli {

// What the options of one command line fill as they are read, before the whole line is checked:
// the options themselves, and the values that count only together (the trim entries, the
// rounds), which the parser settles once every argument is read.
struct OptionFill {
    OptionFill(CliOptions& filled, text::ArgumentReader& rest) : options(filled), arguments(rest) {}

    CliOptions& options;
    // The arguments still to read, for an option whose value is two words ("--align channel N").
    text::ArgumentReader& arguments;
    // An entry left out is 0, as the dialog's are before anything is typed.
    std::string trimStart = "0";
    std::string trimEnd = "0";
    bool adjust = false;
    bool trimmed = false;
    RepeatOptions repeat;
    bool repeatGiven = false;
    // --align and --offset-us each set the alignment, so they never go together.
    bool alignGiven = false;
    bool offsetGiven = false;
};

} // namespace cli
