/*
 * Turns a dump header's scopes and variables into one flat list of named bits, then finds the bit
 * for each channel in it. Each variable takes its full name from the scopes open at that moment,
 * so scopes and variables must be given in the header's order, and channels looked up after the
 * last of them. A bad variable is reported as a returned text, a channel that cannot be settled as
 * a thrown VcdError.
 */
#include "vcd/vcd_names.h"

#include <algorithm>
#include <charconv>

namespace vcd {

namespace {

// A range "[7:0]", "[0:7]" or "[3]": its two ends (the same for one bit); none for another text.
std::optional<std::pair<int, int>> rangeOf(const std::string& text) {
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') {
        return std::nullopt;
    }
    const std::string inside = text.substr(1, text.size() - 2);
    const std::size_t colon = inside.find(':');
    // The whole text must be one number that fits an int: an empty text, "7x", a leading space or
    // an overflow gives none.
    const auto number = [](const std::string& digits) -> std::optional<int> {
        int value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size()) {
            return std::nullopt;
        }
        return value;
    };
    // Without a colon, substr takes all of the inside, so "[3]" gives 3 and 3.
    const std::optional<int> left = number(inside.substr(0, colon));
    const std::optional<int> right =
        colon == std::string::npos ? left : number(inside.substr(colon + 1));
    if (!left || !right) {
        return std::nullopt;
    }
    return std::pair{*left, *right};
}

// How many bits a range covers.
int spanOf(const std::pair<int, int>& range) {
    return (range.first > range.second ? range.first - range.second : range.second - range.first) +
           1;
}

} // namespace

bool Names::leaveScope() {
    // An end of scope with none open is refused here, since pop_back on an empty vector is
    // undefined.
    if (m_scopes.empty()) {
        return false;
    }
    m_scopes.pop_back();
    return true;
}

std::string Names::addVariable(const std::vector<std::string>& words) {
    if (words.size() < 4 || words.size() > 5) {
        return "$var necesita tipo, tamaño, identificador y nombre";
    }
    int width = 0;
    const std::string& size = words[1];
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), width);
    // "8" passes; "8x", "0" and a number too large for an int do not.
    if (error != std::errc() || end != size.data() + size.size() || width < 1) {
        return "el tamaño de $var '" + size + "' no es un número de bits";
    }
    const std::string& code = words[2];
    // Entered before the type is looked at, so widthOf answers for real and string identifiers
    // too. Several names may share one identifier; emplace then keeps the first entry.
    m_codes.emplace(code, width);
    if (words[0] == "real" || words[0] == "realtime" || words[0] == "string") {
        m_ignored.insert(code);
        return {};
    }
    std::string reference = words[3];
    std::string rangeText = words.size() == 5 ? words[4] : std::string();
    // The range may come joined to the name ("leds[3:0]", as GHDL writes it).
    if (rangeText.empty() && reference.back() == ']' && reference.find('[') != std::string::npos) {
        // "leds[3:0]" becomes the range "[3:0]" and the name "leds". The range is copied out
        // before the erase that removes it from the name.
        rangeText = reference.substr(reference.find('['));
        reference.erase(reference.find('['));
    }
    const std::string name = scopedName(reference);
    // Without a range, a variable of width 1 keeps its plain name, while one of width 4 is treated
    // as [3:0] and gives four indexed bits.
    if (rangeText.empty()) {
        addBits(name, code, width,
                width == 1 ? std::nullopt : std::optional(std::pair{width - 1, 0}));
        return {};
    }
    const std::optional<std::pair<int, int>> range = rangeOf(rangeText);
    // addBits counts off width bits from the range's left end, so the two must agree: [7:4] covers
    // 7 - 4 + 1 = 4 bits. A variable refused here adds no bits.
    if (!range || spanOf(*range) != width) {
        return "el rango '" + rangeText + "' no es de " + size + " bits";
    }
    addBits(name, code, width, range);
    return {};
}

// With the scopes top and uart open, "rx" becomes "top.uart.rx"; with none open it stays "rx".
std::string Names::scopedName(const std::string& reference) const {
    std::string name;
    for (const std::string& scope : m_scopes) {
        name += scope + ".";
    }
    return name + reference;
}

void Names::addBits(const std::string& name, const std::string& code, int width,
                    const std::optional<std::pair<int, int>>& range) {
    if (!range) {
        m_bits.push_back({name, code, 0, 1});
        return;
    }
    // Bit i of [left:right] is at position |i - left| from the left of a value.
    const int step = range->first >= range->second ? -1 : 1;
    // For [7:4], positions 0 to 3 are named [7], [6], [5], [4]; for [0:3] they are [0] to [3]. A
    // one-bit range such as [3] still puts its index in the name.
    for (int position = 0; position < width; ++position) {
        const int index = range->first + step * position;
        m_bits.push_back({name + "[" + std::to_string(index) + "]", code, position, width});
    }
}

// A name matches in full or as a tail that follows a dot: "clk" finds "top.clk" but not
// "top.sclk", and a vector's bit needs its index, as in "leds[2]". The pointers lead into m_bits,
// so they hold only until another variable is added.
std::vector<const Bit*> Names::matching(const std::string& name) const {
    std::vector<const Bit*> found;
    for (const Bit& bit : m_bits) {
        const bool tail = bit.name.size() > name.size() &&
                          bit.name.compare(bit.name.size() - name.size(), name.size(), name) == 0 &&
                          bit.name[bit.name.size() - name.size() - 1] == '.';
        if (bit.name == name || tail) {
            found.push_back(&bit);
        }
    }
    return found;
}

std::string Names::signalList() const {
    constexpr std::size_t kListed = 40;
    std::string list;
    for (std::size_t i = 0; i < m_bits.size() && i < kListed; ++i) {
        list += (i == 0 ? "" : ", ") + m_bits[i].name;
    }
    // With 45 bits, the first 40 are named and " y 5 más" follows.
    if (m_bits.size() > kListed) {
        list += " y " + std::to_string(m_bits.size() - kListed) + " más";
    }
    return list.empty() ? "ninguna" : list;
}

std::array<std::optional<Bit>, capture::kChannelCount>
Names::channelBits(const SignalMap& map) const {
    std::array<std::optional<Bit>, capture::kChannelCount> bits;
    // One name in the map makes it count for all channels: those left empty in it stay without a
    // bit and are not looked up as Canal1..Canal3.
    const bool mapped =
        std::any_of(map.begin(), map.end(), [](const std::string& name) { return !name.empty(); });
    for (std::size_t c = 0; c < bits.size(); ++c) {
        const std::string channel = std::to_string(c + 1);
        const std::string name = mapped ? map[c] : "Canal" + channel;
        if (name.empty()) {
            continue;
        }
        const std::vector<const Bit*> found = matching(name);
        // Several matches are an error with or without a map, as nothing tells which one is meant;
        // the message names them all.
        if (found.size() > 1) {
            std::string names;
            for (const Bit* bit : found) {
                names += (names.empty() ? "" : ", ") + bit->name;
            }
            throw VcdError(VcdError::Kind::Unmapped, "--map " + channel + "=" + name +
                                                         ": hay más de una señal " + name + " (" +
                                                         names + ")");
        }
        if (found.size() == 1) {
            // Copied, so the result does not depend on m_bits afterwards. A missing signal is an
            // error only when the map asked for it; a missing Canal name just leaves its channel
            // empty.
            bits[c] = *found.front();
        } else if (mapped) {
            throw VcdError(VcdError::Kind::Unmapped,
                           "--map " + channel + "=" + name + ": no hay ninguna señal " + name +
                               "; sus señales de 1 bit son: " + signalList());
        }
    }
    // A dump read without a map may lack some of the Canal names, but not all of them.
    if (std::none_of(bits.begin(), bits.end(), [](const auto& bit) { return bit.has_value(); })) {
        throw VcdError(VcdError::Kind::Unmapped,
                       "no dice qué señal es cada canal: dé --map CANAL=NOMBRE (de 1 a 3); sus "
                       "señales de 1 bit son: " +
                           signalList());
    }
    return bits;
}

} // namespace vcd
