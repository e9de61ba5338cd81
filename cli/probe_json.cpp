/*
 * Builds the JSON facts of the version, configuration and port commands from values already read.
 * Each function returns an object without "format" and "command", which jsonDocumentText adds. A
 * channel's object is made separately from the list, so that other documents can extend it.
 */
#include "cli/probe_json.h"

#include "cli/json_document.h"

#include <QJsonArray>

namespace cli {

QJsonObject versionJson(const std::string& version) {
    return QJsonObject{{QStringLiteral("version"), utf8Text(version)}};
}

QJsonObject channelJson(int channel, const capture::ChannelRecord& record) {
    QJsonObject object = channelOptionsJson(record.active, record.rising, record.falling,
                                            record.trigger, record.inverted);
    // Channels are indexed from 0 in the code and numbered from 1 in the document: index 2 is
    // written as channel 3.
    object.insert(QStringLiteral("channel"), channel + 1);
    object.insert(QStringLiteral("options_byte"), record.optionsByte);
    return object;
}

QJsonObject configJson(const capture::Channels& channels) {
    QJsonArray array;
    for (int c = 0; c < capture::kChannelCount; ++c) {
        array.append(channelJson(c, channels[static_cast<std::size_t>(c)]));
    }
    return QJsonObject{{QStringLiteral("channels"), array}};
}

// Ports keep the order they are given in; with none, "ports" is an empty array, not null.
QJsonObject portsJson(const std::vector<probe::PortDescription>& ports) {
    QJsonArray array;
    for (const probe::PortDescription& port : ports) {
        array.append(QJsonObject{{QStringLiteral("device"), utf8Text(port.device)},
                                 {QStringLiteral("description"), utf8Text(port.description)},
                                 {QStringLiteral("manufacturer"), utf8Text(port.manufacturer)},
                                 {QStringLiteral("serial_number"), utf8Text(port.serialNumber)},
                                 {QStringLiteral("vendor_id"), numberOrNull(port.vendorId)},
                                 {QStringLiteral("product_id"), numberOrNull(port.productId)}});
    }
    return QJsonObject{{QStringLiteral("ports"), array}};
}

} // namespace cli
