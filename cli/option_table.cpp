/*
 * Holds the command line's options as one compile-time table, with the functions that store their
 * values. A row ties an option's name to the places it may stand in, the function that takes its
 * value and its lines in the usage text. Rows are looked up by name and place together, so one
 * name can mean different things under different commands. A fill function writes into the shared
 * OptionFill and returns an empty string, or the message saying why the value is refused. Options
 * that depend on one another only leave their values there, to be settled after the last argument.
 */
#include "cli/option_table.h"

#include "cli/check_option_fill.h"
#include "cli/check_options.h"
#include "decode/decoder_spec.h"
#include "reports/capture_exports.h"
#include "rules/limit_text.h"
#include "text/integers.h"

#include <algorithm>
#include <array>
#include <climits>

namespace cli {

namespace {

// --timeout and --reply-limit: whole milliseconds, more than 0.
std::string milliseconds(int& field, std::string_view name, const std::string& value) {
    // The upper bound is what an int field can hold; "0" is refused, so 1 ms is the shortest wait
    // that can be asked for.
    const auto ms = text::argumentInteger(value, 1, INT_MAX);
    if (!ms) {
        return std::string(name) + " necesita un número entero de milisegundos mayor que 0, no '" +
               value + "'";
    }
    // Written only once the value has passed, so a refused one leaves the field as it was.
    field = *ms;
    return {};
}

// The name is taken as it comes, with no check here. Once port is set, main no longer asks the
// settings for a device.
std::string setPort(OptionFill& fill, const std::string& value) {
    fill.options.port = value;
    return {};
}

std::string setTimeout(OptionFill& fill, const std::string& value) {
    return milliseconds(fill.options.timeoutMs, "--timeout", value);
}

std::string setReplyLimit(OptionFill& fill, const std::string& value) {
    return milliseconds(fill.options.replyLimitMs, "--reply-limit", value);
}

// The file of one of the capture's exports (reports/capture_exports.h), named by its option's
// value.
template <std::size_t Place> std::string setExport(OptionFill& fill, const std::string& value) {
    // Place is fixed at compile time, which gives each export a function of its own: the row
    // stores a plain function pointer, and that has no room to say which file is meant.
    fill.options.outputs.files[Place] = value;
    return {};
}

// The unnamed parameter is there because the fill functions share one signature; the row's kind is
// None, so there is no value to read.
std::string setStats(OptionFill& fill, const std::string&) {
    fill.options.outputs.stats = true;
    return {};
}

std::string setScale(OptionFill& fill, const std::string& value) {
    // kScaleCount is a count, so the last index is one less. Range and message follow it by
    // themselves, but the help of --scale spells out its limits and default, and has to be changed
    // by hand.
    const auto index = text::argumentInteger(value, 0, display::kScaleCount - 1);
    if (!index) {
        return "--scale necesita un índice de escala de 0 a " +
               std::to_string(display::kScaleCount - 1) + ", no '" + value + "'";
    }
    fill.options.outputs.scaleIndex = *index;
    return {};
}

// The trim entries, read together once the line is read, as "Editar Datos" reads them.
std::string setTrimStart(OptionFill& fill, const std::string& value) {
    // Kept as text: the number is not checked here, so a bad one is not reported by this function.
    fill.trimStart = value;
    // Records that a trim was asked for. trimStart is "0" by default, so the text alone could not
    // tell "--trim-start 0" from no option at all.
    fill.trimmed = true;
    return {};
}

std::string setTrimEnd(OptionFill& fill, const std::string& value) {
    // Either entry may come first or alone; the other then stays "0".
    fill.trimEnd = value;
    fill.trimmed = true;
    return {};
}

std::string setAdjust(OptionFill& fill, const std::string&) {
    // --adjust alone also counts as a trim, with both entries at "0".
    fill.adjust = fill.trimmed = true;
    return {};
}

std::string setMarkFailures(OptionFill& fill, const std::string&) {
    fill.options.markFailures = true;
    return {};
}

// --mark NAME@TIME_US, as often as given, in the order given.
std::string setMark(OptionFill& fill, const std::string& value) {
    capture::CaptureMarks& marks = fill.options.marks;
    // Counted before the value is parsed, so one mark too many gets this message even if it is
    // also malformed. Marks are added one at a time here, which is why a test for equality is
    // enough.
    if (marks.size() == capture::kMaxMarks) {
        return "--mark: más de " + std::to_string(capture::kMaxMarks) + " marcas";
    }
    // The result holds either the mark or the reason it was refused, and that reason is put after
    // the value as typed.
    const capture::MarkArgument mark = capture::markFromArgument(value);
    if (!mark.mark) {
        return "--mark '" + value + "': " + mark.error;
    }
    marks.push_back(*mark.mark);
    return {};
}

// --decode STACK, once per stack; the library judges the decoders and their settings when the
// command runs.
std::string setDecode(OptionFill& fill, const std::string& value) {
    // Parsed only to catch a badly written stack while the command line is being read; what is
    // kept below is the text, not the parsed stack.
    const decode::ParsedStack stack = decode::parseDecoderStack(value);
    if (!stack.stack) {
        return "--decode '" + value + "': " + stack.error;
    }
    fill.options.outputs.decode.push_back(value);
    return {};
}

std::string setDecodedCsv(OptionFill& fill, const std::string& value) {
    // Whether a --decode goes with it is not looked at here, since the two options may come in
    // either order.
    fill.options.outputs.decodedCsv = value;
    return {};
}

// download's rounds, which go only with --repeat.
std::string setRepeat(OptionFill& fill, const std::string& value) {
    // "0" is refused, while "1" is a valid number of rounds.
    const auto rounds = text::argumentInteger(value, 1, kMaxRounds);
    if (!rounds) {
        return "--repeat necesita un número de rondas de 1 a " + std::to_string(kMaxRounds) +
               ", no '" + value + "'";
    }
    fill.repeat.rounds = *rounds;
    // Notes that the option was present whatever its number, so "--repeat 1" also counts as given.
    // The functions for --interval, --reset and --keep-going fill repeat without touching this
    // flag.
    fill.repeatGiven = true;
    return {};
}

std::string setInterval(OptionFill& fill, const std::string& value) {
    // Unlike milliseconds(), this accepts 0, for rounds that download without waiting. The help
    // gives the top as 86400000 ms, which is 24 hours.
    const auto ms = text::argumentInteger(value, 0, kMaxIntervalMs);
    if (!ms) {
        return "--interval necesita un número entero de milisegundos de 0 a " +
               std::to_string(kMaxIntervalMs) + ", no '" + value + "'";
    }
    // Stored whether or not --repeat has been read yet, so "--interval 500 --repeat 3" fills the
    // same fields as the other order.
    fill.repeat.intervalMs = *ms;
    return {};
}

std::string setReset(OptionFill& fill, const std::string&) {
    fill.repeat.reset = true;
    return {};
}

std::string setKeepGoing(OptionFill& fill, const std::string&) {
    fill.repeat.keepGoing = true;
    return {};
}

// Timing rules: download's --rules names the file (check takes it as its first argument),
// --junit the JUnit report, and check's --report the whole verdicts.
RulesOptions& rulesOf(OptionFill& fill) {
    // Created by whichever rules option is read first. The test matters: a second emplace would
    // throw away what is already stored, as with --rules followed by --junit.
    if (!fill.options.rules) {
        fill.options.rules.emplace();
    }
    return *fill.options.rules;
}

// The member to fill is a template argument, so check's --report, --junit and --rules share this
// body and still give the table plain function pointers. Only std::string members of RulesOptions
// fit.
template <std::string RulesOptions::*File>
std::string setRulesFile(OptionFill& fill, const std::string& value) {
    // Any of these options makes fill.options.rules exist. With --junit alone its file member is
    // left untouched, so the presence of rules does not by itself mean that --rules was given.
    rulesOf(fill).*File = value;
    return {};
}

// rules-from's margin: a percentage from 0 to 100, "%" optional.
std::string setMargin(OptionFill& fill, const std::string& value) {
    const std::string percent = value.back() == '%' ? value : value + " %";
    // The reader gets the unit either way: "5" arrives as "5 %", and "5%" as typed.
    const rules::ParsedAmount margin = rules::amountFromText(rules::Quantity::Percent, percent);
    // The amount counts in percent, so the limit is 100 and not 1: exactly 100 passes and 150 is
    // refused.
    if (!margin.value || *margin.value > rules::Ratio(100)) {
        return "--margin necesita un porcentaje de 0 a 100, no '" + value + "'";
    }
    fill.options.margin = *margin.value;
    return {};
}

std::string setJson(OptionFill& fill, const std::string&) {
    fill.options.json = true;
    return {};
}

// Places is a set of bits, one for each command and kGlobal for options before the command. Only
// the --help row uses this set, so a new command has to be added here for --help to be accepted
// after it.
constexpr Places kAllCommands =
    placeOf(Command::Version) | placeOf(Command::Reset) | placeOf(Command::GetConfig) |
    placeOf(Command::SetConfig) | placeOf(Command::Download) | placeOf(Command::Show) |
    placeOf(Command::Compare) | placeOf(Command::Ports) | placeOf(Command::Check) |
    placeOf(Command::RulesFrom) | placeOf(Command::Decoders);
// The commands with a capture to write out. Options that shape or save it, such as --stats,
// --scale and the trims, share this set, so a change here changes all those rows at once.
constexpr Places kCaptureCommands = placeOf(Command::Download) | placeOf(Command::Show) |
                                    placeOf(Command::Compare) | placeOf(Command::Check);
// The commands that can hold a capture against a reference or rules. show is left out; download is
// in because --expect and --rules make it judge what it has downloaded.
constexpr Places kCheckCommands =
    placeOf(Command::Download) | placeOf(Command::Compare) | placeOf(Command::Check);
// The commands that download, each with all of download's options.
constexpr Places kDownloading = placeOf(Command::Download) | placeOf(Command::Check);

// The commands whose capture --decode decodes.
constexpr Places kDecoding = placeOf(Command::Download) | placeOf(Command::Show) |
                             placeOf(Command::Compare) | placeOf(Command::Check);

constexpr UsagePlace kUnlisted{};
constexpr UsagePlace kBeforeCommands{UsagePlace::Section::BeforeCommands};
constexpr UsagePlace kAfterCommands{UsagePlace::Section::AfterCommands};
// optionEntries lists such a row only if section and command both match. This says where the lines
// appear, not where the option is accepted: --stats is listed under download but also goes with
// show, compare and check.
constexpr UsagePlace under(Command command) {
    return {UsagePlace::Section::UnderCommand, command};
}

using enum ValueKind;

// An option's name as a template's argument: exportOption<"--csv">.
template <std::size_t Size> struct OptionName {
    // A string literal cannot be a template argument itself; this struct can, because its only
    // data member is a public array. Each length makes a type of its own.
    char text[Size]{};
    // Size counts the literal's closing null: 6 for "--csv". The constructor is left implicit
    // because exportOption<"--csv"> converts the literal to an OptionName.
    constexpr OptionName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
    // Leaves the null out, so "--csv" gives a view of 5 characters that compares equal to an
    // ordinary name.
    constexpr std::string_view view() const { return {text, Size - 1}; }
};

// The row of an export's option: its name and its lines are the export's row's
// (reports/capture_exports.h), its file its value; here only where it goes and where the usage
// lists it. An option no export has does not compile.
template <OptionName Name> constexpr OptionRow exportOption(Places places, UsagePlace usage) {
    // One index serves for the export's row in kCaptureExports, for the setExport instance and,
    // through it, for the slot in outputs.files, so those two lists have to keep the same order.
    constexpr std::size_t kPlace = reports::CaptureExportKey(Name.view()).place();
    const reports::CaptureExport& exported = reports::kCaptureExports[kPlace];
    // places and usage stay parameters because exports are open to different commands: --report
    // here goes with download and show, --png with compare and check as well.
    return {exported.option, File, places, &setExport<kPlace>, usage, "FICHERO", exported.help};
}

// A new option is one more row: its name, its value, where it goes, the function that fills its
// field, where the usage lists it, and its lines there. An export's option is exportOption with
// where it goes and where the usage lists it: the rest is its export's row.
constexpr std::array kRows{
    OptionRow{kHelpOption, None, kGlobal | kAllCommands, nullptr, kUnlisted, "", ""},
    OptionRow{"--port", Device, kGlobal, setPort, kBeforeCommands, "DISPOSITIVO",
              "el dispositivo serie; por omisión, la clave \"Probe\"/\"Device\" de los ajustes\n"
              "del programa de ventanas que está junto a este, si no el dispositivo de COM1\n"
              "(/dev/ttyS0)"},
    OptionRow{"--timeout", Number, kGlobal, setTimeout, kBeforeCommands, "MS",
              "el silencio en la línea, antes de una respuesta o dentro de ella, que da la\n"
              "espera por no contestada; por omisión 5000"},
    OptionRow{"--reply-limit", Number, kGlobal, setReplyLimit, kBeforeCommands, "MS",
              "la espera entera de una respuesta, por ocupada que esté la línea; por\n"
              "omisión 60000"},
    exportOption<"--report">(placeOf(Command::Download) | placeOf(Command::Show),
                             under(Command::Download)),
    OptionRow{"--stats", None, kCaptureCommands, setStats, under(Command::Download), "",
              "escribe, de cada canal activo, sus flancos, pulsos y periodos completos, los\n"
              "tiempos alto y bajo mínimo, medio y máximo, el periodo medio, la frecuencia y\n"
              "el ciclo de trabajo, en UTF-8 (en la salida estándar, así que ninguna otra\n"
              "salida puede ser \"-\")"},
    exportOption<"--png">(kCaptureCommands, under(Command::Download)),
    OptionRow{"--scale", Scale, kCaptureCommands, setScale, under(Command::Download), "ÍNDICE",
              "la escala t/Div. del diagrama, de 0 (\"50 uS\") a 16 (\"5 S\"); por omisión 9\n"
              "(\"35 mS\")"},
    exportOption<"--csv">(placeOf(Command::Download) | placeOf(Command::Show) |
                              placeOf(Command::Check),
                          under(Command::Download)),
    exportOption<"--vcd">(kCaptureCommands, under(Command::Download)),
    exportOption<"--save">(kCaptureCommands, under(Command::Download)),
    OptionRow{"--mark", Mark, placeOf(Command::Download) | placeOf(Command::Show), setMark,
              under(Command::Download), "NOMBRE@TIEMPO_US",
              "una marca, que se puede repetir, en el tiempo dado en microsegundos con un\n"
              "decimal como mucho, en pasos de 0.2 µs: va en el fichero de captura, como\n"
              "comentario en el VCD, en \"marks\" del JSON y, tras el informe de valores, en\n"
              "la lista \"Marcas\"; show añade las del fichero de captura que lee",
              true},
    OptionRow{"--trim-start", Number, kCaptureCommands, setTrimStart, under(Command::Download),
              "MS",
              "recortan la captura antes de hacer ninguna salida, como \"Editar Datos\" (una\n"
              "opción que falta cuenta como 0): en cada canal en modo de flanco de subida o\n"
              "de bajada se quitan las filas anteriores a su primer flanco posterior a\n"
              "--trim-start, y después toda fila posterior al final de la captura menos\n"
              "--trim-end; --adjust adelanta luego todos los flancos en la menor cuenta de\n"
              "desbordamientos de las primeras filas (\"Ajustar a minimo Inicio\"). MS: un\n"
              "número entero de milisegundos de -2147483 a 2147483. Sin ellas no se recorta\n"
              "nada"},
    OptionRow{"--trim-end", Number, kCaptureCommands, setTrimEnd, under(Command::Download), "MS",
              ""},
    OptionRow{"--adjust", None, kCaptureCommands, setAdjust, under(Command::Download), "", ""},
    OptionRow{"--expect", Timeline, kDownloading, setExpect, under(Command::Download), "REFERENCIA",
              "comprueba la captura descargada contra el fichero de captura REFERENCIA como\n"
              "hace compare, con sus --tolerance-us, --align, --offset-us y --map: escribe la\n"
              "comparación en la salida estándar en lugar del informe de valores, y el\n"
              "estado de salida es el de compare"},
    OptionRow{"--mark-failures", None, kCheckCommands, setMarkFailures, under(Command::Download),
              "",
              "(download --expect o --rules, compare y check) la primera diferencia en el\n"
              "tiempo va también, como la marca \"diferencia\", en las salidas de la captura\n"
              "comparada, y la primera violación de cada regla que no se cumple, como la\n"
              "marca \"violación\" con la violación en su nota"},
    OptionRow{"--repeat", Number, kDownloading, setRepeat, under(Command::Download), "N",
              "N descargas (de 1 a 10000) con el puerto abierto, una por ronda: cada ronda\n"
              "envía \"R\" si se da --reset (la sonda borra su tabla), espera MS\n"
              "milisegundos (de 0, por omisión, a 86400000; la sonda registra mientras) y\n"
              "descarga. Cada ronda escribe sus propias salidas, todas o ninguna, al\n"
              "terminar; \"{n}\" en el nombre de un FICHERO es el número de la ronda, desde\n"
              "1, y con N mayor que 1 todo FICHERO salvo \"-\" tiene que llevarlo (si no,\n"
              "cada ronda escribiría sobre el fichero de la anterior: uso incorrecto). Lo\n"
              "que una ronda escribe en la salida estándar va tras una línea \"Ronda n\".\n"
              "Una ronda que falla se dice en la salida de errores (\"ronda n: ...\") y\n"
              "termina la orden con su estado; con --keep-going las rondas siguen y el\n"
              "estado es el peor de todas, el mayor (4, luego 3, 1 y 0). Con --expect\n"
              "cada ronda se compara, una diferencia no detiene las rondas y el estado es\n"
              "1 si alguna difiere. Con --expect o --stats se escribe al final \"Rondas: N\n"
              "pedidas, ...\" (cuántas tienen captura, cuáles fallaron, cuántas no se\n"
              "hicieron) y con --expect \"Rondas sin diferencias: ... de N\"; --stats da en\n"
              "lugar de las estadísticas de cada ronda las de todas: por canal activo sus\n"
              "rondas y flancos (ronda a ronda si cambian), y el periodo medio, los\n"
              "tiempos alto y bajo medios, la frecuencia y el ciclo de trabajo de cada\n"
              "ronda como mínimo, medio, máximo y desviación típica entre las rondas. En\n"
              "un terminal, cada ronda escribe al empezar una línea en la salida de\n"
              "errores"},
    OptionRow{"--interval", Number, kDownloading, setInterval, under(Command::Download), "MS", ""},
    OptionRow{"--reset", None, kDownloading, setReset, under(Command::Download), "", ""},
    OptionRow{"--keep-going", None, kDownloading, setKeepGoing, under(Command::Download), "", ""},
    OptionRow{"--tolerance-us", Number, kCheckCommands, setTolerance, under(Command::Compare), "US",
              "cuánto puede separarse una pareja de flancos sin ser diferencia, en\n"
              "microsegundos con un decimal como mucho; por omisión 0"},
    OptionRow{"--align", Align, kCheckCommands, setAlign, under(Command::Compare),
              "best|none|first|channel N",
              "cómo se ponen las dos capturas en un mismo eje: best (por omisión), el\n"
              "desplazamiento que mejor las ajusta en conjunto, con todos los flancos de\n"
              "todos los canales, al que no engañan la fluctuación de un flanco ni unos\n"
              "pocos flancos movidos, de menos o de más; none, los tiempos como se\n"
              "registraron; first, el primer flanco de un canal activo de cada una es su 0;\n"
              "channel N, el primer flanco del canal N (1, 2 o 3)"},
    OptionRow{"--offset-us", Number, kCheckCommands, setOffset, under(Command::Compare), "US",
              "el desplazamiento dado a mano: tiempo de la actual = tiempo de la\n"
              "referencia + US, en microsegundos con un decimal como mucho (a 0.2 µs); no\n"
              "vale junto con --align"},
    OptionRow{"--map", SignalName, kCheckCommands, setMap, under(Command::Compare), "CANAL=NOMBRE",
              "REFERENCIA puede ser también un Value Change Dump (de Icarus Verilog, GHDL,\n"
              "Verilator, sigrok-cli, PulseView o --vcd), reconocido por su contenido: la\n"
              "señal NOMBRE hace de canal CANAL (1, 2 o 3; una vez por canal). NOMBRE es\n"
              "el nombre con sus ámbitos unidos por puntos (tb.dut.pwm_out), un bit de un\n"
              "vector (tb.leds[2]) o su final si solo una señal acaba así (pwm_out). Sin\n"
              "--map valen las señales Canal1..Canal3 de --vcd; otro VCD sin --map es uso\n"
              "incorrecto, y el mensaje da sus señales de 1 bit. Un canal sin señal queda\n"
              "inactivo en la referencia. Solo un cambio entre 0 y 1 es un flanco (x y z\n"
              "no), los tiempos van a los 0.2 µs más cercanos (el informe dice cuánto como\n"
              "mucho), y los flancos de la referencia anteriores al primero de la captura\n"
              "o posteriores al último de una tabla llena (192 filas) no son diferencias:\n"
              "se cuentan \"fuera del tramo registrado\". CAPTURA puede ser también un VCD,\n"
              "del que solo se escribe la comparación (--report, --csv). Con check sin\n"
              "--expect, --map dice las señales de su CAPTURA cuando es un VCD",
              /*repeatable=*/true},
    OptionRow{"--report", File, placeOf(Command::Compare), setCheckOutput<&CheckOptions::report>,
              under(Command::Compare), "FICHERO",
              "la comparación entera, con todas las diferencias, en UTF-8"},
    OptionRow{"--csv", File, placeOf(Command::Compare), setCheckOutput<&CheckOptions::csv>,
              under(Command::Compare), "FICHERO",
              "una línea por diferencia: canal, flanco de la referencia y de la actual\n"
              "(contados desde 1), sus tiempos y Δ en microsegundos, y qué difiere\n"
              "(las demás salidas son las de download, de la captura comparada)"},
    OptionRow{"--report", File, placeOf(Command::Check), setRulesFile<&RulesOptions::report>,
              under(Command::Check), "FICHERO",
              "los veredictos con todas las violaciones, en UTF-8"},
    OptionRow{"--junit", File, kDownloading, setRulesFile<&RulesOptions::junit>,
              under(Command::Check), "FICHERO",
              "los veredictos en JUnit XML, como lo leen Jenkins, GitLab y los demás: un\n"
              "<testsuite> por captura (por ronda con --repeat), un <testcase> por regla"},
    OptionRow{"--rules", File, placeOf(Command::Download), setRulesFile<&RulesOptions::file>,
              under(Command::Download), "REGLAS",
              "juzga cada captura descargada (cada ronda con --repeat) con el fichero de\n"
              "reglas de tiempo REGLAS como check, con su --junit; con --repeat se escribe\n"
              "al final, por regla, cuántas rondas cumplió y su peor valor en todas"},
    OptionRow{"--margin", Number, placeOf(Command::RulesFrom), setMargin, under(Command::RulesFrom),
              "PCT",
              "cuánto se ensancha cada medida, en tanto por ciento de 0 a 100; por\n"
              "omisión 5"},
    OptionRow{"--decode", Stack, kDecoding, setDecode, kAfterCommands, "PILA",
              "detrás de download, show, compare o check, y repetible: decodifica la\n"
              "captura con una pila de decodificadores escrita como -P de sigrok-cli, los\n"
              "canales 1..3 o Canal1..Canal3 (\"uart:baudrate=9600:rx=1\",\n"
              "\"i2c:scl=1:sda=2,eeprom24xx\"); cada decodificador da una sección del informe\n"
              "(tiempo en µs, fila, texto; con check, del de --report) y \"decoded\" en\n"
              "--json. Un decodificador, una opción o un canal que la biblioteca no admite\n"
              "es uso incorrecto, con sus palabras, antes de leer nada; sin la biblioteca\n"
              "también, diciendo qué instalar. Un decodificador que falla al decodificar\n"
              "se dice con el tiempo al que llegó, las demás salidas se escriben y el\n"
              "estado es 3",
              /*repeatable=*/true},
    OptionRow{"--decoded-csv", File, kDecoding, setDecodedCsv, kAfterCommands, "FICHERO",
              "con --decode: una línea por anotación: decodificador, fila, inicio y fin en\n"
              "µs, texto"},
    OptionRow{kJsonOption, None,
              placeOf(Command::Version) | placeOf(Command::GetConfig) | placeOf(Command::Download) |
                  placeOf(Command::Show) | placeOf(Command::Compare) | placeOf(Command::Ports) |
                  placeOf(Command::Check),
              setJson, kAfterCommands, "",
              "detrás de version, get-config, download, show, compare, check o ports:\n"
              "escribe en la salida estándar un documento JSON con los mismos datos en\n"
              "lugar del texto: la versión, las opciones de cada canal, las filas de la\n"
              "captura, con --stats las estadísticas, la comparación con todas sus\n"
              "diferencias, los veredictos de las reglas de check, los puertos y los\n"
              "ficheros escritos; los tiempos en microsegundos exactos. Su\n"
              "forma, con \"format\": 1, está en docs/json.md de la guía del usuario.\n"
              "Ninguna otra salida puede ser \"-\". Una orden que falla no escribe ningún\n"
              "documento: su mensaje y su estado de salida son los de sin --json. Con\n"
              "download --repeat, el documento lleva cada ronda (su estado, su mensaje y\n"
              "su captura) y cómo varían las rondas; con --keep-going se escribe cuando\n"
              "terminan todas, aunque alguna falle. En una terminal el documento va\n"
              "sangrado; si no, en una sola línea, salvo con --json=pretty"},
};

} // namespace

// Gives one word per kind of value, with "-" for an option that takes none. There is no default
// label, so a compiler that checks switches can point out a kind added to ValueKind but not here.
// The unqualified names come from the using enum above.
std::string_view valueKindWord(ValueKind kind) {
    switch (kind) {
    case None:
        return "-";
    case Device:
        return "device";
    case File:
        return "file";
    case Capture:
        return "capture";
    case Timeline:
        return "timeline";
    case SignalName:
        return "name";
    case Scale:
        return "scale";
    case Align:
        return "align";
    case Number:
        return "number";
    case Stack:
        return "stack";
    case Mark:
        return "mark";
    }
    // Reached only by a value that matches no case above; it keeps the function from ending
    // without a return.
    return "-";
}

// The span looks at a constant with static storage, so row pointers taken from it, as in
// OptionEntry, stay valid for the whole run.
std::span<const OptionRow> optionRows() {
    // The order of the rows matters to readers of the span: optionEntries joins a row with empty
    // help to the listed row before it. --trim-end and --adjust therefore have to stay right
    // behind --trim-start, and --interval, --reset and --keep-going behind --repeat.
    return kRows;
}

// Null covers both an unknown option and a known one that does not go in that place. For --csv
// under compare, the first --csv row shares no bit with place, so the search goes on to compare's
// own row. Rows with the same name must have places that do not overlap, or the earlier row hides
// the later one there. The --help row has a null fill function, so a caller must not call it
// unchecked.
const OptionRow* findOption(std::string_view name, Places place) {
    const auto* found = std::find_if(kRows.begin(), kRows.end(), [&](const OptionRow& row) {
        // The whole name has to match: "--trim" finds neither "--trim-start" nor "--trim-end".
        return row.name == name && (row.places & place) != 0;
    });
    return found == kRows.end() ? nullptr : found;
}

} // namespace cli
