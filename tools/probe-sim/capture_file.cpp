#include "tools/probe-sim/capture_file.h"

#include <cstdio>
#include <fstream>

namespace probesim {

std::vector<std::string> parseCaptureText(std::istream& in) {
    std::vector<std::string> frames;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '{') {
            frames.push_back(line);
        }
    }
    return frames;
}

std::optional<std::vector<std::string>> readCaptureFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::string> frames = parseCaptureText(in);
    if (in.bad()) {
        return std::nullopt;
    }
    return frames;
}

bool writeCaptureFile(const std::string& path, const std::vector<std::string>& frames) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out << "# quonstrel-probe-sim capture: one \"X\" reply line per line\n";
        for (const std::string& frame : frames) {
            out << frame << '\n';
        }
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace probesim
