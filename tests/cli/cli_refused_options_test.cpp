// The command lines the tool refuses, each with what its message says, and the decoders' stacks.
#include "cli/cli_options.h"
#include "tests/cli/cli_options_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cli_options_test;

// A row is an aggregate filled by position, so the order of these fields is the order of the
// values in the braces below. Both tests of this file keep their tables in it, and a new field
// belongs at the end, where the existing rows leave it at its default.
struct RefusedCase {
    // One element for each word the shell would hand over, without the program's name. A value may
    // therefore hold a space, as "5 " does, and "--port=" is a single word with nothing after the
    // sign. The list may also be empty: that is the row for a command line with no order at all.
    std::vector<std::string> arguments;
    // Compared exactly. The rows use Help, for a command line that asks for the help, and Usage,
    // for one that is refused. A row expecting Run can't pass in the first test, which wants a
    // message for whatever is not Help.
    Outcome outcome;
    // Searched for as a plain, case-sensitive substring, accents and quotes included. Quoting the
    // offending value, as in "'256'", proves that the message names that word and not merely that
    // something was refused.
    std::string errorPart; // a part of the message that says what was wrong
};

// Calls the parser directly, so no process is started and no port or file has to exist. The rows
// are independent of one another and may be put in any order; what matters is the order of the
// words within a row, since some refusals depend on which mistake is met first or on an option
// standing before or after the command.
TEST(CliOptions, CommandLinesThatDoNotRun) {
    // Limits are tried one step outside: 256 for a configuration byte, 10001 where the message
    // allows 1 to 10000, 2147484 where it allows up to 2147483. File names are compared as paths,
    // not as text: with "--report {n}" and "--png a{n}/../{n}", round 1 gives "1" and "a1/../1",
    // which are the same file, and the message quotes the second with its number already filled
    // in. In the same way "dir/../r" and "./r" clash. Help wins over a valid command around it, as
    // in "version --help".
    const std::vector<RefusedCase> cases{
        {{"--help"}, Outcome::Help, ""},
        {{"-h"}, Outcome::Help, ""},
        {{"--port", "x", "download", "--report", "r", "--help"}, Outcome::Help, ""},
        {{"set-config", "--help"}, Outcome::Help, ""},
        {{"version", "--help"}, Outcome::Help, ""},
        {{}, Outcome::Usage, "ninguna orden"},
        {{"--port", "/dev/x"}, Outcome::Usage, "ninguna orden"},
        {{"connect"}, Outcome::Usage, "'connect'"},
        {{"--baud", "9600", "version"}, Outcome::Usage, "--baud"},
        {{"--port"}, Outcome::Usage, "--port necesita un valor"},
        {{"--port=", "version"}, Outcome::Usage, "--port necesita un valor"},
        {{"--port", "a", "--port", "b", "version"}, Outcome::Usage, "dos veces"},
        {{"--timeout", "0", "version"}, Outcome::Usage, "'0'"},
        {{"--timeout", "-5", "version"}, Outcome::Usage, "'-5'"},
        {{"--timeout", "5s", "version"}, Outcome::Usage, "'5s'"},
        {{"--timeout", "99999999999", "version"}, Outcome::Usage, "--timeout"},
        {{"--reply-limit", "0", "version"},
         Outcome::Usage,
         "--reply-limit necesita un número entero"},
        {{"--reply-limit=1", "--reply-limit=2", "version"}, Outcome::Usage, "dos veces"},
        {{"version", "extra"}, Outcome::Usage, "no admite argumentos"},
        {{"reset", "--port", "x"}, Outcome::Usage, "no admite argumentos"},
        {{"ports", "/dev/ttyS0"}, Outcome::Usage, "ports no admite argumentos"},
        {{"set-config", "1", "2"}, Outcome::Usage, "tres"},
        {{"set-config", "1", "2", "3", "4"}, Outcome::Usage, "tres"},
        {{"set-config", "1", "256", "3"}, Outcome::Usage, "'256'"},
        {{"set-config", "1", "-1", "3"}, Outcome::Usage, "'-1'"},
        {{"set-config", "1", "0x10", "3"}, Outcome::Usage, "'0x10'"},
        {{"download", "extra"}, Outcome::Usage, "'extra'"},
        {{"download", "--report"}, Outcome::Usage, "--report necesita un valor"},
        {{"download", "--report", "a", "--report", "b"}, Outcome::Usage, "dos veces"},
        {{"download", "--scale", "17", "--png", "p"}, Outcome::Usage, "'17'"},
        {{"download", "--scale", "nine"}, Outcome::Usage, "'nine'"},
        {{"download", "--report", "-", "--png", "-"}, Outcome::Usage, "salida estándar"},
        {{"download", "--report", "r", "--png", "r"},
         Outcome::Usage,
         "--report y --png nombran el mismo fichero 'r'"},
        {{"download", "--report", "dir/../r", "--png", "./r"}, Outcome::Usage, "mismo fichero"},
        {{"show", "c.qcap", "--csv", "./c.qcap"}, Outcome::Usage, "fichero de captura que se lee"},
        {{"download", "--adjust=yes"}, Outcome::Usage, "no admite valor"},
        {{"download", "--stats=yes"}, Outcome::Usage, "--stats no admite valor"},
        {{"download", "--stats", "--stats"}, Outcome::Usage, "dos veces"},
        {{"download", "--stats", "--report", "-"}, Outcome::Usage, "salida estándar"},
        {{"download", "--png", "-", "--stats"}, Outcome::Usage, "salida estándar"},
        {{"download", "--adjust", "--adjust"}, Outcome::Usage, "dos veces"},
        {{"download", "--trim-start"}, Outcome::Usage, "--trim-start necesita un valor"},
        {{"download", "--trim-end", "1", "--trim-end", "2"}, Outcome::Usage, "dos veces"},
        // The messages of "Editar Datos"; the start entry is read first.
        {{"download", "--trim-start", "abc", "--trim-end", "x"},
         Outcome::Usage,
         "'abc' is not a valid integer value"},
        {{"download", "--trim-end", "1.5"}, Outcome::Usage, "'1.5' is not a valid integer value"},
        {{"download", "--trim-start", "5 "}, Outcome::Usage, "'5 ' is not a valid integer value"},
        {{"download", "--trim-start", "2147484"},
         Outcome::Usage,
         "Eliminar mS al inicio: '2147484' está fuera del rango admitido, de -2147483 a 2147483 "
         "mS."},
        {{"download", "--trim-end", "-2147484"},
         Outcome::Usage,
         "Eliminar mS al final: '-2147484' está fuera del rango admitido"},
        {{"download", "--zoom", "2"}, Outcome::Usage, "--zoom"},
        {{"show"}, Outcome::Usage, "fichero de captura"},
        {{"show", "--csv", "c.csv"}, Outcome::Usage, "fichero de captura"},
        {{"show", "a.cap", "b.cap"}, Outcome::Usage, "'b.cap'"},
        {{"download", "--csv"}, Outcome::Usage, "--csv necesita un valor"},
        {{"download", "--save", "a", "--save", "b"}, Outcome::Usage, "dos veces"},
        {{"download", "--vcd", "-", "--report", "-"}, Outcome::Usage, "salida estándar"},
        {{"download", "--repeat", "0"}, Outcome::Usage, "--repeat necesita un número de rondas"},
        {{"download", "--repeat", "10001"}, Outcome::Usage, "de 1 a 10000, no '10001'"},
        {{"download", "--repeat", "2", "--repeat", "3"}, Outcome::Usage, "dos veces"},
        {{"download", "--repeat", "2", "--interval", "-1"}, Outcome::Usage, "'-1'"},
        {{"download", "--repeat", "2", "--interval", "86400001"}, Outcome::Usage, "'86400001'"},
        {{"download", "--repeat", "2", "--reset=yes"}, Outcome::Usage, "no admite valor"},
        {{"download", "--repeat", "2", "--keep-going", "--keep-going"},
         Outcome::Usage,
         "dos veces"},
        {{"download", "--interval", "100"}, Outcome::Usage, "solo valen con --repeat"},
        {{"download", "--reset"}, Outcome::Usage, "solo valen con --repeat"},
        {{"download", "--keep-going", "--save", "a"}, Outcome::Usage, "solo valen con --repeat"},
        {{"show", "c.qcap", "--repeat", "2"}, Outcome::Usage, "opción desconocida --repeat"},
        {{"compare", "g.qcap", "--reset"}, Outcome::Usage, "opción desconocida --reset"},
        // Rounds would write over each other.
        {{"download", "--repeat", "2", "--save", "run-{n}.qcap", "--vcd", "run.vcd"},
         Outcome::Usage,
         "--vcd 'run.vcd' no lleva {n}: con --repeat 2 cada ronda escribiría sobre el fichero de "
         "la anterior"},
        {{"download", "--repeat", "3", "--report", "{n}", "--png", "a{n}/../{n}"},
         Outcome::Usage,
         "--report y --png nombran el mismo fichero 'a1/../1'"},
        // Every round's names are checked: round 11 of --save is round 1 of --csv.
        {{"download", "--repeat", "11", "--save", "x{n}", "--csv", "x1{n}"},
         Outcome::Usage,
         "--csv y --save nombran el mismo fichero 'x11'"},
        {{"download", "--repeat", "3", "--save", "golden-{n}.qcap", "--expect", "golden-3.qcap"},
         Outcome::Usage,
         "--save nombra la referencia que se lee ('golden-3.qcap')"},
        {{"show", "a.qcap", "--save", "-", "--csv", "-"}, Outcome::Usage, "salida estándar"},
        {{"show", "a.qcap", "--stats", "--csv", "-"}, Outcome::Usage, "salida estándar"},
        {{"compare"}, Outcome::Usage, "compare necesita el fichero de captura de referencia"},
        {{"compare", "--tolerance-us", "1"}, Outcome::Usage, "de referencia"},
        {{"compare", "a.qcap", "b.qcap", "c.qcap"},
         Outcome::Usage,
         "argumento inesperado 'c.qcap'"},
        {{"compare", "a.qcap", "--help"}, Outcome::Help, ""},
        {{"compare", "a.qcap", "--tolerance-us", "-1"},
         Outcome::Usage,
         "--tolerance-us necesita microsegundos, 0 o más, con un decimal como mucho, no '-1'"},
        {{"compare", "a.qcap", "--tolerance-us", "0.25"}, Outcome::Usage, "no '0.25'"},
        {{"compare", "a.qcap", "--tolerance-us", "20us"}, Outcome::Usage, "no '20us'"},
        {{"compare", "a.qcap", "--tolerance-us"},
         Outcome::Usage,
         "--tolerance-us necesita un valor"},
        {{"compare", "a.qcap", "--align", "last"},
         Outcome::Usage,
         "--align necesita best, none, first o channel N, no 'last'"},
        {{"compare", "a.qcap", "--align", "channel"},
         Outcome::Usage,
         "--align channel necesita el número del canal, 1, 2 o 3"},
        {{"compare", "a.qcap", "--align", "channel", "4"}, Outcome::Usage, "1, 2 o 3, no '4'"},
        {{"compare", "a.qcap", "--align", "channel", "b.qcap"}, Outcome::Usage, "no 'b.qcap'"},
        {{"compare", "a.qcap", "--align", "none", "--align", "first"}, Outcome::Usage, "dos veces"},
        {{"compare", "a.qcap", "--offset-us", "1.25"},
         Outcome::Usage,
         "--offset-us necesita microsegundos con un decimal como mucho, no '1.25'"},
        {{"compare", "a.qcap", "--offset-us", "3", "--align", "none"},
         Outcome::Usage,
         "--offset-us y --align no valen juntos"},
        {{"compare", "a.qcap", "--align", "first", "--offset-us=3"},
         Outcome::Usage,
         "--offset-us y --align no valen juntos"},
        {{"show", "a.qcap", "--offset-us", "1"}, Outcome::Usage, "opción desconocida"},
        {{"compare", "a.vcd", "--map", "4=x"},
         Outcome::Usage,
         "--map necesita CANAL=NOMBRE, con CANAL 1, 2 o 3, no '4=x'"},
        {{"compare", "a.vcd", "--map", "1="}, Outcome::Usage, "no '1='"},
        {{"compare", "a.vcd", "--map", "sig"}, Outcome::Usage, "no 'sig'"},
        {{"compare", "a.vcd", "--map", "1=a", "--map", "1=b"},
         Outcome::Usage,
         "--map da dos veces el canal 1"},
        {{"download", "--map", "1=a"}, Outcome::Usage, "solo valen con --expect"},
        {{"show", "a.qcap", "--map", "1=a"}, Outcome::Usage, "opción desconocida"},
        {{"download", "--offset-us", "1"}, Outcome::Usage, "solo valen con --expect"},
        // Only a repeatable option may be given again.
        {{"compare", "a.qcap", "--offset-us", "1", "--offset-us", "2"},
         Outcome::Usage,
         "--offset-us aparece dos veces"},
        {{"compare", "a.qcap", "--tolerance-us", "1", "--tolerance-us=1"},
         Outcome::Usage,
         "--tolerance-us aparece dos veces"},
        {{"compare", "a.qcap", "--expect", "b.qcap"},
         Outcome::Usage,
         "opción desconocida --expect"},
        {{"show", "a.qcap", "--tolerance-us", "1"}, Outcome::Usage, "opción desconocida"},
        {{"download", "--tolerance-us", "1"}, Outcome::Usage, "solo valen con --expect"},
        {{"download", "--align", "none"}, Outcome::Usage, "solo valen con --expect"},
        {{"download", "--expect"}, Outcome::Usage, "--expect necesita un valor"},
        {{"download", "golden.qcap"}, Outcome::Usage, "'golden.qcap'"},
        // No output may be an input, the reference included, by any name.
        {{"compare", "a.qcap", "b.qcap", "--report", "./a.qcap"},
         Outcome::Usage,
         "--report nombra la referencia que se lee"},
        {{"compare", "a.qcap", "b.qcap", "--csv", "b.qcap"},
         Outcome::Usage,
         "--csv nombra el fichero de captura que se lee"},
        {{"compare", "a.qcap", "--save", "dir/../a.qcap"}, Outcome::Usage, "la referencia"},
        {{"download", "--expect", "a.qcap", "--save", "a.qcap"}, Outcome::Usage, "la referencia"},
        {{"compare", "a.qcap", "--report", "r", "--csv", "r"}, Outcome::Usage, "mismo fichero"},
        {{"compare", "a.qcap", "--report", "-", "--csv", "-"}, Outcome::Usage, "salida estándar"},
        {{"compare", "a.qcap", "--report", "-", "--stats"}, Outcome::Usage, "salida estándar"},
        // Standard output is the JSON document, and --json is for the commands that print.
        {{"show", "a.qcap", "--json", "--csv", "-"}, Outcome::Usage, "--csv no puede ser -"},
        {{"compare", "a.qcap", "--report=-", "--json"}, Outcome::Usage, "--report no puede ser -"},
        {{"download", "--repeat", "2", "--json", "--vcd", "-"},
         Outcome::Usage,
         "--vcd no puede ser -"},
        {{"download", "--json", "--json"}, Outcome::Usage, "--json aparece dos veces"},
        {{"version", "--json=yes"}, Outcome::Usage, "--json no admite valor"},
        {{"version", "--json=Pretty"}, Outcome::Usage, "salvo pretty (--json=pretty)"},
        {{"show", "a.qcap", "--json", "--json=pretty"}, Outcome::Usage, "--json aparece dos veces"},
        {{"reset", "--json"}, Outcome::Usage, "--json no vale con reset"},
        {{"set-config", "1", "2", "3", "--json"}, Outcome::Usage, "--json no vale con set-config"},
        {{"--json", "version"}, Outcome::Usage, "--json va detrás de la orden"},
        {{"version", "--json", "extra"}, Outcome::Usage, "version no admite argumentos"},
        {{"ports", "--json", "--help"}, Outcome::Help, ""},
    };
    // The checks in the loop are EXPECT and not ASSERT, so a row that fails doesn't hide the rows
    // after it: one run lists every command line whose answer has changed.
    for (const RefusedCase& c : cases) {
        // Rebuilt for each row, so the trace holds the words of this command line and none of an
        // earlier one.
        std::string joined;
        // A row without arguments doesn't enter this loop and leaves the text blank, so a failure
        // with a blank trace belongs to the command line with no order.
        for (const std::string& a : c.arguments) {
            // A space follows each word, the last one too. A value with a space of its own shows
            // as two: the row for '5 ' reads "download --trim-start 5" and then both spaces.
            joined += a + ' ';
        }
        // Every row fails at the same source lines, so without this trace a failure wouldn't say
        // which command line it came from. It holds until the end of this turn of the loop, and
        // has to stand before the checks to cover them.
        SCOPED_TRACE(joined);
        // Parsed once and kept, so the three checks below judge the same answer: its outcome, the
        // text of its message, and whether there is a message.
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        // Tells a request for help from a mistake, which the message alone can't do for a caller
        // that has to choose what to print.
        EXPECT_EQ(parsed.outcome, c.outcome);
        // Only a part is looked for, so the rest of a message can be reworded without touching the
        // table. The whole message is printed on failure, since npos by itself would say nothing
        // about what the parser answered.
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
        // Holds in both directions: a request for help must carry no message, and a refusal must
        // carry one. A refusal with an empty message would leave the user without a reason, and a
        // message beside Help would report a mistake where there was none.
        EXPECT_EQ(parsed.error.empty(), c.outcome == Outcome::Help) << parsed.error;
    }
}

} // namespace

namespace {

// First one accepted command line, compared with options built by hand, then the refusals that
// concern decoding. The accepted one matters to the second part: it shows that the same options
// are taken when they are well formed, so the refusals are about the mistakes in them.
TEST(CliOptions, DecodeStacksAndTheirCsv) {
    // The expected result starts as the options of a show command, and the lines below set what
    // this command line adds to them.
    CliOptions shown = options(Command::Show);
    // The capture file is given by position, before the options, and not by an option of its own.
    shown.captureFile = "a.qcap";
    // Each --decode adds one entry, in the order given, and the parser keeps its text as it was
    // written. The comma in the second separates the decoders of one stack, here eeprom24xx on top
    // of i2c, so it must not split the entry in two.
    shown.outputs.decode = {"uart:rx=1", "i2c:scl=1:sda=2,eeprom24xx"};
    // Accepted only because there are stacks to decode: the table below has the same option
    // without --decode, which is refused.
    shown.outputs.decodedCsv = "d.csv";
    // Uses both spellings, the value as the next word and the value after an equals sign, and
    // gives --decode twice. That is allowed here, while a second --decoded-csv is refused below as
    // a repetition.
    const cli::ParsedCommandLine parsed =
        cli::parseCommandLine({"show", "a.qcap", "--decode", "uart:rx=1",
                               "--decode=i2c:scl=1:sda=2,eeprom24xx", "--decoded-csv", "d.csv"});
    // Stops the test on a refusal, because the options of a command line that was refused are not
    // worth comparing; the message says why it was refused.
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
    // Compares the whole structure instead of the three fields set above, so a value that the
    // parser puts in the wrong field is noticed as well.
    EXPECT_EQ(parsed.options, shown);
    // The decoded CSV has to be listed among the output files, under the option's name as the user
    // types it. It is the one output asked for here, and so the last of the list.
    EXPECT_EQ(cli::outputFiles(parsed.options).back().option, "--decoded-csv");
    // The command stands alone: it needs no capture file, and the table below shows that it takes
    // no argument either.
    EXPECT_EQ(cli::parseCommandLine({"decoders"}).options.command, Command::Decoders);
    // Listing the decoders has no use for a probe, so the command must not be counted among those
    // that talk to one.
    EXPECT_FALSE(cli::talksToProbe(options(Command::Decoders)));

    // These mistakes are found from the text alone, before any decoder is looked up: "uart:rx" has
    // a key without a value, and ",uart" has no name before its comma. A name or channel that the
    // decoder library doesn't know can't be refused here; decode_e2e_test.cpp covers those. The
    // row ending in a.qcap would write the decoded CSV over the capture being read.
    const std::vector<RefusedCase> cases{
        {{"show", "a.qcap", "--decode"}, Outcome::Usage, "--decode necesita un valor"},
        {{"show", "a.qcap", "--decode="}, Outcome::Usage, "--decode necesita un valor"},
        {{"show", "a.qcap", "--decode", "uart:rx"}, Outcome::Usage, "'rx' de uart no tiene"},
        {{"download", "--decode", ",uart"}, Outcome::Usage, "falta el nombre"},
        {{"show", "a.qcap", "--decoded-csv", "d.csv"},
         Outcome::Usage,
         "--decoded-csv solo vale con --decode"},
        {{"show", "a.qcap", "--decode", "uart:rx=1", "--decoded-csv", "d.csv", "--decoded-csv",
          "e.csv"},
         Outcome::Usage,
         "--decoded-csv aparece dos veces"},
        {{"show", "a.qcap", "--decode", "uart:rx=1", "--decoded-csv", "a.qcap"},
         Outcome::Usage,
         "a.qcap"},
        {{"decoders", "uart"}, Outcome::Usage, "decoders no admite argumentos"},
        {{"decoders", "--json"}, Outcome::Usage, "--json no vale con decoders"},
    };
    // Fewer checks than in the first table are enough: every row expects Usage and a piece of
    // text, and finding that text already proves that the message isn't empty.
    for (const RefusedCase& c : cases) {
        // The last word is enough to tell the rows apart, since no two of them end alike. back()
        // needs at least one argument, so a row with an empty list can't go in this table.
        SCOPED_TRACE(c.arguments.back());
        // Named apart from the accepted result above, which is still in scope.
        const cli::ParsedCommandLine refused = cli::parseCommandLine(c.arguments);
        EXPECT_EQ(refused.outcome, c.outcome);
        // As in the first test, the whole message is shown when the part isn't found.
        EXPECT_NE(refused.error.find(c.errorPart), std::string::npos) << refused.error;
    }
}

} // namespace
