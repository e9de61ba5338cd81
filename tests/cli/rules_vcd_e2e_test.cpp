// quonstrel-cli check with a Value Change Dump as its capture, end to end: the exit statuses,
// a simulation by Icarus Verilog judged at its own picosecond times, and this program's own
// --vcd of a capture judged as the capture is.
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A servo board's testbench: pwm rises every 10 us from 1 us on, 300 times, high for 1.5 us
// but the 201st pulse, 1.503 us; echo answers each rise 50 ns later (the 101st, 51 ns), for
// 600 ns. On the probe's 0.2 us ticks every one of those times but the rises would be rounded.
constexpr const char* kServo = R"(`timescale 1ns / 1ps
module tb;
  reg pwm = 0;
  reg echo = 0;
  integer k;
  initial begin
    $dumpfile("servo.vcd");
    $dumpvars(0, tb);
    #1000;
    for (k = 0; k < 300; k = k + 1) begin
      pwm = 1;
      if (k == 200) #1503; else #1500;
      pwm = 0;
      if (k == 200) #8497; else #8500;
    end
    $finish;
  end
  always @(posedge pwm) begin
    if (k == 100) #51; else #50;
    echo = 1;
    #600 echo = 0;
  end
endmodule
)";

constexpr const char* kServoRules = R"([[rule]]
name = "periodo PWM"
channel = 1
measure = "period"
nominal = "10 us"
tolerance = "0 us"

[[rule]]
name = "pulso PWM"
channel = 1
measure = "high"
max = "1.5 us"

[[rule]]
name = "eco"
measure = "delay"
from = "1 rising"
to = "2 rising"
max = "50 ns"

[[rule]]
name = "flancos del eco"
channel = 2
measure = "edges"
min = 600
)";

// A small dump in ns: a 1 us square wave, high for 501 ns, three whole periods.
constexpr const char* kSquare = "$timescale 1 ns $end\n$scope module tb $end\n"
                                "$var wire 1 ! clk $end\n$upscope $end\n$enddefinitions $end\n"
                                "#0\n0!\n#100\n1!\n#601\n0!\n#1100\n1!\n#1601\n0!\n#2100\n1!\n"
                                "#2601\n0!\n#3100\n1!\n";

class RulesOnDumps : public CliEndToEnd {
protected:
    QString write(const QString& name, const std::string& text) const {
        const QString path = file(name.toUtf8().constData());
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }

    static QJsonObject documentOf(const CliRun& run) {
        return QJsonDocument::fromJson(run.out).object();
    }
};

// 0 every rule passes, 1 one fails, 2 a dump whose signals no --map gives or that asks for
// more than the verdicts, 3 a malformed dump, 4 one that cannot be read; from 2 on nothing is
// written and nothing printed.
TEST_F(RulesOnDumps, ExitStatuses) {
    const QString square = write("square.vcd", kSquare);
    const QString broken = write(
        "broken.vcd", "$timescale 1 ns $end\n$var wire 1 ! Canal1 $end\n$enddefinitions $end\n"
                      "#10\n1!\n#5\n0!\n");
    const QString rules = write("square.toml", "[[rule]]\nchannel = 1\nmeasure = \"high\"\n"
                                               "max = \"501 ns\"\n");
    const QString tight = write("tight.toml", "[[rule]]\nchannel = 1\nmeasure = \"high\"\n"
                                              "max = \"500 ns\"\n");
    const QString report = file("report.txt");
    const QString junit = file("rules.xml");
    const QStringList outputs{"--report", report, "--junit", junit};
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* says; // in standard output, or in standard error when failing
    } cases[] = {
        {"at its limit, off the tick grid",
         {"check", rules, square, "--map", "1=clk"},
         0,
         "CUMPLE Canal1 alto como máximo 0.5 µs: 3 instancias, 0 violaciones, peor 501 ns a "
         "100 ns"},
        {"the dump's signals and unit are said first",
         {"check", rules, square, "--map", "1=clk"},
         0,
         "Señales de la captura: Canal1 = tb.clk, Canal2 = ninguna, Canal3 = ninguna\n"
         "Tiempos de la captura exactos, en pasos de 1 ns\n"},
        {"a unit outside",
         {"check", tight, square, "--map", "1=clk"},
         1,
         "  Canal1 alto como máximo 0.5 µs a 1.1 µs: 501 ns, por encima del máximo 500 ns"},
        {"no --map", QStringList{"check", rules, square} + outputs, 2,
         "sus señales de 1 bit son: tb.clk"},
        {"a --map of no signal", QStringList{"check", rules, square, "--map", "1=pwm"} + outputs, 2,
         "--map 1=pwm: no hay ninguna señal pwm"},
        {"an output of a capture file",
         QStringList{"check", rules, square, "--map", "1=clk", "--csv", file("e.csv")} + outputs, 2,
         "con una CAPTURA VCD check solo escribe los veredictos (--report, --junit, --json)"},
        {"a comparison too",
         QStringList{"check", rules, square, "--map", "1=clk", "--expect", square} + outputs, 2,
         "con una CAPTURA VCD check solo escribe los veredictos"},
        {"a malformed dump", QStringList{"check", rules, broken} + outputs, 3,
         "broken.vcd: línea 6: el tiempo 5 es anterior al de antes; no es un VCD que se pueda "
         "juzgar"},
        {"a missing dump", QStringList{"check", rules, file("none.vcd")} + outputs, 4,
         "No se puede leer"},
    };
    for (const auto& c : cases) {
        const CliRun result = cliWithoutProbe(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << "\n" << result.err.constData();
        const QByteArray& said = c.exitCode <= 1 ? result.out : result.err;
        EXPECT_TRUE(said.contains(c.says)) << c.name << "\n" << said.constData();
        if (c.exitCode > 1) {
            EXPECT_EQ(result.out, "") << c.name;
            EXPECT_FALSE(QFile::exists(report)) << c.name;
            EXPECT_FALSE(QFile::exists(junit)) << c.name;
            EXPECT_FALSE(QFile::exists(file("e.csv"))) << c.name;
        }
    }
    // A report to standard output is all it gets, once, as for a capture file.
    const CliRun dashed =
        cliWithoutProbe({"check", rules, square, "--map", "1=clk", "--report", "-"});
    EXPECT_EQ(dashed.exitCode, 0) << dashed.err.constData();
    EXPECT_TRUE(dashed.out.startsWith("Reglas de " + rules.toUtf8() + " sobre " + square.toUtf8()))
        << dashed.out.constData();
    EXPECT_EQ(dashed.out.count("Reglas: 1 de 1 cumplidas\n"), 1) << dashed.out.constData();
    // Judged without a probe: no trace of a serial line is left.
    EXPECT_FALSE(QFile::exists(work() + QStringLiteral("/Quonstrel.trc")));
}

// A simulation's dump judged end to end, exactly at its picoseconds: the verdicts, the report,
// the JUnit file as a CI reporter reads it (the dump named, no firmware) and the document.
TEST_F(RulesOnDumps, IcarusVerilogsSimulationJudgedAtItsOwnTimes) {
    if (!have("iverilog") || !have("vvp")) {
        GTEST_SKIP() << "Icarus Verilog (iverilog, vvp) is not installed";
    }
    write("tb.v", kServo);
    ASSERT_TRUE(run("iverilog", {"-o", "tb.vvp", "tb.v"}));
    ASSERT_TRUE(run("vvp", {"-n", "tb.vvp"}));
    const QString dump = file("servo.vcd");
    const QString rules = write("servo.toml", kServoRules);
    const QString report = file("servo.txt");
    const QString junit = file("servo.xml");
    const QStringList map{"--map", "1=pwm", "--map=2=tb.echo"};
    const CliRun checked = cliWithoutProbe(
        QStringList{"check", rules, dump, "--report", report, "--junit", junit} + map);
    EXPECT_EQ(checked.exitCode, 1) << checked.err.constData();
    EXPECT_EQ(checked.out,
              "Señales de la captura: Canal1 = tb.pwm, Canal2 = tb.echo, Canal3 = ninguna\n"
              "Tiempos de la captura exactos, en pasos de 1 ps\n"
              "CUMPLE periodo PWM: 299 instancias, 0 violaciones, peor 10 µs a 1 µs\n"
              "FALLA pulso PWM: 299 instancias, 1 violación, peor 1.503 µs a 2.001 ms\n"
              "FALLA eco: 300 instancias, 1 violación, peor 51 ns a 1.001 ms\n"
              "CUMPLE flancos del eco: 1 instancia, 0 violaciones, peor 600 a 1.05 µs\n"
              "  pulso PWM a 2.001 ms: 1.503 µs, por encima del máximo 1.5 µs\n"
              "  eco a 1.001 ms: 51 ns, por encima del máximo 50 ns\n"
              "Reglas: 2 de 4 cumplidas\n");
    const QByteArray written = fileBytes(report);
    EXPECT_TRUE(written.startsWith("Reglas de " + rules.toUtf8() + " sobre " + dump.toUtf8() +
                                   "\nSeñales de la captura: Canal1 = tb.pwm"))
        << written.constData();

    // The JUnit file read back by Python's own XML reader.
    const QString script =
        QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                       "s = E.parse(sys.argv[1]).getroot().find('testsuite')\n"
                       "print(s.get('name'), s.get('tests'), s.get('failures'))\n"
                       "for p in s.iter('property'): print(p.get('name'), p.get('value'))\n"
                       "for c in s.iter('testcase'): print(c.get('classname'), c.get('name'), "
                       "c.find('failure') is not None)\n");
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStandardPaths::findExecutable(QStringLiteral("python3"));
    ASSERT_FALSE(python.isEmpty()) << "python3 is installed by scripts/deps.sh";
    QProcess reader;
    reader.start(python, {QStringLiteral("-c"), script, junit});
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().constData();
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()),
              dump + " 4 2\ncapture_file " + dump + "\nrules_file " + rules +
                  "\nquonstrel.Canal1 periodo PWM False\nquonstrel.Canal1 pulso PWM True\n"
                  "quonstrel.Canal1 eco True\nquonstrel.Canal2 flancos del eco False\n");

    // The document: the dump's own times beside the exact microseconds.
    const CliRun json = cliWithoutProbe(QStringList{"check", rules, dump, "--json"} + map);
    ASSERT_EQ(json.exitCode, 1) << json.err.constData();
    const QJsonObject document = documentOf(json);
    EXPECT_EQ(document[QStringLiteral("command")].toString(), QStringLiteral("check"));
    EXPECT_EQ(document[QStringLiteral("capture_file")].toString(), dump);
    EXPECT_TRUE(document[QStringLiteral("channels")].isNull());
    const QJsonObject read = document[QStringLiteral("dump")].toObject();
    EXPECT_EQ(read[QStringLiteral("timescale_fs")].toInteger(), 1000);
    EXPECT_EQ(read[QStringLiteral("signals")].toArray(),
              (QJsonArray{QStringLiteral("tb.pwm"), QStringLiteral("tb.echo"), QJsonValue()}));
    const QJsonArray verdicts =
        document[QStringLiteral("rules")].toObject()[QStringLiteral("rules")].toArray();
    ASSERT_EQ(verdicts.size(), 4);
    const QJsonArray pulse = verdicts.at(1).toObject()[QStringLiteral("violations")].toArray();
    ASSERT_EQ(pulse.size(), 1);
    const QJsonObject late = pulse.at(0).toObject();
    EXPECT_EQ(late[QStringLiteral("at_vcd")].toInteger(), 2'001'000'000);
    EXPECT_EQ(late[QStringLiteral("at_us")].toDouble(), 2001);
    EXPECT_EQ(late[QStringLiteral("value")].toDouble(), 1.503);
    EXPECT_EQ(late[QStringLiteral("limit")].toDouble(), 1.5);
}

// This program's own dump of a capture judges as the capture: every verdict, instance,
// violation and worst value the same, at the same times, channel 3's falling edge mode
// included.
TEST_F(RulesOnDumps, OurOwnDumpOfACaptureJudgesAsTheCapture) {
    VirtualProbeProcess moved({"--jitter", "3", "--seed", "5", "--shift-edge", "1:21:50"});
    ASSERT_FALSE(moved.device().empty());
    const QString capture = file("board.qcap");
    const QString dump = file("board.vcd");
    ASSERT_EQ(cli(moved, {"download", "--save", capture, "--vcd", dump}).exitCode, 0);
    const QString rules = write("board.toml", R"([[rule]]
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
channel = 2
measure = "duty"
min = "40 %"
[[rule]]
channel = 2
measure = "frequency"
max = "50.01 Hz"
[[rule]]
measure = "delay"
from = "1 rising"
to = "2 falling"
max = "3 ms"
[[rule]]
channel = 3
measure = "low"
min = "599 us"
max = "601 us"
[[rule]]
channel = 3
measure = "edges"
min = 64
max = 64
)");
    const CliRun fromCapture = cliWithoutProbe({"check", rules, capture, "--json"});
    const CliRun fromDump = cliWithoutProbe({"check", rules, dump, "--json"});
    ASSERT_EQ(fromCapture.exitCode, 1) << fromCapture.err.constData();
    ASSERT_EQ(fromDump.exitCode, 1) << fromDump.err.constData();
    const QJsonArray captured = documentOf(fromCapture)[QStringLiteral("rules")]
                                    .toObject()[QStringLiteral("rules")]
                                    .toArray();
    const QJsonArray dumped =
        documentOf(fromDump)[QStringLiteral("rules")].toObject()[QStringLiteral("rules")].toArray();
    ASSERT_EQ(captured.size(), 7);
    ASSERT_EQ(dumped.size(), 7);
    int failing = 0;
    for (qsizetype i = 0; i < captured.size(); ++i) {
        const QJsonObject a = captured.at(i).toObject();
        const QJsonObject b = dumped.at(i).toObject();
        const std::string name = a[QStringLiteral("name")].toString().toStdString();
        for (const char* key : {"passed", "no_data", "instances"}) {
            EXPECT_EQ(a[QLatin1String(key)], b[QLatin1String(key)]) << name << " " << key;
        }
        const QJsonObject worstA = a[QStringLiteral("worst")].toObject();
        const QJsonObject worstB = b[QStringLiteral("worst")].toObject();
        for (const char* key : {"at_us", "value"}) {
            EXPECT_EQ(worstA[QLatin1String(key)], worstB[QLatin1String(key)]) << name << " worst";
        }
        const QJsonArray va = a[QStringLiteral("violations")].toArray();
        const QJsonArray vb = b[QStringLiteral("violations")].toArray();
        ASSERT_EQ(va.size(), vb.size()) << name;
        for (qsizetype k = 0; k < va.size(); ++k) {
            const QJsonObject x = va.at(k).toObject();
            const QJsonObject y = vb.at(k).toObject();
            for (const char* key : {"at_us", "value", "crossed"}) {
                EXPECT_EQ(x[QLatin1String(key)], y[QLatin1String(key)]) << name << " " << k;
            }
            // The dump's own time: 100 ns units, twice the capture's ticks.
            EXPECT_EQ(y[QStringLiteral("at_vcd")].toInteger(),
                      std::llround(x[QStringLiteral("at_us")].toDouble() * 10));
        }
        failing += a[QStringLiteral("passed")].toBool() ? 0 : 1;
    }
    // The moved edge and the jitter break some rules, so violations were compared too.
    EXPECT_GE(failing, 2);
}

// A dump with a hostile name, its JUnit file into a folder that cannot be written: nothing
// is written, the file is named, exit 4; into a good folder its name stands escaped.
TEST_F(RulesOnDumps, AHostileNameAndAFolderThatCannotBeWritten) {
    const QString dump = write(QStringLiteral("r\"<&>'$(x) ñ.vcd"), kSquare);
    const QString rules = write("square.toml", "[[rule]]\nchannel = 1\nmeasure = \"period\"\n"
                                               "max = \"1 us\"\n");
    const std::filesystem::path closed = m_dir.path() / "closed";
    std::filesystem::create_directory(closed);
    std::filesystem::permissions(closed, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    CliSetup setup;
    setup.withoutReadOverride = true; // even root cannot write into it then
    const QString shut = QString::fromStdString((closed / "rules.xml").string());
    const CliRun refused = runCli(
        {"check", rules, dump, "--map", "1=clk", "--junit", shut, "--report", file("report.txt")},
        work(), QString(), setup);
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
    EXPECT_EQ(refused.exitCode, 4) << refused.err.constData();
    EXPECT_TRUE(refused.err.contains(shut.toUtf8())) << refused.err.constData();
    EXPECT_EQ(refused.out, "");
    EXPECT_FALSE(QFile::exists(shut));
    EXPECT_FALSE(QFile::exists(file("report.txt")));

    const QString junit = file("rules.xml");
    const CliRun written =
        cliWithoutProbe({"check", rules, dump, "--map", "1=clk", "--junit", junit});
    EXPECT_EQ(written.exitCode, 0) << written.err.constData();
    const QByteArray xml = fileBytes(junit);
    QString escaped = dump;
    escaped.replace(QStringLiteral("&"), QStringLiteral("&amp;"))
        .replace(QStringLiteral("<"), QStringLiteral("&lt;"))
        .replace(QStringLiteral(">"), QStringLiteral("&gt;"))
        .replace(QStringLiteral("\""), QStringLiteral("&quot;"));
    EXPECT_TRUE(
        xml.contains("<property name=\"capture_file\" value=\"" + escaped.toUtf8() + "\"/>"))
        << xml.constData();
    EXPECT_FALSE(xml.contains("firmware")) << xml.constData();
}

// A signal while a long dump is still being read or judged: nothing was written, and the
// message says so (it once said every output was already written).
TEST_F(RulesOnDumps, AnInterruptionBeforeTheOutputsSaysNoneWasWritten) {
    std::string text = "$timescale 1 ns $end\n$var wire 1 ! a $end\n$enddefinitions $end\n";
    for (int i = 0; i < 3000000; ++i) {
        text += '#' + std::to_string(500LL * i) + '\n' + (i % 2 == 0 ? '0' : '1') + "!\n";
    }
    const QString dump = write("long.vcd", text);
    const QString rules =
        write("long.toml", "[[rule]]\nchannel = 1\nmeasure = \"high\"\nmax = \"1 us\"\n");
    QProcess tool;
    tool.setWorkingDirectory(work());
    tool.start(QString::fromStdString(binFolder() + "/quonstrel-cli"),
               {"check", rules, dump, "--map", "1=a", "--report", file("long.txt"), "--junit",
                file("long.xml")});
    ASSERT_TRUE(tool.waitForStarted());
    // Once the tool has the dump open, its handlers are in place and the reading has begun.
    const std::filesystem::path fds =
        std::filesystem::path("/proc") / std::to_string(tool.processId()) / "fd";
    const auto reading = [&] {
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
            if (std::filesystem::read_symlink(fd.path(), error).string() == dump.toStdString()) {
                return true;
            }
        }
        return false;
    };
    for (int polled = 0; !reading() && polled < 20000; ++polled) {
        QThread::usleep(500);
    }
    ASSERT_TRUE(reading()) << "the tool never opened the dump";
    ::kill(static_cast<pid_t>(tool.processId()), SIGINT);
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QByteArray said = tool.readAllStandardError();
    EXPECT_EQ(tool.exitCode(), 130) << said.constData();
    EXPECT_TRUE(said.contains("Interrumpido por SIGINT; no se ha escrito ninguna salida"))
        << said.constData();
    EXPECT_EQ(tool.readAllStandardOutput(), "");
    EXPECT_FALSE(QFile::exists(file("long.txt")));
    EXPECT_FALSE(QFile::exists(file("long.xml")));
}

} // namespace
