// quonstrel-cli check, download --rules and rules-from, end to end: the virtual probe with
// wandering and moved edges, the rules file's errors, and the JUnit file read back by other
// programs.
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Channel 1 of the demo is a 100 Hz square wave, 5 ms high; channel 3 has 64 edges.
constexpr const char* kDemoRules = R"(# the demo board
[[rule]]
name = "periodo Canal1"
channel = 1
measure = "period"
nominal = "10 ms"
tolerance = "10 us"

[[rule]]
channel = 1
measure = "high"
min = "4.99 ms"
max = "5.01 ms"

[[rule]]
channel = 3
measure = "edges"
min = 10
)";

// Drops the one empty entry that a final newline leaves, so "a\nb\n" gives two lines and empty
// text gives none. Blank lines further up are kept, so a size check still notices them.
QStringList lines(const QByteArray& text) {
    QStringList found = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (!found.isEmpty() && found.back().isEmpty()) {
        found.pop_back();
    }
    return found;
}

// Adds to the command line fixture what the rules tests share: rules files written into the test's
// own folder, and a Python interpreter to read the results with a parser that isn't this
// program's.
class RulesEndToEnd : public CliEndToEnd {
protected:
    QString rulesFile(const char* name, const std::string& text) const {
        const QString path = file(name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to a command that reads the file.
        std::ofstream(path.toStdString()) << text;
        return path;
    }

    // The system's python3, whose modules Debian's python3-* packages install, before any
    // other on the path.
    static QString systemPython() {
        // When neither place has an interpreter the result is an empty string, which the JUnit
        // test asserts against before it runs a script.
        const QString debian = QStringLiteral("/usr/bin/python3");
        return QFile::exists(debian) ? debian
                                     : QStandardPaths::findExecutable(QStringLiteral("python3"));
    }

    // Runs python3 on a script with arguments; its standard output, or a failure.
    static QByteArray python(const QString& script, const QStringList& arguments, int* exitCode) {
        // With -c the script's sys.argv[0] is "-c", so the first of the arguments is sys.argv[1].
        QProcess process;
        process.start(systemPython(), QStringList{QStringLiteral("-c"), script} + arguments);
        process.waitForFinished(60000);
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // Standard error is appended, so a Python traceback shows up in the failure message and
        // the caller can look for a missing module in the same text.
        return process.readAllStandardOutput() + process.readAllStandardError();
    }
};

// 0 every rule passes, 1 one fails (with --expect: either check), 2 wrong usage, 3 a
// malformed rules file (nothing written), 4 a file or port that cannot be used.
TEST_F(RulesEndToEnd, ExitStatusesAgainstTheVirtualProbe) {
    const QString rules = rulesFile("board.toml", kDemoRules);
    // The unknown key is on the fifth line of this text, which is where the expected position 5:1
    // comes from. The lines before it are a valid rule.
    const QString broken = rulesFile("broken.toml", "[[rule]]\nchannel = 1\nmeasure = \"period\"\n"
                                                    "max = \"20 ms\"\ncolour = \"red\"\n");
    // A jitter of 2 us moves each edge by at most that much, so a period or a high time changes by
    // at most 4 us and stays within the 10 us that the demo rules allow.
    VirtualProbeProcess jittery({"--jitter", "2", "--seed", "3"});
    // Moves edge 21 of channel 1 by 50 us, from 101 ms to 101.05 ms. The period starting at 91 ms
    // becomes 10.05 ms and the next one 9.95 ms, both outside 9.99 to 10.01 ms. The high time up
    // to 106 ms shrinks to 4.95 ms, below its 4.99 ms. Two of the three rules therefore fail, and
    // only the edge count passes.
    VirtualProbeProcess moved({"--shift-edge", "1:21:50"});
    VirtualProbeProcess silent({"--fault", "silent"});
    ASSERT_FALSE(jittery.device().empty());
    ASSERT_FALSE(moved.device().empty());
    ASSERT_FALSE(silent.device().empty());
    // Named by two cases that must stop before any result is written; its absence is checked after
    // the loop.
    const QString junit = file("board.xml");
    const struct {
        const char* name;
        const VirtualProbeProcess* probe;
        QStringList arguments;
        int exitCode;
        const char* says; // in standard output, or in standard error when failing
    } cases[] = {
        {"jitter within every limit", &jittery, {"check", rules}, 0, "Reglas: 3 de 3 cumplidas"},
        {"download --rules is the same check",
         &jittery,
         {"download", "--rules", rules},
         0,
         "CUMPLE periodo Canal1: 99 instancias, 0 violaciones"},
        {"an edge 50 us late",
         &moved,
         {"check", rules},
         1,
         "FALLA periodo Canal1: 99 instancias, 2 violaciones, peor 10.05 ms a 91 ms"},
        {"the violation's place and limit",
         &moved,
         {"check", rules},
         1,
         "  periodo Canal1 a 101.05 ms: 9.95 ms, por debajo del mínimo 9.99 ms"},
        {"a malformed rules file",
         &jittery,
         {"check", broken, "--junit", junit},
         3,
         "broken.toml:5:1: clave desconocida 'colour' en una regla"},
        {"a missing rules file",
         &jittery,
         {"check", file("none.toml")},
         4,
         "none.toml: no se puede leer el fichero de reglas"},
        {"a silent probe is no failed rule", &silent, {"check", rules}, 4, ""},
        {"check without its rules", &jittery, {"check"}, 2, "check necesita el fichero de reglas"},
        {"--junit without --rules",
         &jittery,
         {"download", "--junit", junit},
         2,
         "--junit solo vale con --rules"},
        {"the rules file as an output", &jittery, {"check", rules, "--report", rules}, 2, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(*c.probe, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.err.constData();
        // A failed rule is an answer and goes to standard output with status 1. From 2 up the
        // command itself failed, so the text is looked for in standard error and standard output
        // must be empty.
        const QByteArray& said = c.exitCode <= 1 ? run.out : run.err;
        // An empty text is contained in everything, so the cases that give none check only the
        // status and the empty standard output.
        EXPECT_TRUE(said.contains(c.says)) << c.name << "\n" << said.constData();
        if (c.exitCode > 1) {
            EXPECT_EQ(run.out, "") << c.name;
        }
    }
    EXPECT_FALSE(QFile::exists(junit));

    // With --expect too, 1 comes from either check.
    const QString golden = file("golden.qcap");
    // The reference comes from the jittery probe, so its edges are up to 2 us away from those of
    // the unjittered one.
    ASSERT_EQ(cli(jittery, {"download", "--save", golden}).exitCode, 0);
    // The 5 us tolerance absorbs the reference's jitter of 2 us but not the 50 us shift, so the
    // comparison finds a difference as well. Both summaries must be printed: the failure of one
    // check may not hide the other.
    const CliRun both = cli(moved, {"check", rules, "--expect", golden, "--tolerance-us", "5"});
    EXPECT_EQ(both.exitCode, 1) << both.err.constData();
    EXPECT_TRUE(both.out.contains("Referencia: ")) << both.out.constData();
    EXPECT_TRUE(both.out.contains("Reglas: 1 de 3 cumplidas")) << both.out.constData();
    // The longest period is 10.05 ms, so a limit of 11 ms passes. With a tolerance of 60 us, more
    // than the shift and the jitter together, the comparison passes too, and the status must be 0.
    const QString loose = rulesFile("loose.toml", "[[rule]]\nchannel = 1\nmeasure = \"period\"\n"
                                                  "max = \"11 ms\"\n");
    const CliRun onlyRules =
        cli(moved, {"download", "--rules", loose, "--expect", golden, "--tolerance-us", "60"});
    EXPECT_EQ(onlyRules.exitCode, 0) << onlyRules.out.constData() << onlyRules.err.constData();
}

// The JUnit file as CI reporters read it: Python's own XML reader against the element names,
// and junitparser, with the counts, classes, names and failures right.
TEST_F(RulesEndToEnd, JunitReadBackByOtherPrograms) {
    ASSERT_FALSE(systemPython().isEmpty()) << "python3 is installed by scripts/deps.sh";
    const QString rules = rulesFile("board.toml", kDemoRules);
    // The firmware text holds characters that XML reserves. It has to come back unchanged from the
    // parser below, which shows that it was escaped on writing.
    VirtualProbeProcess moved({"--shift-edge", "1:21:50", "--version", "FW-7 <b&c>"});
    ASSERT_FALSE(moved.device().empty());
    const QString junit = file("board.xml");
    const QString report = file("board.txt");
    const CliRun run = cli(moved, {"check", rules, "--junit", junit, "--report", report});
    // Status 1 must not keep the outputs from being written: a failed rule is just when the JUnit
    // file and the report are wanted.
    ASSERT_EQ(run.exitCode, 1) << run.err.constData();
    // The report holds every violation, headed by what was judged.
    const QStringList reported = lines(fileBytes(report));
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.front(), "Reglas de " + rules + " sobre la captura descargada");
    // One line for the period starting at 91 ms and one for the next, both touched by the single
    // moved edge.
    EXPECT_EQ(reported.filter(QStringLiteral("  periodo Canal1 a ")).size(), 2);

    int status = -1;
    // Prints one line per suite and one per case. The text of a failure is counted in lines, which
    // gives its number of violations. The rules path is passed as a second argument and compared
    // in the script, so the expected output needs no temporary path.
    const QByteArray etree = python(QStringLiteral(R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "testsuites", root.tag
for suite in root.findall("testsuite"):
    props = {p.get("name"): p.get("value") for p in suite.find("properties")}
    print(suite.get("tests"), suite.get("failures"), props["firmware"], props["rules_file"] == sys.argv[2], "port" in props)
    for case in suite.findall("testcase"):
        failure = case.find("failure")
        print(case.get("classname"), "|", case.get("name"), "|",
              "ok" if failure is None else failure.get("type") + " " + str(len(failure.text.strip().splitlines())))
)"),
                                    {junit, rules}, &status);
    // An assert that fails in the script ends Python with a status other than 0, so a wrong root
    // element stops the test here.
    ASSERT_EQ(status, 0) << etree.constData();
    // The cases follow the order of the rules file. The second and third rule have no name of
    // their own, so theirs is made from the channel, the measure and the limits. The moved edge
    // gives two violations of the period and one of the high time.
    EXPECT_EQ(lines(etree), (QStringList{
                                "3 2 FW-7 <b&c> True True",
                                "quonstrel.Canal1 | periodo Canal1 | timing 2",
                                "quonstrel.Canal1 | Canal1 alto de 4.99 ms a 5.01 ms | timing 1",
                                "quonstrel.Canal3 | Canal3 flancos como mínimo 10 | ok",
                            }))
        << etree.constData();

    // Reads the same file again with a library made for this format, which has its own idea of
    // suites, counts and results.
    const QByteArray parsed = python(QStringLiteral(R"(
import sys
from junitparser import JUnitXml, Failure
xml = JUnitXml.fromfile(sys.argv[1])
for suite in xml:
    print(suite.tests, suite.failures, suite.errors)
    for case in suite:
        print(case.classname, "|", case.name, "|", [type(r).__name__ for r in case.result])
)"),
                                     {junit}, &status);
    // Only a missing module skips the test; any other error of the script still fails it. The
    // checks with Python's own reader have already run by then.
    if (status != 0 && parsed.contains("No module named")) {
        GTEST_SKIP() << "junitparser is not installed (./test.sh installs python3-junitparser)";
    }
    ASSERT_EQ(status, 0) << parsed.constData();
    // The third count is errors: rules that fail are reported as failures, never as errors. A
    // passing case has an empty result list.
    EXPECT_EQ(lines(parsed),
              (QStringList{
                  "3 2 0",
                  "quonstrel.Canal1 | periodo Canal1 | ['Failure']",
                  "quonstrel.Canal1 | Canal1 alto de 4.99 ms a 5.01 ms | ['Failure']",
                  "quonstrel.Canal3 | Canal3 flancos como mínimo 10 | []",
              }))
        << parsed.constData();
}

// Rules made from a good capture pass on it, and each round of a repeated download is judged:
// one JUnit suite per round, the summary per rule across the rounds.
TEST_F(RulesEndToEnd, RulesFromACaptureAndRounds) {
    VirtualProbeProcess jittery({"--jitter", "3", "--seed", "11"});
    ASSERT_FALSE(jittery.device().empty());
    const QString good = file("good.qcap");
    ASSERT_EQ(cli(jittery, {"download", "--save", good}).exitCode, 0);
    // A margin of 0 is the strictest case for the check that follows, because the rules must
    // accept the capture they were made from. Limits that became tighter when written out as text
    // would show up there.
    const CliRun made = cliWithoutProbe({"rules-from", good, "--margin", "0"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    // Counts the rules in the generated text; the check below must then judge exactly as many, so
    // none is lost on reading back.
    EXPECT_EQ(lines(made.out).filter(QStringLiteral("[[rule]]")).size(), 9) << made.out.constData();
    const QString rules = rulesFile("made.toml", made.out.toStdString());
    // The capture is given as a file, so the same check runs without a probe.
    const CliRun own = cliWithoutProbe({"check", rules, good});
    EXPECT_EQ(own.exitCode, 0) << own.out.constData() << own.err.constData();
    EXPECT_TRUE(own.out.endsWith("Reglas: 9 de 9 cumplidas\n")) << own.out.constData();
    // The margin's upper end: 101 is wrong usage with status 2, while a capture that can't be read
    // is status 4.
    EXPECT_EQ(cliWithoutProbe({"rules-from", good, "--margin", "101"}).exitCode, 2);
    EXPECT_EQ(cliWithoutProbe({"rules-from", file("none.qcap")}).exitCode, 4);

    const QString board = rulesFile("board.toml", kDemoRules);
    const QString junit = file("rounds.xml");
    // A jitter of 3 us changes a period by at most 6 us, inside the 10 us allowed, so every round
    // passes whatever the seed draws.
    const CliRun rounds =
        cli(jittery, {"download", "--rules", board, "--repeat", "3", "--junit", junit});
    EXPECT_EQ(rounds.exitCode, 0) << rounds.err.constData();
    const QStringList printed = lines(rounds.out);
    // One summary for each round, besides the summary across the rounds that is looked for next.
    EXPECT_EQ(printed.filter(QStringLiteral("Reglas: 3 de 3 cumplidas")).size(), 3);
    EXPECT_TRUE(printed.contains(QStringLiteral("Rondas: 3 pedidas, 3 con captura")));
    // Which round holds the worst value, and where, depends on the jitter drawn, so the pattern
    // leaves these open. The count of 1 makes sure that the line is printed once for all rounds
    // and not once per round.
    EXPECT_EQ(printed
                  .filter(QRegularExpression(QStringLiteral(
                      "^CUMPLE periodo Canal1: 3 de 3 rondas cumplidas, peor .* en la "
                      "ronda [123] a ")))
                  .size(),
              1)
        << rounds.out.constData();
    const QByteArray xml = fileBytes(junit);
    // The space after the name keeps the enclosing testsuites element out of the count.
    EXPECT_EQ(xml.count("<testsuite "), 3) << xml.constData();
    EXPECT_TRUE(xml.contains("<testsuite name=\"ronda 3\" tests=\"3\" failures=\"0\""));

    // With --json each round carries its verdicts, and the rounds together each rule's.
    VirtualProbeProcess moved({"--shift-edge", "1:21:50"});
    ASSERT_FALSE(moved.device().empty());
    // This probe has the shift but no jitter, so both rounds are the same capture and every figure
    // below is exact.
    const CliRun document = cli(moved, {"download", "--rules", board, "--repeat", "2", "--json"});
    EXPECT_EQ(document.exitCode, 1) << document.err.constData();
    const QJsonObject facts = QJsonDocument::fromJson(document.out).object();
    const QJsonArray eachRound = facts[QStringLiteral("rounds")].toArray();
    ASSERT_EQ(eachRound.size(), 2) << document.out.left(400).constData();
    for (const QJsonValue& round : eachRound) {
        const QJsonObject verdicts = round.toObject()[QStringLiteral("rules")].toObject();
        // The edge count of channel 3 is the rule that passes; the moved edge breaks both rules of
        // channel 1.
        EXPECT_EQ(verdicts[QStringLiteral("passed")].toInt(), 1);
        EXPECT_EQ(verdicts[QStringLiteral("total")].toInt(), 3);
    }
    const QJsonArray across =
        facts[QStringLiteral("across_rounds")].toObject()[QStringLiteral("rules")].toArray();
    ASSERT_EQ(across.size(), 3);
    const QJsonObject period = across.at(0).toObject();
    EXPECT_EQ(period[QStringLiteral("name")].toString(), QStringLiteral("periodo Canal1"));
    EXPECT_EQ(period[QStringLiteral("rounds")].toInt(), 2);
    EXPECT_EQ(period[QStringLiteral("rounds_passed")].toInt(), 0);
    const QJsonObject worst = period[QStringLiteral("worst")].toObject();
    // Both rounds have the same worst value, and the first one is kept. The same holds within a
    // round: 10050 us is 40 us above the maximum of 10010, 9950 us is 40 us below the minimum of
    // 9990, and the earlier one at 91 ms is reported.
    EXPECT_EQ(worst[QStringLiteral("round")].toInt(), 1);
    EXPECT_EQ(worst[QStringLiteral("at_us")].toDouble(), 91000);
    EXPECT_EQ(worst[QStringLiteral("value")].toDouble(), 10050);
    EXPECT_EQ(across.at(2).toObject()[QStringLiteral("rounds_passed")].toInt(), 2);
}

// --json carries every verdict, its violations at their exact times.
TEST_F(RulesEndToEnd, JsonCarriesTheVerdicts) {
    VirtualProbeProcess moved({"--shift-edge", "1:21:50"});
    ASSERT_FALSE(moved.device().empty());
    const CliRun run = cli(moved, {"check", rulesFile("board.toml", kDemoRules), "--json"});
    ASSERT_EQ(run.exitCode, 1) << run.err.constData();
    const QJsonObject document = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(document[QStringLiteral("command")].toString(), QStringLiteral("check"));
    const QJsonObject rules = document[QStringLiteral("rules")].toObject();
    EXPECT_EQ(rules[QStringLiteral("passed")].toInt(), 1);
    EXPECT_EQ(rules[QStringLiteral("total")].toInt(), 3);
    const QJsonObject period = rules[QStringLiteral("rules")].toArray().at(0).toObject();
    EXPECT_EQ(period[QStringLiteral("measure")].toString(), QStringLiteral("period"));
    EXPECT_EQ(period[QStringLiteral("channel")].toInt(), 1);
    // The file gives a nominal value and a tolerance; the document gives the limits made from
    // them, here 10000 less 10 us.
    EXPECT_EQ(period[QStringLiteral("min")].toDouble(), 9990);
    // 100 rising edges bound 99 periods.
    EXPECT_EQ(period[QStringLiteral("instances")].toInt(), 99);
    const QJsonArray violations = period[QStringLiteral("violations")].toArray();
    ASSERT_EQ(violations.size(), 2);
    const QJsonObject first = violations.at(0).toObject();
    // A violation is placed at the start of its period, not at the late edge that ends it: 91000
    // us, with the edge at 101050 us.
    EXPECT_EQ(first[QStringLiteral("at_us")].toDouble(), 91000);
    EXPECT_EQ(first[QStringLiteral("value")].toDouble(), 10050);
    // crossed says which of the two limits was broken, and limit repeats its value: 10000 plus 10
    // us.
    EXPECT_EQ(first[QStringLiteral("crossed")].toString(), QStringLiteral("max"));
    EXPECT_EQ(first[QStringLiteral("limit")].toDouble(), 10010);
}

// The rules' outputs are outputs like the others: none may be an input, the serial trace or
// standard output beside the JSON document, the one JUnit file of the rounds is no clash with
// itself, and the document is printed only once that file is in place.
TEST_F(RulesEndToEnd, TheRulesOutputsKeepTheRuleOfTheFiles) {
    const QString rules = rulesFile("board.toml", kDemoRules);
    // The trace file that each run writes into its working folder. Naming it as an output would
    // have two writers on one file.
    const QString trace = work() + QStringLiteral("/Quonstrel.trc");
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* says; // in standard error when failing
    } cases[] = {
        {"the JUnit file as the trace",
         {"check", rules, "--junit", trace},
         2,
         "el fichero de traza y --junit nombran el mismo fichero"},
        {"the rules' report as the trace",
         {"download", "--rules", rules, "--report", trace},
         2,
         "el fichero de traza y --report nombran el mismo fichero"},
        {"the JUnit file as the rules file",
         {"download", "--rules", rules, "--repeat", "2", "--junit", rules},
         2,
         "--junit nombra el fichero de reglas que se lee"},
        {"standard output by another name beside the document",
         {"download", "--rules", rules, "--repeat", "2", "--json", "--junit", "/dev/stdout"},
         2,
         "con --json la salida estándar es el documento JSON: --junit no puede ser -"},
        {"a JUnit file that cannot be written prints no document",
         {"download", "--rules", rules, "--repeat", "2", "--json", "--junit",
          file("none/rounds.xml")},
         4,
         "rounds.xml"},
        {"one JUnit file and a report per round",
         {"download", "--rules", rules, "--repeat", "2", "--json", "--junit", file("rounds.xml"),
          "--report", file("r{n}.txt")},
         0,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a case that damaged the rules file is named by its own
        // trace and not by a later one.
        const QByteArray before = fileBytes(rules);
        const CliRun run = cli(probe, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.constData();
        // The successful case expects no particular text, and an empty one matches anything.
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.constData();
        EXPECT_EQ(fileBytes(rules), before);
        if (c.exitCode != 0) {
            EXPECT_EQ(run.out, "");
            // Only the last case writes this report, so it has to stay last: a successful case
            // placed earlier would leave the file behind and fail the refusals after it.
            EXPECT_FALSE(QFile::exists(file("r1.txt")));
        }
    }
    // The last case: each round's report, the rounds in the JUnit file, then the document.
    EXPECT_TRUE(QFile::exists(file("r1.txt")));
    // The report's name has {n} and gives a file per round, while the JUnit name has none and
    // collects both rounds as suites of one file.
    EXPECT_TRUE(QFile::exists(file("r2.txt")));
    EXPECT_EQ(fileBytes(file("rounds.xml")).count("<testsuite "), 2);

    // Rules read from where the trace goes: writing the trace would destroy them.
    ASSERT_TRUE(writeBytes(trace, kDemoRules));
    // Here the clash comes from an input and not from an option: the rules file is itself the
    // trace's path.
    const CliRun onTrace = cli(probe, {"check", trace});
    EXPECT_EQ(onTrace.exitCode, 2) << onTrace.err.constData();
    EXPECT_TRUE(onTrace.err.contains("el fichero de traza nombra el fichero de reglas que se lee"))
        << onTrace.err.constData();
    // Refusing is not enough on its own; the rules must still be there byte for byte, so the trace
    // may not have been opened for writing before the check.
    EXPECT_EQ(fileBytes(trace), kDemoRules);
}

} // namespace
