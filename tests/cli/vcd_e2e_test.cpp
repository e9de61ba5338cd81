// A simulation's or another analyzer's Value Change Dump as the reference of compare: dumps
// written by Icarus Verilog, GHDL, sigrok-cli and this program's own --vcd, each against the
// capture of the same waveform (alike) and of the waveform with one edge moved (one
// difference).
#include "capture/capture_file.h"
#include "tests/capture/capture_builder.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The waveform the testbenches drive: after a reset pulse from 100 to 200 us that the probe,
// triggered at 1 ms, never sees, sig and leds[2] rise at 1 ms and every 10 ms after, 20 times,
// each high for 5 ms.
constexpr const char* kVerilog = R"(`timescale 1us / 1ns
module tb;
  reg sig = 0;
  reg [3:0] leds = 4'b0000;
  integer k;
  initial begin
    $dumpfile("sim.vcd");
    $dumpvars(0, tb);
    #100 sig = 1;
    #100 sig = 0;
    #800;
    for (k = 0; k < 20; k = k + 1) begin
      sig = 1; leds[2] = 1;
      #5000 sig = 0; leds[2] = 0;
      #5000;
    end
    $finish;
  end
endmodule
)";

constexpr const char* kVhdl = R"(library ieee;
use ieee.std_logic_1164.all;
entity tb is
end tb;
architecture sim of tb is
  signal sig : std_logic := '0';
  signal leds : std_logic_vector(3 downto 0) := "0000";
begin
  process
  begin
    wait for 100 us; sig <= '1';
    wait for 100 us; sig <= '0';
    wait for 800 us;
    for k in 0 to 19 loop
      sig <= '1'; leds(2) <= '1';
      wait for 5000 us;
      sig <= '0'; leds(2) <= '0';
      wait for 5000 us;
    end loop;
    wait;
  end process;
end sim;
)";

// The probe's capture of that waveform on channels 1 and 2, channel 1's sixth rise late by
// lateUs.
capture::Channels probeCapture(std::int64_t lateUs = 0) {
    capture_test::Rows rows;
    for (std::int64_t k = 0; k < 20; ++k) {
        rows.push_back(capture_test::row(1000 + 10000 * k, 6000 + 10000 * k));
    }
    capture::Channels channels{capture_test::channel(true, false, rows),
                               capture_test::channel(true, false, rows), capture::ChannelRecord{}};
    channels[0].edges[5] = capture_test::row(51000 + lateUs, 56000);
    return channels;
}

class VcdReference : public CliEndToEnd {
protected:
    void SetUp() override {
        CliEndToEnd::SetUp();
        m_alike = write("alike.qcap", capture::captureFileText(probeCapture()));
        m_late = write("late.qcap", capture::captureFileText(probeCapture(50)));
    }

    QString write(const char* name, const std::string& text) const {
        QString path = file(name);
        EXPECT_TRUE(writeBytes(path, QByteArray::fromStdString(text)));
        return path;
    }

    // The dump is the waveform of the alike capture, and one difference from the late one: the
    // sixth rise, the reference's edge referenceEdge (a reset pulse counts two more).
    void expectAlikeThenOneDifference(const QString& dump, const QStringList& map,
                                      int referenceEdge = 11) const {
        const CliRun alike = cliWithoutProbe(QStringList{"compare", dump, m_alike} + map);
        EXPECT_EQ(alike.exitCode, 0) << alike.out.constData() << alike.err.constData();
        EXPECT_TRUE(alike.out.contains("Resultado: ninguna diferencia")) << alike.out.constData();
        const CliRun late = cliWithoutProbe(
            QStringList{"compare", dump, m_late, "--tolerance-us", "5", "--csv", file("late.csv")} +
            map);
        EXPECT_EQ(late.exitCode, 1) << late.out.constData() << late.err.constData();
        const QByteArray csv = fileBytes(file("late.csv"));
        EXPECT_EQ(csv.count('\n'), 2) << csv.constData();
        const QString line =
            QStringLiteral("\n1,%1,11,51000,51050,50,flanco de subida desplazado\n")
                .arg(referenceEdge);
        EXPECT_TRUE(csv.contains(line.toUtf8())) << csv.constData();
    }

    QString m_alike;
    QString m_late;
};

TEST_F(VcdReference, IcarusVerilogsDumpWithItsResetPhase) {
    if (!have("iverilog") || !have("vvp")) {
        GTEST_SKIP() << "Icarus Verilog (iverilog, vvp) is not installed";
    }
    write("tb.v", kVerilog);
    ASSERT_TRUE(run("iverilog", {"-o", "tb.vvp", "tb.v"}));
    ASSERT_TRUE(run("vvp", {"-n", "tb.vvp"}));
    const QStringList map{"--map", "1=sig", "--map=2=tb.leds[2]"};
    expectAlikeThenOneDifference(file("sim.vcd"), map, 13);
    // The reset pulse is no difference, and the report says what was left out and why.
    const CliRun alike = cliWithoutProbe(QStringList{"compare", file("sim.vcd"), m_alike} + map);
    EXPECT_TRUE(alike.out.contains("Señales de la referencia: Canal1 = tb.sig, Canal2 = "
                                   "tb.leds[2], Canal3 = ninguna\n"))
        << alike.out.constData();
    EXPECT_TRUE(alike.out.contains("Canal1: 42 flancos en la referencia, 40 en la actual, 40 "
                                   "comparados, ninguna diferencia, 2 fuera del tramo registrado"))
        << alike.out.constData();

    // Without a map, the signals to choose from.
    const CliRun unmapped = cliWithoutProbe({"compare", file("sim.vcd"), m_alike});
    EXPECT_EQ(unmapped.exitCode, 2);
    EXPECT_TRUE(unmapped.err.contains("sus señales de 1 bit son: tb.leds[3], tb.leds[2], "
                                      "tb.leds[1], tb.leds[0], tb.sig, tb.k[31]"))
        << unmapped.err.constData();
    EXPECT_TRUE(unmapped.out.isEmpty());
}

TEST_F(VcdReference, GhdlsDump) {
    if (!have("ghdl")) {
        GTEST_SKIP() << "GHDL is not installed";
    }
    write("tb.vhd", kVhdl);
    const QString work = "--workdir=" + QString::fromStdString(m_dir.path().string());
    ASSERT_TRUE(run("ghdl", {"-a", work, "tb.vhd"}));
    ASSERT_TRUE(run("ghdl", {"-e", work, "tb"}));
    ASSERT_TRUE(run("ghdl", {"-r", work, "tb", "--vcd=ghdl.vcd", "--stop-time=250ms"}));
    expectAlikeThenOneDifference(file("ghdl.vcd"), {"--map", "1=tb.sig", "--map", "2=leds[2]"}, 13);
}

// This program's own dump needs no map, and sigrok-cli's rewrite of it reads the same.
TEST_F(VcdReference, OurOwnDumpAndSigrokCliRewritingIt) {
    const CliRun exported = cliWithoutProbe({"show", m_alike, "--vcd", file("own.vcd")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.constData();
    expectAlikeThenOneDifference(file("own.vcd"), {});
    if (!have("sigrok-cli")) {
        GTEST_SKIP() << "sigrok-cli is not installed";
    }
    ASSERT_TRUE(run("sigrok-cli", {"-I", "vcd", "-i", "own.vcd", "-O", "vcd", "-o", "sigrok.vcd"}));
    expectAlikeThenOneDifference(file("sigrok.vcd"), {});
}

// A malformed dump is refused with its line and writes nothing.
TEST_F(VcdReference, AMalformedDumpNamesItsLine) {
    const QString dump = write("bad.vcd", "$timescale 1us $end\n$var wire 1 ! Canal1 $end\n"
                                          "$enddefinitions $end\n#10\n1!\n#5\n0!\n");
    const CliRun bad = cliWithoutProbe({"compare", dump, m_alike, "--report", file("r.txt")});
    EXPECT_EQ(bad.exitCode, 3);
    EXPECT_TRUE(bad.err.contains("bad.vcd: línea 6: el tiempo 5 es anterior"))
        << bad.err.constData();
    EXPECT_FALSE(QFile::exists(file("r.txt")));
}

// Lining the captures up on a channel that has no edge in either lines nothing up.
TEST_F(VcdReference, AnAlignmentOnAChannelWithoutEdgesIsWrongUsage) {
    const CliRun none = cliWithoutProbe(
        {"compare", m_alike, m_late, "--align", "channel", "3", "--report", file("r.txt")});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.err.contains("No se puede alinear por el primer flanco de Canal3: no hay "
                                  "flancos de Canal3 en"))
        << none.err.constData();
    EXPECT_FALSE(QFile::exists(file("r.txt")));
    // A channel with edges in one of them still aligns, as before.
    EXPECT_EQ(cliWithoutProbe({"compare", m_alike, m_late, "--align", "channel", "2"}).exitCode, 1);
}

// A dump can be the current capture as well: compared, and nothing else made of it.
TEST_F(VcdReference, ADumpAsTheCurrentCapture) {
    ASSERT_EQ(cliWithoutProbe({"show", m_late, "--vcd", file("late.vcd")}).exitCode, 0);
    const CliRun late = cliWithoutProbe(
        {"compare", m_alike, file("late.vcd"), "--tolerance-us", "5", "--csv", file("d.csv")});
    EXPECT_EQ(late.exitCode, 1) << late.err.constData();
    EXPECT_TRUE(late.out.contains("\nSeñales de la actual: Canal1 = Sonda.Canal1, Canal2 = "
                                  "Sonda.Canal2, Canal3 = ninguna\n"))
        << late.out.constData();
    EXPECT_EQ(fileBytes(file("d.csv")),
              "Canal,FlancoRef,FlancoActual,RefUs,ActualUs,DeltaUs,Diferencia\n"
              "1,11,11,51000,51050,50,flanco de subida desplazado\n");
    const CliRun png =
        cliWithoutProbe({"compare", m_alike, file("late.vcd"), "--png", file("x.png")});
    EXPECT_EQ(png.exitCode, 2);
    EXPECT_TRUE(png.err.contains("con una CAPTURA VCD compare solo escribe la comparación"))
        << png.err.constData();
    EXPECT_FALSE(QFile::exists(file("x.png")));
}

} // namespace
