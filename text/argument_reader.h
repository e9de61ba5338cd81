#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// A command line read left to right by a program's own parser, one argument at a time, each
// option taking its value either after "=" ("--port=DEV") or as the next argument ("--port DEV").
// The parser keeps its own rules and messages; this only walks the arguments.
class ArgumentReader {
public:
    // One argument read as an option.
    struct Option {
        std::string name;                 // up to the first "=", or the whole argument
        std::optional<std::string> value; // after the first "=", none without one
    };

    // "--name=value" split at its first "="; an argument without "=" is all name.
    static Option split(std::string_view argument);

    explicit ArgumentReader(const std::vector<std::string>& arguments) : m_arguments(arguments) {}

    bool atEnd() const { return m_next >= m_arguments.size(); }
    // The next argument, left to read; only when not atEnd().
    const std::string& peek() const { return m_arguments[m_next]; }
    // The next argument, which is then behind; only when not atEnd().
    const std::string& next() { return m_arguments[m_next++]; }
    // The option's value: the one after "=", else the next argument, which is then behind;
    // none when neither is there.
    std::optional<std::string> valueOf(const Option& option);

private:
    const std::vector<std::string>& m_arguments;
    std::size_t m_next = 0;
};

} // namespace text
