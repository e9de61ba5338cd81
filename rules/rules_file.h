#pragma once

#include "rules/rule.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules file: TOML, one [[rule]] table per rule, hand-written beside the firmware. Every
// key, measure, unit and channel it names must be known: a misspelt one is an error with its
// line and column, never a rule quietly left out. The format is in docs/rules.md.
namespace rules {

struct RulesError {
    enum class Kind { Unreadable, Malformed };
    Kind kind = Kind::Malformed;
    SourcePlace place;   // 1-based; 0 when the file could not be read
    std::string message; // Spanish, without the place
};

struct RulesFile {
    std::vector<Rule> rules;
    std::optional<RulesError> error; // when set, rules is empty
};

// The rules of a file's text.
RulesFile parseRules(std::string_view text);

// The rules of the file at path; a file that cannot be read is an Unreadable error.
RulesFile readRulesFile(const std::string& path);

// "FILE:LINE:COLUMN: mensaje", or "FILE: mensaje" without a place.
std::string errorText(const std::string& fileName, const RulesError& error);

} // namespace rules
