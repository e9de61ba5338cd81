// A probe that floods: its table reply never ends and never pauses.
#include "tests/cli/cli_fixture.h"
#include "tests/support/bin_folder.h"
#include "tests/support/peak_memory.h"
#include "tests/support/virtual_probe_process.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kOverflow =
    "quonstrel-cli: Respuesta a \"X\" no válida: pasa de 65536 caracteres "
    "sin la marca de fin \"^\"; se dejó de leer\n";

// Far above what any download holds, far below what a reply read without a bound reaches in
// the time the line allows it (hundreds of megabytes a second on a pseudo-terminal).
constexpr long kFloodAllowanceKb = 64 * 1024;

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The peak memory of quonstrel-cli for a full, legitimate table beside the same download from a
// flooding probe: the flood ends at the reply's bound, exit 3, nothing written, and the memory
// it took stays within a small allowance over the legitimate one.
TEST_F(CliEndToEnd, AFloodingProbeIsCutOffAtTheReplysBoundWithFlatMemory) {
    const std::string cli = binFolder() + "/quonstrel-cli";
    VirtualProbeProcess full({"--capture", "full"});
    ASSERT_FALSE(full.device().empty());
    const MeasuredRun legitimate =
        runMeasured(cli, {"--port", full.device(), "download", "--report", m_dir.file("full")},
                    m_work.path().string());
    ASSERT_EQ(legitimate.exitCode, 0) << legitimate.err;
    ASSERT_GT(legitimate.peakKb, 0);

    for (const char* fault : {"flood", "flood-empty"}) {
        SCOPED_TRACE(fault);
        VirtualProbeProcess flood({"--fault", fault});
        ASSERT_FALSE(flood.device().empty());
        // The whole bound in time is left at its full minute: only the bound on size ends it.
        const MeasuredRun run =
            runMeasured(cli, {"--port", flood.device(), "download", "--report", m_dir.file(fault)},
                        m_work.path().string());
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(run.err, kOverflow);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(QFile::exists(file(fault)));
        EXPECT_LT(run.peakKb, legitimate.peakKb + kFloodAllowanceKb)
            << "legitimate download: " << legitimate.peakKb << " kB";

        // The trace keeps the command and the start of its reply, and says how much was left.
        const QByteArray trace = fileBytes(work() + "/Quonstrel.trc");
        EXPECT_TRUE(trace.contains("Transmit: X\r\nReceive: {")) << trace.left(300).constData();
        EXPECT_TRUE(trace.endsWith(" caracteres recibidos sin guardar]\r\n"))
            << trace.right(300).constData();
    }
}

} // namespace
