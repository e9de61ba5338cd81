/*
 * Builds the Spanish report lines for judged rules: a verdict per rule, the violations, and a
 * closing count of rules met. rulesReportLines drives the others, pairing rules and verdicts by
 * index, so both lists must be in the same order. The clock is handed down unchanged to the text
 * functions, which write instants and time measures by it. Nothing is judged here and no state is
 * kept between calls.
 */
#include "rules/verdict_text.h"

namespace rules {

namespace {

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A value or a limit: a time one as the clock's times are written.
std::string valueText(const Rule& rule, const Ratio& value, const SignalClock& clock) {
    // The measure decides the form: the clock shapes time values, while any other quantity has no
    // unit of it and is written without it.
    const Quantity quantity = quantityOf(rule.measure);
    return quantity == Quantity::Time ? lengthText(clock, value) : quantityText(quantity, value);
}

} // namespace

std::string ticksText(std::int64_t ticks) {
    return quantityText(Quantity::Time, Ratio(ticks));
}

std::string verdictLine(const Rule& rule, const RuleVerdict& verdict, const SignalClock& clock) {
    std::string line = std::string(verdict.passed ? "CUMPLE " : "FALLA ") + rule.name + ": ";
    // Returns before the counts and the worst value, while the CUMPLE or FALLA already written
    // still follows verdict.passed.
    if (verdict.noData) {
        return line + "sin datos" + (rule.optional ? " (opcional)" : "");
    }
    line += counted(verdict.instances, "instancia", "instancias") + ", " +
            counted(static_cast<int>(verdict.violations.size()), "violación", "violaciones");
    // With no worst instance the line ends after the counts. A worst one without a value is an
    // edge that never arrived, so the value is tested before it is read.
    if (verdict.worst) {
        line += ", peor " +
                (verdict.worst->value ? valueText(rule, *verdict.worst->value, clock)
                                      : std::string("sin flanco de llegada")) +
                " a " + timeText(clock, verdict.worst->atTicks);
    }
    return line;
}

std::string violationLine(const Rule& rule, const Violation& violation, const SignalClock& clock) {
    std::string line = rule.name + " a " + timeText(clock, violation.atTicks) + ": ";
    // Missing returns before the value or limit is touched. Below and Above dereference both, so a
    // violation of either kind must carry them.
    switch (violation.crossed) {
    case Crossed::Missing:
        return line + "sin flanco de llegada antes del siguiente de salida";
    case Crossed::Below:
        return line + valueText(rule, *violation.value, clock) + ", por debajo del mínimo " +
               valueText(rule, *violation.limit, clock);
    case Crossed::Above:
        break;
    }
    return line + valueText(rule, *violation.value, clock) + ", por encima del máximo " +
           valueText(rule, *violation.limit, clock);
}

std::string summaryLine(const std::vector<RuleVerdict>& verdicts) {
    return "Reglas: " + std::to_string(passedCount(verdicts)) + " de " +
           std::to_string(verdicts.size()) + " cumplidas";
}

std::vector<std::string> rulesReportLines(const std::vector<Rule>& rules,
                                          const std::vector<RuleVerdict>& verdicts,
                                          std::size_t maxViolations, const SignalClock& clock) {
    std::vector<std::string> lines;
    std::size_t total = 0;
    for (std::size_t i = 0; i < rules.size() && i < verdicts.size(); ++i) {
        lines.push_back(verdictLine(rules[i], verdicts[i], clock));
        // The total covers violations that will not be printed, since the closing "... y" line
        // needs the difference.
        total += verdicts[i].violations.size();
    }
    std::size_t shown = 0;
    for (std::size_t i = 0; i < rules.size() && i < verdicts.size(); ++i) {
        for (const Violation& violation : verdicts[i].violations) {
            // The break leaves the inner loop alone, but shown stays at the limit, so later rules
            // stop at their first violation. With a limit of 20 and rules having 15 and 9
            // violations, 15 and 5 are printed and 4 are reported as more.
            if (maxViolations != 0 && shown == maxViolations) {
                break;
            }
            lines.push_back("  " + violationLine(rules[i], violation, clock));
            ++shown;
        }
    }
    if (shown < total) {
        lines.push_back(
            "  ... y " +
            counted(static_cast<int>(total - shown), "violación más", "violaciones más") +
            " (--report las escribe todas)");
    }
    lines.push_back(summaryLine(verdicts));
    return lines;
}

} // namespace rules
