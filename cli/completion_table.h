#pragma once

#include <string>

namespace cli {

// The bash completion's table of options, written from the option table: one line per option,
// "--name value places...", in the order the option table first names it, with its places over
// all its rows ("global", then the commands in their enum's order).
std::string completionOptionLines();

// The completion script: template with its line "@QUONSTREL_CLI_OPTIONS@" replaced by
// completionOptionLines(); empty when the template has no such line.
std::string completionScript(const std::string& scriptTemplate);

} // namespace cli
