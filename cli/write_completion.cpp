// Writes quonstrel-cli's bash completion at build time: the template in packaging/ with the
// option table's lines put in, so the completion cannot lack an option the parser takes.
// Usage: quonstrel-cli-completion TEMPLATE OUTPUT
#include "cli/completion_table.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: quonstrel-cli-completion PLANTILLA SALIDA\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "no se puede leer " << argv[1] << "\n";
        return 1;
    }
    const std::string script = cli::completionScript(text.str());
    if (script.empty()) {
        std::cerr << argv[1] << " no tiene la línea @QUONSTREL_CLI_OPTIONS@\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << script;
    out.close();
    if (!out) {
        std::cerr << "no se puede escribir " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
