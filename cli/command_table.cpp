/*
 * Holds the word, the synopsis and the help of each command in one constant table, and answers
 * from it. commandRows shows the table in order, findCommand turns a typed word into its row, and
 * commandSynopsis completes a row's text from the option table, so that an option added there
 * appears in the usage text even when the written synopsis does not name it. Nothing changes at
 * run time, so calls need no order.
 */
#include "cli/command_table.h"

#include <algorithm>
#include <array>

namespace cli {

namespace {

// Rows that leave out the last field get namesEveryOption false; only download sets it, so only
// its synopsis is completed from the option table. The table lives as long as the program, which
// keeps the spans and pointers handed out from it valid.
constexpr std::array kCommands{
    CommandRow{"version", Command::Version, "version", "\"W\"; escribe la versión del firmware"},
    CommandRow{"reset", Command::Reset, "reset", "\"R\""},
    CommandRow{"get-config", Command::GetConfig, "get-config",
               "\"C\"; escribe una línea por canal: \"Channel1 \" y su línea de opciones"},
    CommandRow{"set-config", Command::SetConfig, "set-config B1 B2 B3",
               "envía las opciones de los tres canales, cada una un ConfigByte de 0 a 255\n"
               "(los bits 2..0 no cuentan), como hace \"Enviar Conf.\"; escribe el texto\n"
               "\"¡Enviado! ...\""},
    CommandRow{"download", Command::Download,
               "download [--report FICHERO] [--csv FICHERO] [--vcd FICHERO] [--png FICHERO] "
               "[--scale ÍNDICE]\n"
               "           [--save FICHERO] [--trim-start MS] [--trim-end MS] [--adjust] "
               "[--stats]\n"
               "           [--mark NOMBRE@TIEMPO_US]...\n"
               "           [--expect REFERENCIA [--tolerance-us US] [--align MODO]\n"
               "                                [--offset-us US] [--map CANAL=NOMBRE]...]\n"
               "           [--mark-failures]\n"
               "           [--repeat N [--interval MS] [--reset] [--keep-going]]\n"
               "           [--rules REGLAS [--junit FICHERO]]\n"
               "           [--decode PILA]... [--decoded-csv FICHERO]",
               "la descarga completa (\"C\", pausa, \"X\"); sin opciones de salida escribe el\n"
               "informe de valores",
               true},
    CommandRow{"show", Command::Show, "show CAPTURA [las mismas opciones de salida y de recorte]",
               "las mismas salidas a partir de un fichero de captura, sin sonda; ninguna\n"
               "salida puede ser la captura que se lee, con ningún nombre"},
    CommandRow{"compare", Command::Compare,
               "compare REFERENCIA [CAPTURA] [--tolerance-us US]\n"
               "          [--align best|none|first|channel N | --offset-us US] [--map "
               "CANAL=NOMBRE]...\n"
               "          [--report FICHERO] [--csv FICHERO] [--vcd, --png, --scale, --save, "
               "--stats y las\n"
               "          opciones de recorte de download]",
               "compara CAPTURA (sin ella, una descarga de la sonda, como download) con el\n"
               "fichero de captura REFERENCIA canal a canal, por lo que hizo la señal: sus\n"
               "flancos de subida y de bajada emparejados por tiempo y en orden, así que un\n"
               "flanco que falta o sobra cuenta una vez. Escribe lo comparado, el resumen\n"
               "de cada canal (flancos comparados, diferencias, el mayor |Δ| y dónde, el Δ\n"
               "medio), el resultado y las diferencias, como mucho las 50 primeras. Es\n"
               "diferencia un flanco desplazado más que la tolerancia, uno de menos o de\n"
               "más, un canal activo en una sola captura y un modo de flanco o una\n"
               "inversión distintos. Los tiempos son exactos, en pasos de 0.2 µs"},
    CommandRow{"check", Command::Check,
               "check REGLAS [CAPTURA] [--report FICHERO] [--junit FICHERO]\n"
               "        [--map CANAL=NOMBRE]... [las opciones de download]",
               "juzga CAPTURA (sin ella, una descarga de la sonda, con todas las opciones de\n"
               "download, --expect y --repeat incluidas) con el fichero de reglas de tiempo\n"
               "REGLAS (TOML, docs/rules.md): cada instancia de cada medida, no su media.\n"
               "Escribe una línea por regla, CUMPLE o FALLA, su nombre, instancias,\n"
               "violaciones y el peor valor; luego las violaciones, como mucho las 20\n"
               "primeras, y \"Reglas: N de M cumplidas\". CAPTURA puede ser también un Value\n"
               "Change Dump, reconocido por su contenido y con --map como la REFERENCIA de\n"
               "compare: se juzga en sus propios tiempos, exactos, en la unidad de su\n"
               "$timescale, sin límite de flancos, y solo se escriben los veredictos\n"
               "(--report, --junit, --json)"},
    CommandRow{"rules-from", Command::RulesFrom, "rules-from CAPTURA [--margin PCT]",
               "escribe en la salida estándar un fichero de reglas a partir de una captura\n"
               "buena: el periodo, el tiempo alto y el bajo de cada canal activo, de lo\n"
               "menor a lo mayor visto, ensanchados en el margen, como punto de partida que\n"
               "el usuario corrige"},
    CommandRow{"ports", Command::Ports, "ports",
               "escribe los puertos serie de los que informa el sistema, uno por línea:\n"
               "dispositivo, descripción, fabricante, ids USB de fabricante:producto y\n"
               "número de serie, separados por tabuladores (nada, y una nota en la salida de\n"
               "errores, si no hay ninguno)"},
    CommandRow{"decoders", Command::Decoders, "decoders",
               "escribe los decodificadores de protocolos instalados (libsigrokdecode) que\n"
               "caben en tres canales, y los que van sobre otro decodificador (\"sobre:\n"
               "i2c\"), con sus canales y sus opciones con el valor por omisión"},
};

} // namespace

std::span<const CommandRow> commandRows() {
    return kCommands;
}

// The row is left as it is: the text is built in a copy. Options found to be missing are gathered
// in added first, so that the extra line appears only when there is something to put on it.
std::string commandSynopsis(const CommandRow& command, std::span<const OptionRow> options) {
    std::string synopsis(command.synopsis);
    if (!command.namesEveryOption) {
        return synopsis;
    }
    std::string added;
    for (const OptionRow& row : options) {
        // places is a set of bits, one row possibly serving several commands; a zero result means
        // that this command does not take the option. Unlisted options are kept out of the usage
        // text here too.
        if ((row.places & placeOf(command.command)) == 0 || row.name == kJsonOption ||
            row.usage.section == UsagePlace::Section::Unlisted) {
            continue;
        }
        const std::string opening = "[" + std::string(row.name);
        // The space or the bracket after the name marks where it ends: without it,
        // "[--mark-failures]" would count as naming --mark. The search sees only an option that
        // directly follows its own "[", so a synopsis that sets namesEveryOption has to write each
        // one that way. In the style of compare's "[--vcd, --png, ...]", --vcd and --png would
        // both be added again.
        const bool named = synopsis.find(opening + " ") != std::string::npos ||
                           synopsis.find(opening + "]") != std::string::npos;
        // Looking in added as well keeps an option that has several rows for the same command from
        // being listed twice; the first row's value name is the one shown.
        if (named || added.find(opening + " ") != std::string::npos ||
            added.find(opening + "]") != std::string::npos) {
            continue;
        }
        added += added.empty() ? "" : " ";
        // A row with value name FICHERO gives "[--edges FICHERO]"; one without a value name gives
        // just the name in brackets.
        added += opening + (row.valueName.empty() ? "" : " " + std::string(row.valueName)) + "]";
    }
    // For download the indentation is 8 + 3 = 11 spaces, the same that its continuation lines
    // carry in the table. A change to the indentation there needs the same change here.
    if (!added.empty()) {
        // Under the command's first option, as the lines before it.
        synopsis += "\n" + std::string(command.name.size() + 3, ' ') + added;
    }
    return synopsis;
}

// The word must match a row's name exactly, capitals included; abbreviations are not accepted. The
// pointer leads into the constant table, so the caller does not own it.
const CommandRow* findCommand(std::string_view word) {
    const auto* found = std::find_if(kCommands.begin(), kCommands.end(),
                                     [&](const CommandRow& row) { return row.name == word; });
    return found == kCommands.end() ? nullptr : found;
}

} // namespace cli
