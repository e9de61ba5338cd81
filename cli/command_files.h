#pragma once

#include <string>
#include <vector>

namespace cli {

// A file named on the command line: the option or argument that names it ("--report", or
// the command's own word for an input) and the name as given. "-" is standard output.
struct NamedFile {
    std::string option;
    std::string name;
};

// Whether an output's name stands for standard output: "-", or a name of the regular file, pipe
// or socket standard output is open on (/dev/stdout, /dev/fd/1, /proc/self/fd/1, the file's own
// path). Such a name is written as "-" is, on the open descriptor, so a file standard output
// appends to is appended to, not replaced. A terminal or a device is written in place either way.
bool namesStandardOutput(const std::string& name);

// Two names of one file: the same path once links and "." or ".." are resolved, or (when it
// exists) the same file on disk, hard links included.
bool sameFile(const std::string& a, const std::string& b);

// The rule for the files of every command, whatever it reads and writes: at most one output
// goes to standard output, no two outputs are one file, and no output is a file the command
// reads (by any name), which writing would destroy before or while it is read. Returns the
// usage error, one line; empty when the files are apart.
std::string filesClash(const std::vector<NamedFile>& inputs, const std::vector<NamedFile>& outputs);

} // namespace cli
