// The bash completion of quonstrel-cli as a user's shell meets it: bash-completion's own loader
// finds it under the installation's share folder, and Tab on a command line offers the commands,
// the options of the command typed, capture files, scales, alignments and the devices
// `quonstrel-cli ports` lists.
#include "tests/install/installed.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBashCompletion = "/usr/share/bash-completion/bash_completion";

// Loads bash-completion, then the completion of quonstrel-cli as bash-completion does on the
// first Tab (its default loader), prints how it was registered, then completes each command
// line given: bash splits the line into words at spaces and at "=" (COMP_WORDBREAKS), the last
// word is the one being typed. One line of sorted words per command line.
constexpr const char* kCompleteLines = R"(
. "$0" || exit 90
loader=$(complete -p -D) || exit 91
loader=${loader#*-F } loader=${loader%% *}
"$loader" quonstrel-cli
complete -p quonstrel-cli || exit 92
registered=$(complete -p quonstrel-cli) registered=${registered#*-F } function=${registered%% *}
for line in "$@"; do
    COMP_LINE=$line COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *[\ =] ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
    echo
done
)";

// The folder the completions run in, with two capture files' worth of names to choose from.
class Completion : public Installed {
protected:
    void SetUp() override {
        Installed::SetUp();
        if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) {
            return;
        }
        if (!fs::is_regular_file(kBashCompletion) ||
            QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty()) {
            GTEST_SKIP() << "bash and bash-completion (" << kBashCompletion
                         << ") are needed to load the completion (./test.sh installs them)";
        }
        for (const char* name : {"a.qcap", "b.vcd"}) {
            QFile file(text(m_work / name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        fs::create_directory(m_work / "dir");
        // A quonstrel-cli that lists two devices the way the real one lists ports.
        m_standIn = m_dir.path() / "standin/quonstrel-cli";
        fs::create_directory(m_standIn.parent_path());
        QFile standIn(text(m_standIn));
        ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
        standIn.write("#!/bin/sh\n[ \"$1\" = ports ] || exit 2\n"
                      "printf '/dev/ttyUSB0\\tFT232R USB UART\\tFTDI\\t0403:6001\\tA10K\\n'\n"
                      "printf '/dev/ttyACM0\\t\\t\\t\\t\\n'\n");
        standIn.close();
        fs::permissions(m_standIn, fs::perms::owner_all);
    }

    // The words offered for each line, sorted and joined by spaces; the registration first.
    QStringList complete(const QStringList& lines) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only the installation's completions, none of the user's own.
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), text(m_prefix / "share"));
        environment.insert(QStringLiteral("BASH_COMPLETION_USER_DIR"), text(m_dir.path() / "none"));
        const ProgramRun shell =
            run(QStringLiteral("bash"),
                QStringList{QStringLiteral("--norc"), QStringLiteral("--noprofile"),
                            QStringLiteral("-c"), QString::fromUtf8(kCompleteLines),
                            QString::fromLatin1(kBashCompletion)} +
                    lines,
                text(m_work), environment);
        EXPECT_EQ(shell.exitCode, 0) << shell.err.toStdString();
        QStringList out = shell.out.split(QLatin1Char('\n'));
        out.removeLast(); // after the last newline
        return out;
    }

    fs::path m_standIn;
};

TEST_F(Completion, LoadsFromTheInstallationAndCompletesEachPlace) {
    const QString standIn = text(m_standIn);
    struct Case {
        QString line;
        QString offered;
    };
    const std::vector<Case> cases = {
        {"quonstrel-cli ",
         "check compare decoders download get-config ports reset rules-from set-config show "
         "version"},
        {"quonstrel-cli --", "--help --port --reply-limit --timeout"},
        // An option's value is not the command.
        {"quonstrel-cli --timeout 100 s", "set-config show"},
        {"quonstrel-cli --timeout=100 --port /dev/x do", "download"},
        {standIn + " --port /dev/tty", "/dev/ttyACM0 /dev/ttyUSB0"},
        {standIn + " --port=/dev/ttyU", "/dev/ttyUSB0"},
        // Capture files after show; capture files and dumps after compare and --expect; any
        // file for an output.
        {"quonstrel-cli show ", "a.qcap dir"},
        {"quonstrel-cli compare a.qcap ", "a.qcap b.vcd dir"},
        {"quonstrel-cli download --expect ", "a.qcap b.vcd dir"},
        {"quonstrel-cli download --expect=", "a.qcap b.vcd dir"},
        {"quonstrel-cli show a.qcap --vcd ", "a.qcap b.vcd dir"},
        // Each command's own options.
        {"quonstrel-cli download --",
         "--adjust --align --csv --decode --decoded-csv --expect --help --interval --json "
         "--junit --keep-going --map --mark --mark-failures --offset-us --png --repeat --report "
         "--reset --rules --save "
         "--scale --stats --tolerance-us --trim-end --trim-start --vcd"},
        {"quonstrel-cli show a.qcap --vcd out.vcd --st", "--stats"},
        {"quonstrel-cli compare a.qcap a.qcap --t", "--tolerance-us --trim-end --trim-start"},
        {"quonstrel-cli version -", "--help --json"},
        {"quonstrel-cli reset -", "--help"},
        // Values to choose from, and figures to type.
        {"quonstrel-cli show a.qcap --scale 1", "1 10 11 12 13 14 15 16"},
        {"quonstrel-cli compare --align ", "best channel first none"},
        {"quonstrel-cli compare --align channel ", "1 2 3"},
        // "channel 2" is the alignment's, so the reference comes next.
        {"quonstrel-cli compare --align channel 2 ", "a.qcap b.vcd dir"},
        {"quonstrel-cli set-config 1 ", ""},
        {"quonstrel-cli download --trim-start ", ""},
        // A mark is typed, and compare takes none.
        {"quonstrel-cli show a.qcap --mark ", ""},
        {"quonstrel-cli compare a.qcap --ma", "--map --mark-failures"},
    };
    QStringList lines;
    for (const Case& c : cases) {
        lines.append(c.line);
    }
    const QStringList offered = complete(lines);
    ASSERT_EQ(offered.size(), cases.size() + 1) << offered.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(offered.front(), QStringLiteral("complete -F _quonstrel_cli quonstrel-cli"));
    for (std::size_t n = 0; n < cases.size(); ++n) {
        EXPECT_EQ(offered[static_cast<qsizetype>(n) + 1].toStdString(),
                  cases[n].offered.toStdString())
            << "for \"" << cases[n].line.toStdString() << "\"";
    }
}

// The devices come from the program being completed, the installed one here.
TEST_F(Completion, OffersThePortsTheProgramLists) {
    const ProgramRun ports = run(program("quonstrel-cli"), {QStringLiteral("ports")}, text(m_work));
    ASSERT_EQ(ports.exitCode, 0) << ports.err.toStdString();
    QStringList devices;
    for (const QString& line : ports.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        devices.append(line.section(QLatin1Char('\t'), 0, 0));
    }
    devices.sort();
    // With no port at all, any path: a pseudo-terminal or a link is typed in.
    const QString expected =
        devices.isEmpty() ? QStringLiteral("a.qcap b.vcd dir") : devices.join(QLatin1Char(' '));
    const QStringList offered = complete({program("quonstrel-cli") + QStringLiteral(" --port ")});
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[1], expected);
}

// An option quonstrel-cli's help names that the completion does not know would never be
// offered: every one is, after some command or before it.
TEST_F(Completion, KnowsEveryOptionTheHelpNames) {
    const ProgramRun help = run(program("quonstrel-cli"), {QStringLiteral("--help")}, text(m_work));
    ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
    std::set<QString> named;
    QRegularExpressionMatchIterator option =
        QRegularExpression(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*")).globalMatch(help.out);
    while (option.hasNext()) {
        named.insert(option.next().captured());
    }
    ASSERT_FALSE(named.empty());

    const QStringList offered =
        complete({"quonstrel-cli --", "quonstrel-cli version --", "quonstrel-cli reset --",
                  "quonstrel-cli get-config --", "quonstrel-cli set-config 1 2 3 --",
                  "quonstrel-cli download --", "quonstrel-cli show a.qcap --",
                  "quonstrel-cli compare a.qcap --", "quonstrel-cli ports --",
                  "quonstrel-cli check a.toml --", "quonstrel-cli rules-from a.qcap --"});
    std::set<QString> known;
    for (const QString& line : offered.mid(1)) {
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            known.insert(word);
        }
    }
    for (const QString& name : named) {
        EXPECT_TRUE(known.contains(name)) << name.toStdString() << " is not completed";
    }
}

} // namespace
