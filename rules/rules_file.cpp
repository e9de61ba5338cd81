/*
 * Reads a TOML rules file into Rule values, stopping at the first mistake with its line and
 * column. readRulesFile loads the bytes and hands them to parseRules, which checks the top level
 * and then runs one RuleReader per [[rule]] table. The reader fills a Rule in stages, and the
 * measure comes first because it decides which other keys are allowed and how limits are parsed.
 * Each stage returns a RuleFault or nothing, and a fault becomes the RulesError of a result
 * without rules.
 */
#include "rules/rules_file.h"

#include "rules/limit_text.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rules {

namespace {

// A rule's error carries the place of the key or value at fault.
struct RuleFault {
    // Built from the TOML node's own source region, or from the whole table's region when the
    // fault is a missing key.
    SourcePlace place;
    std::string message;
};

SourcePlace placeOf(const toml::source_region& region) {
    return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

// A key outside this list is refused by read before any value is looked at, so a key the reader
// learns to handle must be added here too.
constexpr std::array<std::string_view, 10> kRuleKeys{
    "name", "channel", "measure", "min", "max", "nominal", "tolerance", "from", "to", "optional"};

constexpr std::array<Measure, 7> kMeasureList{Measure::Period,    Measure::High, Measure::Low,
                                              Measure::Frequency, Measure::Duty, Measure::Edges,
                                              Measure::Delay};

// Joins the keys for error messages with commas and a final "o", ending in "edges o delay".
std::string measureKeys() {
    std::string keys;
    for (std::size_t i = 0; i < kMeasureList.size(); ++i) {
        keys += (i == 0 ? "" : (i + 1 == kMeasureList.size() ? " o " : ", ")) +
                measureKey(kMeasureList[i]);
    }
    return keys;
}

// Reads one rule table. It keeps a reference to the table, so the parsed document must outlive the
// reader; parseRules uses each reader as a temporary while the document is alive.
class RuleReader {
public:
    RuleReader(const toml::table& table) : m_table(table) {}

    // The order of the stages matters: readPlace and readLimits depend on rule.measure, and the
    // made name needs the channel or edges and the limits. Expects a freshly constructed rule,
    // since absent keys leave its fields untouched.
    std::optional<RuleFault> read(Rule& rule) {
        rule.place = placeOf(m_table.source());
        // Unknown keys are looked for first, so a misspelt "chanel" is reported as such and not as
        // a missing channel.
        for (auto&& [key, node] : m_table) {
            const std::string_view name = key.str();
            if (std::find(kRuleKeys.begin(), kRuleKeys.end(), name) == kRuleKeys.end()) {
                return fault(key.source(),
                             "clave desconocida '" + std::string(name) + "' en una regla");
            }
        }
        if (auto problem = readMeasure(rule)) {
            return problem;
        }
        if (auto problem = readPlace(rule)) {
            return problem;
        }
        if (auto problem = readLimits(rule)) {
            return problem;
        }
        if (const toml::node* node = m_table.get("optional")) {
            if (!node->is_boolean()) {
                return fault(node->source(), "optional es true o false");
            }
            rule.optional = node->as_boolean()->get();
        }
        if (const toml::node* node = m_table.get("name")) {
            if (!node->is_string() || node->as_string()->get().empty()) {
                return fault(node->source(), "name es un texto entre comillas, no vacío");
            }
            rule.name = node->as_string()->get();
        } else {
            // Comes last because madeName writes out the limits, which readLimits has set by now.
            rule.name = madeName(rule);
        }
        return std::nullopt;
    }

private:
    static RuleFault fault(const toml::source_region& region, std::string message) {
        return {placeOf(region), std::move(message)};
    }

    RuleFault missing(const std::string& what) const {
        return {placeOf(m_table.source()), "a la regla le falta " + what};
    }

    std::optional<RuleFault> readMeasure(Rule& rule) {
        const toml::node* node = m_table.get("measure");
        if (!node) {
            return missing("measure (" + measureKeys() + ")");
        }
        // Holds nothing when the value is not a string, and the loop then matches no measure, so
        // the fault below can say that it is not text.
        const std::optional<std::string> word = node->value<std::string>();
        for (const Measure measure : kMeasureList) {
            if (word && *word == measureKey(measure)) {
                rule.measure = measure;
                return std::nullopt;
            }
        }
        return fault(node->source(),
                     "medida desconocida " +
                         (word ? "'" + *word + "'" : std::string("que no es texto")) + ": " +
                         measureKeys());
    }

    // Converts the file's channels 1 to 3 to the 0 to 2 used in Rule. A value that is not a TOML
    // integer, such as "1" in quotes, gets the same fault as a number out of range.
    static std::optional<RuleFault> channelNumber(const toml::node& node, int& channel) {
        const std::optional<std::int64_t> number =
            node.is_integer() ? std::optional(node.as_integer()->get()) : std::nullopt;
        if (!number || *number < 1 || *number > 3) {
            return fault(node.source(), "canal desconocido: los canales son 1, 2 y 3");
        }
        channel = static_cast<int>(*number - 1);
        return std::nullopt;
    }

    // "1 rising": a channel, blanks, rising or falling.
    static std::optional<RuleFault> edgeSelector(const toml::node& node, EdgeSelector& edge) {
        const std::optional<std::string> text = node.value<std::string>();
        // A value that is not text becomes an empty string, so it fails the check below like any
        // badly written edge.
        std::istringstream words(text.value_or(""));
        std::string channel;
        std::string kind;
        std::string more;
        // Extraction skips blanks, so extra spaces are accepted. The third word is read just to
        // detect surplus text: "1 rising x" leaves more non-empty and is refused.
        words >> channel >> kind >> more;
        const bool known = channel.size() == 1 && channel[0] >= '1' && channel[0] <= '3' &&
                           (kind == "rising" || kind == "falling") && more.empty();
        if (!known) {
            return fault(node.source(),
                         "un flanco se escribe \"CANAL rising\" o \"CANAL falling\", con el canal "
                         "1, 2 o 3");
        }
        // "2 falling" gives channel 1 and rising false.
        edge = {channel[0] - '1', kind == "rising"};
        return std::nullopt;
    }

    // A delay needs from and to and refuses channel; the other measures need channel and refuse
    // from and to. A key of the wrong kind is an error and is not ignored, since the rule would
    // then measure something other than what its author wrote.
    std::optional<RuleFault> readPlace(Rule& rule) {
        const toml::node* channel = m_table.get("channel");
        const toml::node* from = m_table.get("from");
        const toml::node* to = m_table.get("to");
        if (rule.measure != Measure::Delay) {
            if (from || to) {
                // Points at from when both are present, otherwise at the one that is there.
                return fault((from ? from : to)->source(),
                             "from y to solo valen con measure = \"delay\"");
            }
            if (!channel) {
                return missing("channel (1, 2 o 3)");
            }
            return channelNumber(*channel, rule.channel);
        }
        if (channel) {
            return fault(channel->source(), "delay no toma channel: sus canales van en from y to");
        }
        if (!from || !to) {
            return missing(from ? "to" : "from");
        }
        if (auto problem = edgeSelector(*from, rule.from)) {
            return problem;
        }
        return edgeSelector(*to, rule.to);
    }

    // An amount as text, or for edges as a whole number.
    std::optional<RuleFault> amount(const char* key, Quantity quantity, bool tolerance,
                                    ParsedAmount& parsed) const {
        // The node is used without a null check, so callers must pass a key known to be present:
        // readRange tests it with contains, and readTolerance has both nodes before it calls.
        const toml::node* node = m_table.get(key);
        // A bare integer is accepted just for counts, which have no unit. For the other quantities
        // it falls through to the fault asking for quotes and a unit.
        if (quantity == Quantity::Count && node->is_integer()) {
            const std::int64_t count = node->as_integer()->get();
            if (count < 0) {
                return fault(node->source(), std::string(key) + " no puede ser negativo");
            }
            parsed.value = Ratio(count);
            return std::nullopt;
        }
        if (!node->is_string()) {
            return fault(node->source(), std::string(key) + " se escribe entre comillas con su "
                                                            "unidad, como \"20 ms\"");
        }
        // The tolerance flag tells the parser that this amount is a tolerance; readTolerance then
        // looks at percentOfNominal in the result.
        parsed = amountFromText(quantity, node->as_string()->get(), tolerance);
        if (!parsed.value) {
            return fault(node->source(), parsed.error);
        }
        return std::nullopt;
    }

    // A rule takes its limits in one of two forms, min and max or nominal with tolerance. Mixing
    // them is a fault even when the numbers would agree, and so is giving neither. Half of the
    // second form passes here and is caught in readTolerance.
    std::optional<RuleFault> readLimits(Rule& rule) {
        const Quantity quantity = quantityOf(rule.measure);
        const bool byRange = m_table.contains("min") || m_table.contains("max");
        const toml::node* nominal = m_table.get("nominal");
        const toml::node* tolerance = m_table.get("tolerance");
        if (byRange && (nominal || tolerance)) {
            return fault((nominal ? nominal : tolerance)->source(),
                         "una regla lleva min y max, o nominal y tolerance, no las dos cosas");
        }
        if (!byRange && !nominal && !tolerance) {
            return missing("min, max o nominal con tolerance");
        }
        if (byRange) {
            return readRange(rule, quantity);
        }
        return readTolerance(rule, quantity, nominal, tolerance);
    }

    // min, max, or both: at least one there.
    std::optional<RuleFault> readRange(Rule& rule, Quantity quantity) {
        // Both keys share one loop, and the second letter picks the field: 'i' in "min", 'a' in
        // "max".
        for (const char* key : {"min", "max"}) {
            if (m_table.contains(key)) {
                ParsedAmount parsed;
                if (auto problem = amount(key, quantity, false, parsed)) {
                    return problem;
                }
                (key[1] == 'i' ? rule.min : rule.max) = parsed.value;
            }
        }
        // Equal limits are allowed and demand an exact value, since both ends are inclusive.
        if (rule.min && rule.max && *rule.min > *rule.max) {
            return fault(m_table.get("min")->source(), "min es mayor que max");
        }
        return std::nullopt;
    }

    // nominal and tolerance, the tolerance an amount or a percentage of nominal.
    std::optional<RuleFault> readTolerance(Rule& rule, Quantity quantity, const toml::node* nominal,
                                           const toml::node* tolerance) {
        if (!nominal || !tolerance) {
            return missing(nominal ? "tolerance" : "nominal");
        }
        ParsedAmount centre;
        ParsedAmount spread;
        if (auto problem = amount("nominal", quantity, false, centre)) {
            return problem;
        }
        if (auto problem = amount("tolerance", quantity, true, spread)) {
            return problem;
        }
        std::optional<Ratio> width = spread.value;
        // A percentage is turned into an amount of the nominal's quantity: nominal 20 ms is 100000
        // ticks, so 1 % gives a width of 1000 and limits of 99000 and 101000 ticks, that is 19.8
        // ms to 20.2 ms.
        if (spread.percentOfNominal) {
            width = Ratio::product(*centre.value,
                                   Ratio(spread.value->numerator(), spread.value->denominator()));
            // If the first product had no result, this step is skipped and width stays empty.
            width = width ? Ratio::product(*width, Ratio(1, 100)) : std::nullopt;
        }
        if (width) {
            rule.min = Ratio::difference(*centre.value, *width);
            rule.max = Ratio::sum(*centre.value, *width);
        }
        // One test covers a failure in the products, the difference or the sum, as each leaves a
        // limit unset. It relies on the rule arriving without limits.
        if (!rule.min || !rule.max) {
            return fault(tolerance->source(), "la tolerancia es demasiado grande");
        }
        // A tolerance wider than the nominal would give a negative lower limit: nominal 10 with
        // tolerance 15 gives -5 to 25, which becomes 0 to 25.
        if (*rule.min < Ratio(0)) {
            rule.min = Ratio(0);
        }
        return std::nullopt;
    }

    const toml::table& m_table;
};

// Starts from a new RulesFile, so rules already read are dropped and the promise that rules is
// empty when error is set holds.
RulesFile failed(SourcePlace place, std::string message) {
    RulesFile file;
    file.error = RulesError{RulesError::Kind::Malformed, place, std::move(message)};
    return file;
}

} // namespace

// Syntax errors arrive as toml++ exceptions and are turned into the same kind of result as the
// reader's own faults, so callers look at error alone.
RulesFile parseRules(std::string_view text) {
    toml::table document;
    try {
        document = toml::parse(text);
    } catch (const toml::parse_error& e) {
        return failed(placeOf(e.source()), "no es TOML válido: " + std::string(e.description()));
    }
    // Runs before the search for "rule", so a table misspelt as [[rules]] is reported at its own
    // place instead of as a file without rules.
    for (auto&& [key, node] : document) {
        if (key.str() != "rule") {
            return failed(placeOf(key.source()),
                          "clave desconocida '" + std::string(key.str()) +
                              "': el fichero solo lleva reglas, cada una bajo [[rule]]");
        }
    }
    const toml::array* list = document["rule"].as_array();
    if (!list || !list->is_array_of_tables()) {
        const toml::node* rule = document.get("rule");
        return failed(rule ? placeOf(rule->source()) : SourcePlace{1, 1},
                      rule ? "cada regla va bajo [[rule]], con dos corchetes"
                           : "el fichero no tiene ninguna regla [[rule]]");
    }
    RulesFile file;
    // as_table can be dereferenced because the list was just checked to hold tables.
    for (const toml::node& node : *list) {
        Rule rule;
        if (const std::optional<RuleFault> problem = RuleReader(*node.as_table()).read(rule)) {
            return failed(problem->place, problem->message);
        }
        file.rules.push_back(std::move(rule));
    }
    return file;
}

RulesFile readRulesFile(const std::string& path) {
    const auto unreadable = [](std::string why) {
        RulesFile file;
        file.error = RulesError{RulesError::Kind::Unreadable,
                                {},
                                "no se puede leer el fichero de reglas: " + std::move(why)};
        return file;
    };
    // The error code overload keeps a missing path from throwing; is_directory then returns false
    // and the open below reports the problem.
    std::error_code ignored;
    // Tested before opening, because on some platforms a directory opens as a stream and fails
    // later, at the read.
    if (std::filesystem::is_directory(path, ignored)) {
        return unreadable("es una carpeta");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return unreadable(std::strerror(errno));
    }
    // An empty file adds nothing to text, and parseRules then answers that there is no [[rule]].
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return unreadable(std::strerror(errno));
    }
    return parseRules(text.str());
}

std::string errorText(const std::string& fileName, const RulesError& error) {
    if (error.place.line == 0) {
        return fileName + ": " + error.message;
    }
    return fileName + ":" + std::to_string(error.place.line) + ":" +
           std::to_string(error.place.column) + ": " + error.message;
}

} // namespace rules
