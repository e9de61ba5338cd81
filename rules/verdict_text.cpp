#include "rules/verdict_text.h"

namespace rules {

namespace {

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string valueText(const Rule& rule, const Ratio& value) {
    return quantityText(quantityOf(rule.measure), value);
}

} // namespace

std::string ticksText(std::int64_t ticks) {
    return quantityText(Quantity::Time, Ratio(ticks));
}

std::string verdictLine(const Rule& rule, const RuleVerdict& verdict) {
    std::string line = std::string(verdict.passed ? "CUMPLE " : "FALLA ") + rule.name + ": ";
    if (verdict.noData) {
        return line + "sin datos" + (rule.optional ? " (opcional)" : "");
    }
    line += counted(verdict.instances, "instancia", "instancias") + ", " +
            counted(static_cast<int>(verdict.violations.size()), "violación", "violaciones");
    if (verdict.worst) {
        line += ", peor " +
                (verdict.worst->value ? valueText(rule, *verdict.worst->value)
                                      : std::string("sin flanco de llegada")) +
                " a " + ticksText(verdict.worst->atTicks);
    }
    return line;
}

std::string violationLine(const Rule& rule, const Violation& violation) {
    std::string line = rule.name + " a " + ticksText(violation.atTicks) + ": ";
    switch (violation.crossed) {
    case Crossed::Missing:
        return line + "sin flanco de llegada antes del siguiente de salida";
    case Crossed::Below:
        return line + valueText(rule, *violation.value) + ", por debajo del mínimo " +
               valueText(rule, *violation.limit);
    case Crossed::Above:
        break;
    }
    return line + valueText(rule, *violation.value) + ", por encima del máximo " +
           valueText(rule, *violation.limit);
}

std::string summaryLine(const std::vector<RuleVerdict>& verdicts) {
    return "Reglas: " + std::to_string(passedCount(verdicts)) + " de " +
           std::to_string(verdicts.size()) + " cumplidas";
}

std::vector<std::string> rulesReportLines(const std::vector<Rule>& rules,
                                          const std::vector<RuleVerdict>& verdicts,
                                          std::size_t maxViolations) {
    std::vector<std::string> lines;
    std::size_t total = 0;
    for (std::size_t i = 0; i < rules.size() && i < verdicts.size(); ++i) {
        lines.push_back(verdictLine(rules[i], verdicts[i]));
        total += verdicts[i].violations.size();
    }
    std::size_t shown = 0;
    for (std::size_t i = 0; i < rules.size() && i < verdicts.size(); ++i) {
        for (const Violation& violation : verdicts[i].violations) {
            if (maxViolations != 0 && shown == maxViolations) {
                break;
            }
            lines.push_back("  " + violationLine(rules[i], violation));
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
