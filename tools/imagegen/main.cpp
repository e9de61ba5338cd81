#include "tools/imagegen/image_writer.h"

#include <iostream>
#include <string>

// Writes the bitmaps the program reads from ./images into the folder given.
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: quonstrel-imagegen OUTDIR\n";
        return 2;
    }
    const std::string error = imagegen::writeAllImages(argv[1]);
    if (!error.empty()) {
        std::cerr << "quonstrel-imagegen: " << error << '\n';
        return 1;
    }
    return 0;
}
