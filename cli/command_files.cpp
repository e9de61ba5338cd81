#include "cli/command_files.h"

#include <filesystem>

namespace cli {

namespace {

constexpr const char* kStandardOutput = "-";

} // namespace

bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::equivalent(a, b, error)) {
        return true;
    }
    const auto resolved = [](const std::string& name) {
        std::error_code failed;
        const fs::path absolute = fs::absolute(name, failed);
        if (failed) {
            return fs::path(name).lexically_normal();
        }
        const fs::path canonical = fs::weakly_canonical(absolute, failed);
        return failed ? absolute.lexically_normal() : canonical;
    };
    return resolved(a) == resolved(b);
}

std::string filesClash(const std::vector<NamedFile>& inputs,
                       const std::vector<NamedFile>& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const NamedFile& output = outputs[i];
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (output.name == kStandardOutput && outputs[j].name == kStandardOutput) {
                return "solo una salida puede ir a la salida estándar (-, o --stats)";
            }
            if (output.name != kStandardOutput && sameFile(output.name, outputs[j].name)) {
                return output.option + " y " + outputs[j].option + " nombran el mismo fichero '" +
                       outputs[j].name + "'";
            }
        }
        for (const NamedFile& input : inputs) {
            if (output.name != kStandardOutput && sameFile(output.name, input.name)) {
                return output.option + " nombra " + input.option + " que se lee ('" + output.name +
                       "'): escribirlo lo destruiría";
            }
        }
    }
    return {};
}

} // namespace cli
