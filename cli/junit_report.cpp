/*
 * Writes the rules' verdicts as JUnit XML, one testsuite per capture and one testcase per rule.
 * junitReport streams the document from top to bottom into a byte array, calling writeCase for
 * each rule and failures for the counts. Rules and verdicts are matched by position, so each
 * capture's verdicts must be in the order of the rules. The writer escapes the text, so names may
 * hold characters such as < or &.
 */
#include "cli/junit_report.h"

#include "rules/verdict_text.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

namespace cli {

namespace {

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// What did not pass counts as failed: 5 verdicts with 3 passed give 2.
int failures(const std::vector<rules::RuleVerdict>& verdicts) {
    return static_cast<int>(verdicts.size()) - rules::passedCount(verdicts);
}

void writeCase(QXmlStreamWriter& xml, const rules::Rule& rule, const rules::RuleVerdict& verdict,
               const rules::SignalClock& clock) {
    xml.writeStartElement(QStringLiteral("testcase"));
    xml.writeAttribute(QStringLiteral("classname"),
                       text("quonstrel." + rules::channelName(rules::reportedChannel(rule))));
    xml.writeAttribute(QStringLiteral("name"), text(rule.name));
    // A passed rule leaves a testcase with no child. A failed one carries the verdict's line in
    // the message attribute and its violations, one per line, in the element's text.
    if (!verdict.passed) {
        xml.writeStartElement(QStringLiteral("failure"));
        xml.writeAttribute(QStringLiteral("message"),
                           text(rules::verdictLine(rule, verdict, clock)));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("timing"));
        std::string listed;
        for (const rules::Violation& violation : verdict.violations) {
            listed += rules::violationLine(rule, violation, clock) + '\n';
        }
        // A rule can fail with no violation listed; the element then says so instead of being
        // empty.
        xml.writeCharacters(text(listed.empty() ? "sin datos\n" : listed));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

std::string junitReport(const std::vector<rules::Rule>& rules,
                        const std::vector<JudgedCapture>& captures,
                        const rules::SignalClock& clock) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("testsuites"));
    int tests = 0;
    int failed = 0;
    // The totals need a pass of their own because they are attributes of the root, and a stream
    // writer takes attributes only before the element's first child. Captures with 3 and 4
    // verdicts give tests="7".
    for (const JudgedCapture& capture : captures) {
        tests += static_cast<int>(capture.verdicts.size());
        failed += failures(capture.verdicts);
    }
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("quonstrel"));
    xml.writeAttribute(QStringLiteral("tests"), QString::number(tests));
    xml.writeAttribute(QStringLiteral("failures"), QString::number(failed));
    // A verdict here either passes or fails, so errors, and skipped below, are fixed at 0.
    xml.writeAttribute(QStringLiteral("errors"), QStringLiteral("0"));
    for (const JudgedCapture& capture : captures) {
        xml.writeStartElement(QStringLiteral("testsuite"));
        xml.writeAttribute(QStringLiteral("name"), text(capture.name));
        xml.writeAttribute(QStringLiteral("tests"), QString::number(capture.verdicts.size()));
        xml.writeAttribute(QStringLiteral("failures"), QString::number(failures(capture.verdicts)));
        xml.writeAttribute(QStringLiteral("errors"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("skipped"), QStringLiteral("0"));
        // Written before the test cases, and present even when the capture has no properties.
        xml.writeStartElement(QStringLiteral("properties"));
        for (const auto& [name, value] : capture.properties) {
            xml.writeStartElement(QStringLiteral("property"));
            xml.writeAttribute(QStringLiteral("name"), text(name));
            xml.writeAttribute(QStringLiteral("value"), text(value));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        // Both sizes bound the loop, so neither list is read past its end when their lengths
        // differ.
        for (std::size_t i = 0; i < rules.size() && i < capture.verdicts.size(); ++i) {
            writeCase(xml, rules[i], capture.verdicts[i], clock);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes.toStdString();
}

} // namespace cli
