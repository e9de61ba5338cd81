/*
 * Turns the text of a Value Change Dump into a list of level changes for each mapped channel. A
 * Reader makes one pass over the stream: the header fills the table of names and the timescale,
 * the map is then resolved into watches keyed by identifier, and last come the value changes, each
 * looked up among the watches and passed on to its channel's level state. That order is needed, as
 * watches depend on the names and times on the timescale. Malformed input is refused by throwing,
 * so no partial result is returned.
 */
#include "vcd/vcd_reader.h"

#include "vcd/vcd_names.h"
#include "vcd/vcd_tokens.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>

namespace vcd {

namespace {

// Femtoseconds in each unit of a timescale.
constexpr std::int64_t kPs = 1000;
constexpr std::int64_t kNs = 1000 * kPs;
constexpr std::int64_t kUs = 1000 * kNs;
constexpr std::int64_t kMs = 1000 * kUs;
constexpr std::int64_t kS = 1000 * kMs;
constexpr std::int64_t kFsPerTick = 200 * kNs; // 0.2 us
// sigrok-cli 0.5's VCD output starts with its sample rate as a line of its own ("META
// samplerate: 10000000") before the header.
constexpr const char* kSigrokMeta = "META";

// One signal's bit a channel watches: where it is in the values of its identifier.
struct Watch {
    int channel = 0;
    int position = 0; // from the left of the value, 0..width-1
    int width = 1;
};

// Splits the text at its first non-digit and looks up each half, so "100us" gives 100 * 10^9 =
// 10^11 fs. Empty text or another number, such as "20", leaves the factor at 0 and ends in fail(),
// which throws; that is why no return follows the loop.
std::int64_t timescaleFs(const std::string& text, const Tokens& tokens) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    const std::string number = text.substr(0, digits);
    const std::string unit = text.substr(digits);
    const struct {
        const char* unit;
        std::int64_t fs;
    } units[] = {{"s", kS}, {"ms", kMs}, {"us", kUs}, {"ns", kNs}, {"ps", kPs}, {"fs", 1}};
    const std::int64_t factor = number == "1" ? 1 : number == "10" ? 10 : number == "100" ? 100 : 0;
    for (const auto& u : units) {
        if (unit == u.unit && factor > 0) {
            return factor * u.fs;
        }
    }
    tokens.fail("$timescale necesita 1, 10 o 100 y una unidad (s, ms, us, ns, ps, fs), no '" +
                text + "'");
}

// Good for one pass: read() moves the result out and the stream is used up, so neither entry point
// can follow the other. The stream and the map are held by reference and must outlive the object.
class Reader {
public:
    Reader(std::istream& in, const SignalMap& map, std::size_t maxChanges, bool inDumpUnits)
        : m_tokens(in), m_map(map), m_maxChanges(maxChanges), m_inDumpUnits(inDumpUnits) {}

    VcdTimelines read() {
        readHeader();
        resolveMap();
        readChanges();
        return std::move(m_result);
    }

    std::vector<std::string> signalNames() {
        readHeader();
        std::vector<std::string> names;
        for (const Bit& bit : m_names.bits()) {
            names.push_back(bit.name);
        }
        return names;
    }

private:
    void readHeader() {
        std::string token;
        bool keywordSeen = false;
        while (m_tokens.next(token)) {
            // Such lines are skipped only ahead of the first keyword; later the same word falls
            // through to the error at the end of the chain.
            if (!keywordSeen && token == kSigrokMeta) {
                m_tokens.skipLine();
                continue;
            }
            keywordSeen = true;
            if (token == "$enddefinitions") {
                m_tokens.skipToEnd();
                return;
            }
            if (token == "$timescale") {
                m_result.timescaleFs = timescaleFs(m_tokens.joinedToEnd(), m_tokens);
            } else if (token == "$scope") {
                const std::vector<std::string> words = m_tokens.wordsToEnd();
                // The type, words[0], must be present but is not used.
                if (words.size() < 2) {
                    m_tokens.fail("$scope necesita un tipo y un nombre");
                }
                m_names.enterScope(words[1]);
            } else if (token == "$upscope") {
                m_tokens.skipToEnd();
                if (!m_names.leaveScope()) {
                    m_tokens.fail("$upscope sin $scope");
                }
            } else if (token == "$var") {
                const std::string error = m_names.addVariable(m_tokens.wordsToEnd());
                if (!error.empty()) {
                    m_tokens.fail(error);
                }
            } else if (!token.empty() && token.front() == '$') {
                m_tokens.skipToEnd(); // $date, $version, $comment and the like
            } else {
                m_tokens.fail("'" + token + "' antes de $enddefinitions");
            }
        }
        m_tokens.fail("falta $enddefinitions");
    }

    void resolveMap() {
        if (m_result.timescaleFs == 0) {
            m_result.timescaleFs = kNs; // a dump without $timescale counts in ns
        }
        const std::array<std::optional<Bit>, capture::kChannelCount> bits =
            m_names.channelBits(m_map);
        for (std::size_t c = 0; c < bits.size(); ++c) {
            if (bits[c]) {
                m_result.signalNames[c] = bits[c]->name;
                // Several channels may watch one identifier, for instance two bits of the same
                // vector, so each code holds a list and one change reaches all of them.
                m_watches[bits[c]->code].push_back(
                    {static_cast<int>(c), bits[c]->position, bits[c]->width});
            }
        }
        m_ignored = m_names.ignoredCodes();
    }

    void readChanges() {
        std::string token;
        while (m_tokens.next(token)) {
            // next() yields no empty word, so front() is valid here.
            const char first = token.front();
            if (first == '#') {
                time(token);
            } else if (first == '$') {
                if (token == "$comment") {
                    m_tokens.skipToEnd();
                }
                // $dumpvars, $dumpon, $dumpoff, $dumpall and their $end only frame changes.
            } else if (first == '0' || first == '1' || first == 'x' || first == 'X' ||
                       first == 'z' || first == 'Z') {
                if (token.size() < 2) {
                    m_tokens.fail("falta el identificador en '" + token + "'");
                }
                // A scalar change is one word: "1#" is the value "1" for the identifier "#". Only
                // the first character is cut off, so an identifier may itself begin with 0, 1 or
                // b.
                change(token.substr(1), std::string(1, first));
            } else if (first == 'b' || first == 'B') {
                std::string code;
                if (!m_tokens.next(code)) {
                    m_tokens.fail("falta el identificador tras '" + token + "'");
                }
                change(code, token.substr(1));
            } else if (first == 'r' || first == 'R' || first == 's' || first == 'S') {
                std::string code;
                if (!m_tokens.next(code)) {
                    m_tokens.fail("falta el identificador tras '" + token + "'");
                }
                // The value is dropped, but its identifier must still be read, or the loop would
                // take it for the next change.
                known(code);
            } else {
                m_tokens.fail("no se entiende '" + token + "'");
            }
        }
    }

    void time(const std::string& token) {
        std::int64_t value = 0;
        // At most 18 digits follow the '#', so value stays below 10^18 and the arithmetic below
        // cannot overflow 64 bits.
        if (token.size() < 2 || token.size() > 19) {
            m_tokens.fail("se esperaba un tiempo tras '#', no '" + token + "'");
        }
        for (std::size_t i = 1; i < token.size(); ++i) {
            if (token[i] < '0' || token[i] > '9') {
                m_tokens.fail("se esperaba un tiempo tras '#', no '" + token + "'");
            }
            value = value * 10 + (token[i] - '0');
        }
        // An equal time passes, so a time may be repeated; refusing a step back keeps each
        // channel's changes in time order.
        if (value < m_time) {
            m_tokens.fail("el tiempo " + token.substr(1) + " es anterior al de antes");
        }
        m_time = value;
    }

    // Doubles as the declaration check: an undeclared identifier throws instead of returning a
    // width.
    int known(const std::string& code) const {
        const std::optional<int> width = m_names.widthOf(code);
        if (!width) {
            m_tokens.fail("el identificador '" + code + "' no está declarado");
        }
        return *width;
    }

    void change(const std::string& code, const std::string& value) {
        const int width = known(code);
        // Ignored identifiers leave here, so the length and bit checks below do not apply to their
        // values.
        if (m_ignored.contains(code)) {
            return;
        }
        if (value.empty() || static_cast<int>(value.size()) > width) {
            m_tokens.fail("el valor '" + value + "' no cabe en " + std::to_string(width) + " bits");
        }
        const auto watched = m_watches.find(code);
        if (watched == m_watches.end()) {
            return;
        }
        for (const Watch& watch : watched->second) {
            const int length = static_cast<int>(value.size());
            if (length == 0 || length > watch.width) {
                m_tokens.fail("el valor '" + value + "' no cabe en " + std::to_string(watch.width) +
                              " bits");
            }
            // A shorter value is widened on the left: with its own x or z, else with 0.
            const int at = watch.position - (watch.width - length);
            // With "10" for 8 bits, position 7 gives at = 7 - (8 - 2) = 1, the '0'; position 6
            // gives 0, the '1'; position 5 gives -1 and becomes '0', because a leading 1 is not
            // repeated.
            char bit = at >= 0 ? value[static_cast<std::size_t>(at)] : value.front();
            if (at < 0 && bit != 'x' && bit != 'X' && bit != 'z' && bit != 'Z') {
                bit = '0';
            }
            level(watch.channel, bit);
        }
    }

    // Moves one channel to its new level and records an edge when 0 and 1 swap. Leading x or z
    // values keep the state at -3: in dump units, x at 0, 1 at 5 and 0 at 9 give initialHigh true
    // and a single change to low at 9. Once a level is known, x or z sets -1, and the next 0 or 1
    // restores the state without an edge.
    void level(int channel, char bit) {
        auto& state = m_levels[static_cast<std::size_t>(channel)];
        const int now = bit == '0'                                             ? 0
                        : bit == '1'                                           ? 1
                        : bit == 'x' || bit == 'X' || bit == 'z' || bit == 'Z' ? -1
                                                                               : -2;
        if (now == -2) {
            m_tokens.fail(std::string("'") + bit + "' no es un valor de bit");
        }
        capture::LevelTimeline& timeline = m_result.channels[static_cast<std::size_t>(channel)];
        if (state == -3 && now >= 0) {
            timeline.initialHigh = now == 1; // the first level known is where the trace starts
        }
        if (state >= 0 && now >= 0 && now != state) {
            // Times are converted only for edges, so one too large for 64 bits of ticks is refused
            // only if a watched channel swaps level there, and largestRoundingFs covers edges
            // alone.
            const std::int64_t at = m_inDumpUnits ? unitsOf(m_time) : ticksOf(m_time);
            // Levels alternate, so a second change at one time undoes the first: only the
            // last level at each time stays, as in a capture's timeline.
            if (m_inDumpUnits && !timeline.changes.empty() && timeline.changes.back().ticks == at) {
                timeline.changes.pop_back();
            } else {
                // Ticks take this path too, so two edges rounded to the same tick both stay.
                // Testing before the push lets exactly m_maxChanges changes fit; the next one
                // throws.
                if (timeline.changes.size() >= m_maxChanges) {
                    throw VcdError(VcdError::Kind::TooManyChanges,
                                   "la señal de Canal" + std::to_string(channel + 1) +
                                       " cambia más de " + std::to_string(m_maxChanges) + " veces");
                }
                timeline.changes.push_back({at, now == 1});
            }
        }
        if (state != -3 || now >= 0) {
            state = now;
        }
    }

    // Every timescale is a whole number of ticks or a whole fraction of one.
    std::int64_t ticksOf(std::int64_t time) {
        const std::int64_t scale = m_result.timescaleFs;
        // A coarse scale converts exactly: 1 us is 10^9 fs, so per is 5 and time 3 becomes tick
        // 15. Dividing INT64_MAX tests the product without computing it.
        if (scale % kFsPerTick == 0) {
            const std::int64_t per = scale / kFsPerTick;
            if (time > INT64_MAX / per) {
                m_tokens.fail("el tiempo " + std::to_string(time) + " no cabe en la comparación");
            }
            return time * per;
        }
        const std::int64_t per = kFsPerTick / scale; // times to a tick
        // At 10 ns, per is 20: time 30 has rest 10, exactly half, so it goes up to tick 2 with off
        // = 10, which is 10^8 fs.
        const std::int64_t rest = time % per;
        const std::int64_t ticks = time / per + (rest * 2 >= per ? 1 : 0);
        const std::int64_t off = rest * 2 >= per ? per - rest : rest;
        m_result.largestRoundingFs = std::max(m_result.largestRoundingFs, off * scale);
        return ticks;
    }

    // A time in the dump's own units, kept as written; one of a timescale coarser than a tick
    // must still count in 64 bits of ticks, where the rules compare it with their limits.
    std::int64_t unitsOf(std::int64_t time) const {
        const std::int64_t scale = m_result.timescaleFs;
        // Only coarser scales need the test: at one tick or finer, the count of ticks is no larger
        // than time itself.
        if (scale > kFsPerTick && time > INT64_MAX / (scale / kFsPerTick)) {
            m_tokens.fail("el tiempo " + std::to_string(time) +
                          " no cabe en 64 bits de pasos de 0.2 µs");
        }
        return time;
    }

    Tokens m_tokens;
    const SignalMap& m_map;
    std::size_t m_maxChanges;
    bool m_inDumpUnits = false;
    Names m_names;
    VcdTimelines m_result;
    // Keyed by identifier; filled by resolveMap and only looked up afterwards.
    std::unordered_map<std::string, std::vector<Watch>> m_watches;
    std::unordered_set<std::string> m_ignored;
    // Needs one -3 per channel: an element left out would start at 0, which means a known low
    // level.
    std::array<int, capture::kChannelCount> m_levels{-3, -3, -3}; // -3 never known, -1 x or z
    // The last '#' time, in the dump's units; values ahead of the first '#' count at 0.
    std::int64_t m_time = 0;
};

} // namespace

bool looksLikeVcd(const std::string& firstBytes) {
    std::size_t at = firstBytes.find_first_not_of(" \t\r\n");
    // If the bytes end before this line does, find returns npos, the search from there finds
    // nothing and the answer is false.
    if (at != std::string::npos && firstBytes.compare(at, 5, std::string(kSigrokMeta) + " ") == 0) {
        at = firstBytes.find_first_not_of(" \t\r\n", firstBytes.find('\n', at));
    }
    if (at == std::string::npos || firstBytes[at] != '$') {
        return false;
    }
    for (const char* keyword : {"$date", "$version", "$timescale", "$comment", "$scope", "$var"}) {
        // Compares a prefix: what follows the keyword is not looked at, and a keyword cut short by
        // the end of the bytes does not match.
        if (firstBytes.compare(at, std::string(keyword).size(), keyword) == 0) {
            return true;
        }
    }
    return false;
}

VcdTimelines readVcd(std::istream& in, const SignalMap& map, std::size_t maxChanges) {
    return Reader(in, map, maxChanges, false).read();
}

VcdTimelines readVcdInItsUnits(std::istream& in, const SignalMap& map, std::size_t maxChanges) {
    return Reader(in, map, maxChanges, true).read();
}

std::vector<std::string> readSignalNames(std::istream& in) {
    // The map and the limit of 0 have no effect, since signalNames() stops after the header.
    const SignalMap none;
    return Reader(in, none, 0, false).signalNames();
}

} // namespace vcd
