/*
 * Turns the argument list into a StartOptions in two passes: a search for a help request, then a
 * walk from left to right that stops at the first error. Callers should look at outcome first,
 * since options read before an error stay set in the result.
 */
#include "app/start_options.h"

#include <algorithm>

StartOptions parseStartOptions(const std::vector<std::string>& arguments) {
    StartOptions options;
    // Searched before any parsing, so a wrong argument elsewhere cannot turn help into a usage
    // error: "--port --help" gives Help, not a device called "--help".
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        options.outcome = StartOptions::Outcome::Help;
        return options;
    }
    const auto fail = [&options](const std::string& error) {
        options.outcome = StartOptions::Outcome::Usage;
        options.error = error;
        return options;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const std::size_t equals = arg.find('=');
        // With no "=", equals is npos and the whole argument is the name; "--port=a=b" splits at
        // the first "=" into "--port" and "a=b".
        const std::string name = arg.substr(0, equals);
        // A flag given a value, as in "--download=1", matches no branch and ends as an unknown
        // argument.
        if (name == "--quit-after-start" && equals == std::string::npos) {
            options.quitAfterStart = true;
        } else if (name == "--download" && equals == std::string::npos) {
            options.download = true;
        } else if (name == "--port") {
            std::string value;
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // Steps past the value, so the loop does not read it as an option.
                value = arguments[++i];
            }
            // Catches "--port" at the end, "--port=" and an empty next argument alike.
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
