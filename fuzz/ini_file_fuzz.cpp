// The settings file: any text on disk, then one write. An entry that cannot be stored is
// refused and the file left alone; any other reads back as written, and every other entry
// reads as it did before the write.
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "settings/ini_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// The default a read gives for an entry that is not there.
const std::string kAbsent = std::string(1, '\x01') + "absent";

std::string scratchFile() {
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm")
                                             ? "/dev/shm"
                                             : std::filesystem::temp_directory_path();
    return (folder / ("quonstrel-fuzz-ini-" + std::to_string(::getpid()))).string();
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Every (section, key) the text seems to hold, found loosely: reading them is the point.
std::vector<std::pair<std::string, std::string>> namesIn(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    for (std::string line : fuzz::lines(text)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t open = line.find('[');
        const std::size_t close = line.rfind(']');
        if (open != std::string::npos && close != std::string::npos && open < close) {
            section = line.substr(open + 1, close - open - 1);
            names.emplace_back(section, "");
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            names.emplace_back(section, line.substr(0, equals));
        }
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The old file, the section, the key and the value, apart at NUL bytes.
    std::vector<std::string> parts = fuzz::split({reinterpret_cast<const char*>(data), size}, '\0');
    parts.resize(std::max<std::size_t>(parts.size(), 4));
    const std::string& old = parts[0];
    const std::string& section = parts[1];
    const std::string& key = parts[2];
    const std::string& value = parts[3];

    static const std::string path = scratchFile();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
    settings::IniFile ini(path);

    const auto names = namesIn(old);
    std::vector<std::string> before;
    for (const auto& [s, k] : names) {
        before.push_back(ini.readString(s, k, kAbsent));
    }

    const std::string refused = settings::unstorableReason(section, key, value);
    try {
        ini.writeString(section, key, value);
        FUZZ_CHECK(refused.empty());
    } catch (const settings::WriteError& e) {
        FUZZ_CHECK(!refused.empty());
        FUZZ_CHECK(readAll(path) == old);
        return 0;
    }
    FUZZ_CHECK(ini.readString(section, key, kAbsent) ==
               value.substr(0, settings::kMaxStringLength));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& [s, k] = names[i];
        if (sameName(s, section) && sameName(k, key)) {
            continue;
        }
        FUZZ_CHECK(ini.readString(s, k, kAbsent) == before[i]);
    }

    // A number written reads back the same, whatever the text around it.
    const std::int32_t number =
        static_cast<std::int32_t>(std::hash<std::string>{}(value)&0xFFFFFFFFu);
    ini.writeInteger(section, key, number);
    FUZZ_CHECK(ini.readInteger(section, key, number ^ 1) == number);
    ini.writeBool(section, key, (number & 1) != 0);
    FUZZ_CHECK(ini.readBool(section, key, (number & 1) == 0) == ((number & 1) != 0));
    return 0;
}
