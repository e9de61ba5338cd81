#pragma once

#include <string>

// Why a serial device cannot be opened, when the reason is its permissions, and what to do.
namespace probe {

// The device node a port name stands for: a path as it is, a bare name ("ttyUSB0") below /dev.
std::string devicePath(const std::string& portName);

// True when the device exists and its permissions deny this process reading and writing it.
bool permissionDenied(const std::string& path);

// The name of the group that owns the device node; empty when it cannot be read.
std::string ownerGroup(const std::string& path);

// The name of the user this process runs as; empty when it cannot be read.
std::string userName();

// The message for a device the user may not open: what happened, in plain words, and the usual
// fix, joining the group that owns the device (named when known, else the usual "dialout").
// A device of the group root is not one to join: then the user is sent to the administrator.
// UTF-8.
std::string permissionDeniedText(const std::string& device, const std::string& group,
                                 const std::string& user);

} // namespace probe
