#include "tools/imagegen/image_writer.h"

#include <iostream>
#include <string>

// Writes the bitmaps the program reads from ./images into the folder given, or with --icons the
// application icon into an icon theme's folder.
int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    const bool icons = first == "--icons";
    if (argc != (icons ? 3 : 2) || first == "--help") {
        std::cerr << "usage: quonstrel-imagegen OUTDIR\n"
                     "       quonstrel-imagegen --icons ICONDIR\n";
        return 2;
    }
    const std::string error =
        icons ? imagegen::writeAppIcons(argv[2]) : imagegen::writeAllImages(argv[1]);
    if (!error.empty()) {
        std::cerr << "quonstrel-imagegen: " << error << '\n';
        return 1;
    }
    return 0;
}
