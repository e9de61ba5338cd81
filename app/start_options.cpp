/*
 * Turns the argument list into a StartOptions in two passes, a scan for help and then a
 * left-to-right read that fills in the fields. The first unacceptable argument ends the read.
 * Nothing is printed here: the caller acts on the outcome.
 */
#include "app/start_options.h"

#include "text/argument_reader.h"

#include <algorithm>

namespace app {

StartOptions parseStartOptions(const std::vector<std::string>& arguments) {
    StartOptions options;
    // Looks at raw arguments before any pairing, so "--port -h" gives Help, not a device named
    // "-h".
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        options.outcome = StartOptions::Outcome::Help;
        return options;
    }
    // Returns a copy that keeps the fields read so far, so check outcome before using them.
    const auto fail = [&options](const std::string& error) {
        options.outcome = StartOptions::Outcome::Usage;
        options.error = error;
        return options;
    };
    text::ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        const std::string& arg = reader.next();
        const text::ArgumentReader::Option option = text::ArgumentReader::split(arg);
        // A flag given a value, as in "--download=yes", matches neither flag branch and ends as an
        // unknown argument.
        if (option.name == "--quit-after-start" && !option.value) {
            options.quitAfterStart = true;
        } else if (option.name == "--download" && !option.value) {
            options.download = true;
        } else if (option.name == "--port") {
            const std::string value = reader.valueOf(option).value_or(std::string());
            // A missing value and an empty one both end here, before the check for a repeated
            // option.
            if (value.empty()) {
                return fail("--port necesita un dispositivo");
            }
            if (options.port) {
                return fail("--port aparece dos veces");
            }
            options.port = value;
        } else {
            return fail("argumento desconocido '" + arg + "'");
        }
    }
    return options;
}

// The text is separate from the parser, so a new option has to be added in both.
std::string startUsage() {
    return R"(uso: quonstrel [--port DISPOSITIVO] [--download] [--quit-after-start] [opciones de Qt]
  --port DISPOSITIVO  el dispositivo serie de la sonda en esta ejecución; el guardado
                      ("Preferencias" > "Puerto de la sonda...") se deja como está
  --download          una vez abierta la ventana, pulsa "Conectar" y, si la sonda contesta,
                      "Descargar"
  --quit-after-start  abre la ventana, hace el arranque (y la descarga de --download) y
                      termina: los errores van a la salida de errores en lugar de a un
                      cuadro, y el fichero de ajustes en uso a la salida estándar; estado de
                      salida 1 si se informó de algún error
  --help              escribe este texto
)";
}

} // namespace app
