#pragma once

#include <string>

namespace probesim {

// A symbolic link to the device, replacing whatever stood at its path, removed again on
// destruction while it still points to the device.
class DeviceLink {
public:
    DeviceLink() = default;
    ~DeviceLink() { remove(); }
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // False with error set when the link cannot be made.
    bool create(const std::string& path, const std::string& target, std::string& error);
    void remove();

private:
    std::string m_path;
    std::string m_target;
};

} // namespace probesim
