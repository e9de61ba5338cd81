/*
 * Sums up the verdicts of several rounds rule by rule and writes each summary as a line in
 * Spanish. acrossRounds matches rules and verdicts by position, so the rounds must have been
 * judged with the same rules in the same order.
 */
#include "rules/round_verdicts.h"

#include "rules/verdict_text.h"

namespace rules {

std::vector<RoundsVerdict> acrossRounds(std::size_t ruleCount,
                                        const std::vector<JudgedRound>& rounds) {
    std::vector<RoundsVerdict> summary(ruleCount);
    for (const JudgedRound& round : rounds) {
        // A round with fewer verdicts than rules counts for the rules it covers, and surplus
        // verdicts are ignored.
        for (std::size_t i = 0; i < ruleCount && i < round.verdicts.size(); ++i) {
            const RuleVerdict& verdict = round.verdicts[i];
            RoundsVerdict& rule = summary[i];
            ++rule.rounds;
            rule.roundsPassed += verdict.passed ? 1 : 0;
            // On equal margins the earlier round in the list stays as the worst.
            if (verdict.worst && (!rule.worst || verdict.worst->margin < rule.worst->margin)) {
                rule.worst = verdict.worst;
                rule.worstRound = round.round;
            }
        }
    }
    return summary;
}

std::string roundsLine(const Rule& rule, const RoundsVerdict& verdict) {
    // Without rounds 0 would equal 0, so the first test makes an unjudged rule fail.
    const bool passed = verdict.rounds > 0 && verdict.roundsPassed == verdict.rounds;
    std::string line = std::string(passed ? "CUMPLE " : "FALLA ") + rule.name + ": " +
                       std::to_string(verdict.roundsPassed) + " de " +
                       std::to_string(verdict.rounds) + " rondas cumplidas";
    if (verdict.worst) {
        line +=
            ", peor " +
            (verdict.worst->value ? quantityText(quantityOf(rule.measure), *verdict.worst->value)
                                  : std::string("sin flanco de llegada")) +
            " en la ronda " + std::to_string(verdict.worstRound) + " a " +
            ticksText(verdict.worst->atTicks);
    }
    return line;
}

} // namespace rules
