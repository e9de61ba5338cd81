#pragma once

#include "vcd/vcd_reader.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vcd {

// A 1-bit signal of a dump, or one bit of a vector: its full name, its identifier and where
// the bit is in that identifier's values.
struct Bit {
    std::string name;
    std::string code;
    int position = 0; // from the left of a value, 0..width-1
    int width = 1;
};

// The header's names: scopes, variables and their bits, and which bit plays which channel.
class Names {
public:
    void enterScope(const std::string& name) { m_scopes.push_back(name); }
    bool leaveScope();
    // A $var's words (type, size, identifier, reference, an optional range); the error's text,
    // empty when it reads.
    std::string addVariable(const std::vector<std::string>& words);

    // The width of an identifier's values; none for one not declared.
    std::optional<int> widthOf(const std::string& code) const {
        const auto found = m_codes.find(code);
        return found == m_codes.end() ? std::nullopt : std::optional<int>(found->second);
    }
    // Identifiers of real and string variables, whose changes are no levels.
    const std::unordered_set<std::string>& ignoredCodes() const { return m_ignored; }

    // The bit of each channel by the map (or, without one, by the names Canal1..Canal3); throws
    // the Unmapped error with the dump's 1-bit signals and bits.
    std::array<std::optional<Bit>, capture::kChannelCount> channelBits(const SignalMap& map) const;
    // Every 1-bit signal and bit, in the header's order.
    const std::vector<Bit>& bits() const { return m_bits; }

private:
    std::string scopedName(const std::string& reference) const;
    // A 1-bit signal (no range), or each bit of a vector of width bits over range.
    void addBits(const std::string& name, const std::string& code, int width,
                 const std::optional<std::pair<int, int>>& range);
    std::vector<const Bit*> matching(const std::string& name) const;
    std::string signalList() const;

    std::vector<std::string> m_scopes;
    std::vector<Bit> m_bits;
    std::unordered_map<std::string, int> m_codes;
    std::unordered_set<std::string> m_ignored;
};

} // namespace vcd
