/*
 * Turns a list of fields into one line of text and back. Tabs separate the fields, and those
 * inside a field are escaped together with newlines, so a reader can first cut the output at
 * newlines and then each line at tabs.
 */
#include "decode/host_fields.h"

namespace decode {

std::string joinFields(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += '\t';
        }
        // The backslash is escaped too; otherwise a field holding a backslash and a t would come
        // back as a tab.
        for (const char c : fields[i]) {
            switch (c) {
            case '\\':
                line += "\\\\";
                break;
            case '\t':
                line += "\\t";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\r':
                line += "\\r";
                break;
            default:
                line += c;
            }
        }
    }
    return line;
}

std::vector<std::string> splitFields(std::string_view line) {
    // Starts with one empty field, so even an empty line gives a result whose first element can be
    // read.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char next = line[i + 1];
            const char plain = next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
            if (next == 't' || next == 'n' || next == 'r' || next == '\\') {
                fields.back() += plain;
                // Skips the escaped character, so the second backslash of a pair does not open
                // another escape.
                ++i;
            } else {
                fields.back() += c;
            }
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

} // namespace decode
