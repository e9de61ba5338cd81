/*
 * Checks that cli::filesClash finds when a command's outputs would land on its inputs or on each
 * other. It takes both as pairs of a label and a path, and returns the refusal message, or an
 * empty string when nothing clashes. The fixture gives one capture file several names, so
 * comparing path strings alone would not pass.
 */
#include "cli/command_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A capture file and every other name it goes by.
class CommandFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(m_dir.file("cap.qcap")) << "capture";
        // The target is relative to the link's own folder, not to the working folder of the test.
        fs::create_symlink("cap.qcap", m_dir.path() / "link.qcap");
        fs::create_hard_link(m_dir.path() / "cap.qcap", m_dir.path() / "hard.qcap");
        // Paths through sub/.. resolve on disk only while sub exists.
        fs::create_directory(m_dir.path() / "sub");
    }

    std::string path(const std::string& name) const { return m_dir.file(name); }

    TempDir m_dir;
};

TEST_F(CommandFiles, AnOutputThatIsAnInputByAnyNameIsRefused) {
    const std::vector<cli::NamedFile> inputs{{"el fichero de captura", path("cap.qcap")}};
    const std::string outputs[] = {
        path("cap.qcap"),  path("./cap.qcap"), path("sub/../cap.qcap"),
        path("link.qcap"), path("hard.qcap"),  path("sub/../link.qcap"),
    };
    for (const std::string& output : outputs) {
        for (const char* option : {"--report", "--png", "--csv", "--vcd", "--save"}) {
            // The harmless r.txt comes first, so the check has to go on to the second output and
            // name that one's option.
            EXPECT_EQ(cli::filesClash(inputs, {{"--report", "r.txt"}, {option, output}}),
                      std::string(option) + " nombra el fichero de captura que se lee ('" + output +
                          "'): escribirlo lo destruiría")
                << output;
        }
    }
    // The input named through a link is found too.
    EXPECT_NE(cli::filesClash({{"el fichero de captura", path("link.qcap")}},
                              {{"--save", path("cap.qcap")}}),
              "");
}

TEST_F(CommandFiles, OutputsApartFromEachOtherAndTheInputsPass) {
    const std::vector<cli::NamedFile> inputs{{"el fichero de captura", path("cap.qcap")},
                                             {"la captura de referencia", path("other.qcap")}};
    // None of these paths exists yet, and sub/cap.qcap shares only its last part with the input.
    EXPECT_EQ(cli::filesClash(inputs, {{"--report", "-"},
                                       {"--save", path("new.qcap")},
                                       {"--csv", path("sub/cap.qcap")}}),
              "");
    EXPECT_EQ(cli::filesClash({}, {}), "");
    // Standard output is no file of the command's.
    EXPECT_EQ(cli::filesClash({{"el fichero de captura", "-"}}, {{"--report", "-"}}), "");
}

TEST_F(CommandFiles, TwoOutputsOnOneFileOrOnStandardOutputAreRefused) {
    // Nothing has created r, so the two spellings must match without a file on disk; the message
    // quotes the second one.
    EXPECT_EQ(cli::filesClash({}, {{"--report", path("r")}, {"--png", path("./r")}}),
              "--report y --png nombran el mismo fichero '" + path("./r") + "'");
    EXPECT_EQ(cli::filesClash({}, {{"--csv", path("cap.qcap")}, {"--vcd", path("hard.qcap")}}),
              "--csv y --vcd nombran el mismo fichero '" + path("hard.qcap") + "'");
    EXPECT_EQ(cli::filesClash({}, {{"--report", "-"}, {"--stats", "-"}}),
              "solo una salida puede ir a la salida estándar (-, o --stats)");
}

} // namespace
