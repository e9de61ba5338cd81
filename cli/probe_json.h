#pragma once

#include "capture/channel_data.h"
#include "probe/port_description.h"

#include <QJsonObject>

#include <string>
#include <vector>

// The facts of the commands that ask the probe or the system, for --json (docs/json.md).
namespace cli {

// version: {"version": the firmware's text}.
QJsonObject versionJson(const std::string& version);

// get-config: {"channels": [...]}, per channel its number (1..3), the byte it packs into and
// its five options.
QJsonObject configJson(const capture::Channels& channels);

// ports: {"ports": [...]}, per port its device, description, manufacturer, serial number and
// USB vendor and product ids (numbers, null when the port reports none); empty without ports.
QJsonObject portsJson(const std::vector<probe::PortDescription>& ports);

// One channel's number, options byte and options, the start of its object in every document.
QJsonObject channelJson(int channel, const capture::ChannelRecord& record);

} // namespace cli
