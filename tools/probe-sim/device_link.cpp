#include "tools/probe-sim/device_link.h"

#include <filesystem>
#include <system_error>

namespace probesim {

bool DeviceLink::create(const std::string& path, const std::string& target, std::string& error) {
    remove();
    namespace fs = std::filesystem;
    // Made beside the old one and renamed over it, so the path never goes missing.
    const fs::path temporary = path + ".new";
    std::error_code ec;
    fs::remove(temporary, ec);
    fs::create_symlink(target, temporary, ec);
    if (!ec) {
        fs::rename(temporary, path, ec);
    }
    if (ec) {
        error = path + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    m_path = path;
    m_target = target;
    return true;
}

void DeviceLink::remove() {
    if (m_path.empty()) {
        return;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // Another probe may have taken the path over since; leave its link alone.
    if (fs::is_symlink(m_path, ec) && fs::read_symlink(m_path, ec) == m_target) {
        fs::remove(m_path, ec);
    }
    m_path.clear();
}

} // namespace probesim
