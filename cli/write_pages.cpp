// Writes quonstrel-cli's pages that list its options at build time, each its template in
// packaging/ with the option table's list put in, so no page can lack an option the parser
// takes: the bash completion and the manual page.
// Usage: quonstrel-cli-pages completion|manual TEMPLATE OUTPUT
#include "cli/completion_table.h"
#include "cli/manual_options.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 4 ||
        (std::string_view(argv[1]) != "completion" && std::string_view(argv[1]) != "manual")) {
        std::cerr << "uso: quonstrel-cli-pages completion|manual PLANTILLA SALIDA\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "no se puede leer " << argv[2] << "\n";
        return 1;
    }
    const std::string page = std::string_view(argv[1]) == "completion"
                                 ? cli::completionScript(text.str())
                                 : cli::manualPage(text.str());
    if (page.empty()) {
        std::cerr << argv[2] << " no tiene la línea @QUONSTREL_CLI_OPTIONS@\n";
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "no se puede escribir " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
