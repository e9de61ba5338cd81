/*
 * Builds the whole help text as one string, in Spanish, from the command and option tables between
 * a fixed synopsis and a fixed closing part. usageText walks the commands in table order;
 * entriesText turns each group of options into a head and a help text, and entryText lays those
 * two out in columns. Nothing is printed here and no state is kept between calls.
 */
#include "cli/usage_text.h"

#include "cli/command_table.h"
#include "cli/option_entries.h"
#include "cli/option_table.h"

#include <algorithm>
#include <vector>

namespace cli {

namespace {

// The column where every entry's lines on it start.
constexpr std::size_t kHelpColumn = 19;

constexpr std::string_view kSynopsis =
    "uso: quonstrel-cli [--port DISPOSITIVO] [--timeout MS] [--reply-limit MS] ORDEN [OPCIONES]\n";

// The raw literal opens right after its parenthesis, since a line break there would print as a
// blank line. It ends with its own newline, so usageText adds none.
constexpr std::string_view kClosing =
    R"(  FICHERO "-" es la salida estándar, para una salida como mucho; /dev/stdout, /dev/fd/1 y
  /proc/self/fd/1 también lo son, y cuentan como "-". Cada salida se hace antes de
  escribir ninguna, y la traza de la línea se escribe antes que ellas, así que una orden que
  falla no escribe ninguna.

estado de salida: 0 hecho; 1 la sonda no contestó; 2 uso incorrecto (también una entrada de
             recorte que no es un número entero de -2147483 a 2147483, o una salida que es
             otra salida o un fichero que se lee); 3 una respuesta o un fichero de captura mal
             formados (también una respuesta que no termina y pasa de 65536 caracteres), o una
             captura que --adjust sacaría de 32 bits; 4 un puerto o un fichero que no se puede
             abrir, leer o escribir (un puerto en uso por otro programa, que se nombra; un
             puerto para el que el usuario no tiene permiso, con el grupo al que unirse)
  compare y download --expect, como cmp: 0 ninguna diferencia; 1 alguna diferencia (las
             salidas se escriben igual); 2, 3 y 4 como arriba, y 4 también si la sonda no
             contesta, así que 1 solo quiere decir que difieren
  check y download --rules: 0 cumplen todas las reglas; 1 alguna falla (las salidas se
             escriben igual), también si con --expect la comparación encuentra diferencias;
             3 un fichero de reglas mal formado, dicho como FICHERO:LÍNEA:COLUMNA: mensaje
             (no se escribe nada); 4 un fichero de reglas que no se puede leer, y una sonda
             que no contesta. Con una CAPTURA VCD: 2 sin un --map que dé sus señales, 3 un
             VCD mal formado, dicho con su línea (no se escribe nada)
  download --repeat: el estado de la ronda que falla, o con --keep-going el mayor de los de
             todas las rondas; 1 si alguna difiere de --expect. Las rondas ya terminadas dejan
             escritas sus salidas; si la traza no se puede escribir, 4
  130, 143:  interrumpida por SIGINT o SIGTERM: no se escribe nada de la orden (o de la ronda)
             en curso, y se liberan el puerto y su fichero de bloqueo
)";

// The characters of UTF-8 text, as a terminal lines them up.
std::size_t width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "LÍNEA" counts 5
        // though it takes 6 bytes.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

struct Entry {
    std::string head; // indented
    // A view, not a copy: the text it points to must outlive the entry.
    std::string_view help;
};

// head, then help from kHelpColumn: on head's own line when there is room before it.
std::string entryText(const Entry& entry) {
    const std::string indent(kHelpColumn, ' ');
    std::string text = entry.head;
    // At least one space must stay between head and help, hence the strict comparison: a head 18
    // wide gets one space, one 19 wide sends its help to the next line. A head of several lines
    // does so too, as width would add its lines together.
    if (entry.head.find('\n') == std::string::npos && width(entry.head) < kHelpColumn) {
        text.append(kHelpColumn - width(entry.head), ' ');
    } else {
        text += '\n' + indent;
    }
    for (const char c : entry.help) {
        text += c;
        // Continuation lines get the same indent, so help texts in the tables hold bare newlines
        // and no padding of their own.
        if (c == '\n') {
            text += indent;
        }
    }
    return text + '\n';
}

// The options listed in section (under command for UnderCommand), each entry headed by its rows.
std::string entriesText(UsagePlace::Section section, Command command, std::string_view indent) {
    std::string text;
    for (const OptionEntry& entry : optionEntries(optionRows(), section, command)) {
        std::string head(indent);
        for (const OptionRow* row : entry.rows) {
            // Rows that share one help text are joined by commas. Comparing with the first pointer
            // leaves the comma out before the first row.
            if (row != entry.rows.front()) {
                head += ", ";
            }
            head += row->name;
            if (!row->valueName.empty()) {
                head += ' ' + std::string(row->valueName);
            }
        }
        text += entryText({head, entry.help});
    }
    return text;
}

} // namespace

std::string usageText() {
    using Section = UsagePlace::Section;
    std::string text(kSynopsis);
    // The command counts for UnderCommand alone, so Version only fills the parameter here and in
    // the last call.
    text += entriesText(Section::BeforeCommands, Command::Version, "  ");
    for (const CommandRow& command : commandRows()) {
        text += entryText({"  " + commandSynopsis(command, optionRows()), command.help});
        // Two spaces deeper than the command's own entry, so its options read as belonging to it.
        text += entriesText(Section::UnderCommand, command.command, "    ");
    }
    text += entriesText(Section::AfterCommands, Command::Version, "  ");
    return text + std::string(kClosing);
}

} // namespace cli
