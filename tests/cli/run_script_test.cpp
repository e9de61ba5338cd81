// ./run.sh on a machine without a display: the headless job, end to end.
#include "capture/capture_file.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "reports/csv_export.h"
#include "reports/values_report.h"
#include "reports/vcd_export.h"
#include "tests/support/bin_folder.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tools/probe-sim/demo_capture.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The command lines of the running processes that mention text.
QStringList processesNaming(const std::string& text) {
    // The text has to sit within one argument, as the arguments in a cmdline are split by NUL
    // bytes. An empty text would match every entry.
    QStringList found;
    // /proc also lists entries that are no process, and a process can end during the walk. Their
    // cmdline does not open or reads as empty, so they drop out without an error.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        // Stream buffer iterators take every byte, blanks and NULs included, so the whole command
        // line is searched and not just its first word.
        const std::string line{std::istreambuf_iterator<char>(in), {}};
        if (line.find(text) != std::string::npos) {
            found << QString::fromStdString(line);
        }
    }
    return found;
}

TEST(RunScript, WithoutADisplayTheHeadlessJobWritesItsFilesAndEnds) {
    // The demo's table from a file of this test's own, so its virtual probe is known by name.
    TempDir dir;
    const std::string table = dir.file("demo-table.cap");
    {
        // The stream lives in a block of its own so that it is closed, and the table complete on
        // disk, before run.sh starts and reads it.
        std::ofstream out(table);
        for (const std::string& line : probesim::demoEdgeFrames()) {
            out << line << "\n";
        }
    }
    const QString out = QString::fromStdString(dir.file("job"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is kept. QT_QPA_PLATFORM goes too, so a platform set for the
    // test run itself cannot stand in for what run.sh does without a display.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("QUONSTREL_BIN"), QString::fromStdString(binFolder()));
    env.insert(QStringLiteral("QUONSTREL_OUT"), out);
    env.insert(QStringLiteral("QUONSTREL_CAPTURE"), QString::fromStdString(table));
    QProcess run;
    // The environment counts only for a process started afterwards, so it has to be set before
    // start().
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(QUONSTREL_SOURCE_DIR "/run.sh"), {});
    // False after 60 seconds, but also when the script could not be started at all. The assertion
    // leaves the test, so no output of a half-done job is judged.
    ASSERT_TRUE(run.waitForFinished(60000)) << "run.sh did not end";
    // Reading drains the channel, so the output is kept here for all the checks that follow.
    const QByteArray printed = run.readAllStandardOutput();
    // An exit code means something only after a normal exit, so this is asked first.
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();

    // What the job should produce is rebuilt in this process from the same lines that went into
    // the table file. The files can then be compared byte for byte, with no stored copies to keep
    // up to date.
    capture::Channels demo{};
    probe::applyConfigBytes(demo, probe::ConfigBytes{209, 193, 161});
    probe::applyValueTable(demo, probe::parseValueTable(probesim::demoEdgeFrames()));
    QByteArray report;
    // The last line gets its newline too, as the written report is compared whole.
    for (const std::string& line : reports::valuesReport(demo)) {
        report += QByteArray::fromStdString(line) + '\n';
    }
    // The report is printed and written; the folder is named last.
    EXPECT_TRUE(printed.contains(report)) << printed.left(400).constData();
    // With the newline as part of the ending, anything printed after the folder fails here.
    EXPECT_TRUE(printed.endsWith(out.toUtf8() + '\n')) << printed.right(200).constData();
    const QDir folder(out);
    EXPECT_EQ(fileBytes(folder.filePath("report.txt")), report);
    EXPECT_EQ(fileBytes(folder.filePath("capture.qcap")),
              QByteArray::fromStdString(capture::captureFileText(demo)));
    EXPECT_EQ(fileBytes(folder.filePath("capture.vcd")),
              QByteArray::fromStdString(reports::captureVcd(demo)));
    EXPECT_EQ(fileBytes(folder.filePath("capture.csv")),
              QByteArray::fromStdString(reports::captureCsv(demo)));
    // An image that is missing or cannot be read loads as null, with a width of 0.
    const QImage diagram(folder.filePath("diagram.png"));
    EXPECT_FALSE(diagram.isNull());
    // One second is 1000000 / 350, about 2857 pixels; 2000 pixels would be only 0.7 s.
    EXPECT_GT(diagram.width(), 2000); // about one second at 350 us per pixel
    // The trace of the exchange stays with the files; the link to the images does not.
    QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    // Strings sort by character code, so the capital Q comes before the lower-case names.
    entries.sort();
    // The whole listing is compared, so one file too many fails as well. QDir::System above makes
    // a link whose target is gone show up too.
    EXPECT_EQ(entries.join(' ').toStdString(),
              "Quonstrel.trc capture.csv capture.qcap capture.vcd diagram.png report.txt");

    // Its virtual probe went with it.
    EXPECT_EQ(processesNaming(table), QStringList());
}

// With a golden capture, the headless job compares its download with it: a virtual probe whose
// edges wander by 2 us matches within 5 us, but for the one edge moved by 50 us.
TEST(RunScript, TheHeadlessJobComparesWithAGoldenCapture) {
    TempDir dir;
    capture::Channels demo{};
    probe::applyConfigBytes(demo, probe::ConfigBytes{209, 193, 161});
    probe::applyValueTable(demo, probe::parseValueTable(probesim::demoEdgeFrames()));
    const QString golden = QString::fromStdString(dir.file("golden.qcap"));
    // The golden capture is the demo without jitter or moved edge, so the differences come from
    // the probe options below.
    ASSERT_TRUE(writeBytes(golden, QByteArray::fromStdString(capture::captureFileText(demo))));
    const QString out = QString::fromStdString(dir.file("job"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("QUONSTREL_BIN"), QString::fromStdString(binFolder()));
    env.insert(QStringLiteral("QUONSTREL_OUT"), out);
    // Edge 21 of channel 1 is its 11th rise, as rises have the odd numbers. With the first at 1000
    // us and one every 10000 us, it is due at 1000 + 10 * 10000 = 101000 us, the time expected in
    // the comparison.
    env.insert(QStringLiteral("QUONSTREL_PROBE_OPTIONS"),
               QStringLiteral("--jitter 2 --seed 3 --shift-edge 1:21:50"));
    env.insert(QStringLiteral("QUONSTREL_GOLDEN"), golden);
    env.insert(QStringLiteral("QUONSTREL_TOLERANCE_US"), QStringLiteral("5"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(QUONSTREL_SOURCE_DIR "/run.sh"), {});
    ASSERT_TRUE(run.waitForFinished(60000)) << "run.sh did not end";
    const QByteArray printed = run.readAllStandardOutput();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    // A difference is what the comparison found, not a failure of the job.
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();

    const QByteArray comparison = fileBytes(QDir(out).filePath("comparison.txt"));
    EXPECT_TRUE(comparison.contains("Resultado: 1 diferencia; la primera, Canal1 a 101000 µs: "
                                    "flanco de subida desplazado"))
        << comparison.constData();
    // An empty comparison would be found in any output; the check of its text above is what gives
    // this one weight.
    EXPECT_TRUE(printed.contains(comparison)) << printed.constData();
    EXPECT_TRUE(printed.contains("(within 5 µs) is in comparison.txt.")) << printed.constData();
}

// QUONSTREL_CAPTURE and QUONSTREL_DECODE show decoding: the virtual probe's NEC frame and UART
// text, each decoded in the headless job's report and decoded.csv.
TEST(RunScript, TheHeadlessJobDecodesWhatItIsAsked) {
    if (!std::filesystem::exists(binFolder() + "/quonstrel-decode")) {
        GTEST_SKIP() << "quonstrel-decode is not built here (no libsigrokdecode-dev)";
    }
    const struct {
        const char* capture;
        // One value can hold several stacks, separated by spaces. The second case asks for two,
        // and its i2c stack finds nothing, which the report has to say.
        const char* stacks;
        const char* reported;
        // The newlines at both ends pin a whole row. Command 0x16 has three ones and five zeros,
        // so in NEC timing it lasts 3 * 2250 + 5 * 1125 = 12375 us, from 45500 to 57875. At 9600
        // baud, eight data bits last about 833 us, from 1104.2 to 1937.6.
        const char* csv;
    } cases[] = {
        {"nec-ir.cap", "ir_nec:ir=3", "  fields            Command: 0x16\n",
         "\nir_nec,fields,45500,57875,Command: 0x16\n"},
        {"uart-hola.cap", "uart:baudrate=9600:rx=1:format=ascii i2c:scl=2:sda=3",
         "\nDecodificado i2c:scl=2:sda=3: nada\n", "\nuart,rx-data,1104.2,1937.6,H\n"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so the files of one cannot satisfy the checks of the next.
        TempDir dir;
        const QString out = QString::fromStdString(dir.file("job"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("QUONSTREL_BIN"), QString::fromStdString(binFolder()));
        env.insert(QStringLiteral("QUONSTREL_OUT"), out);
        env.insert(QStringLiteral("QUONSTREL_CAPTURE"),
                   QStringLiteral(QUONSTREL_SOURCE_DIR "/tools/probe-sim/captures/") + c.capture);
        env.insert(QStringLiteral("QUONSTREL_DECODE"), c.stacks);
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(QUONSTREL_SOURCE_DIR "/run.sh"), {});
        ASSERT_TRUE(run.waitForFinished(60000)) << "run.sh did not end";
        const QByteArray printed = run.readAllStandardOutput();
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
        EXPECT_TRUE(printed.contains(c.reported)) << printed.constData();
        EXPECT_TRUE(fileBytes(QDir(out).filePath("report.txt")).contains(c.reported));
        EXPECT_TRUE(fileBytes(QDir(out).filePath("decoded.csv")).contains(c.csv))
            << fileBytes(QDir(out).filePath("decoded.csv")).constData();
    }
}

// With a rules file, the headless job judges its download: the verdicts printed, in rules.txt
// and as JUnit in rules.xml; a rule that fails is the verdict, not a failure of the job.
TEST(RunScript, TheHeadlessJobJudgesItsCaptureAgainstRules) {
    TempDir dir;
    const QString rules = QString::fromStdString(dir.file("board.toml"));
    // The first rule is meant to fail and the second, which has no name, to pass, so both verdicts
    // are seen in one run.
    ASSERT_TRUE(writeBytes(rules, "[[rule]]\nname = \"periodo\"\nchannel = 1\n"
                                  "measure = \"period\"\nnominal = \"10 ms\"\n"
                                  "tolerance = \"10 us\"\n\n[[rule]]\nchannel = 3\n"
                                  "measure = \"edges\"\nmin = 10\n"));
    const QString out = QString::fromStdString(dir.file("job"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("QUONSTREL_BIN"), QString::fromStdString(binFolder()));
    env.insert(QStringLiteral("QUONSTREL_OUT"), out);
    env.insert(QStringLiteral("QUONSTREL_PROBE_OPTIONS"), QStringLiteral("--shift-edge 1:21:50"));
    env.insert(QStringLiteral("QUONSTREL_RULES"), rules);
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(QUONSTREL_SOURCE_DIR "/run.sh"), {});
    ASSERT_TRUE(run.waitForFinished(60000)) << "run.sh did not end";
    const QByteArray printed = run.readAllStandardOutput();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();

    const QByteArray verdicts = fileBytes(QDir(out).filePath("rules.txt"));
    // 100 rises make 99 periods. The rise moved by 50 us lengthens the period before it to 10050
    // us and shortens the one after it to 9950 us; both are outside 10 ms +- 10 us, hence two
    // violations from one edge.
    EXPECT_TRUE(verdicts.contains("FALLA periodo: 99 instancias, 2 violaciones"))
        << verdicts.constData();
    EXPECT_TRUE(verdicts.contains("Reglas: 1 de 2 cumplidas")) << verdicts.constData();
    EXPECT_TRUE(printed.contains("Reglas: 1 de 2 cumplidas")) << printed.constData();
    EXPECT_TRUE(printed.contains("are in rules.txt, and as JUnit XML in rules.xml."))
        << printed.constData();
    const QByteArray junit = fileBytes(QDir(out).filePath("rules.xml"));
    // The match stops before the tag closes, so further attributes may follow the counts.
    EXPECT_TRUE(junit.contains("<testsuite name=\"capture.qcap\" tests=\"2\" failures=\"1\""))
        << junit.constData();
}

} // namespace
