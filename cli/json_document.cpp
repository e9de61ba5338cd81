#include "cli/json_document.h"

#include "capture/pulse_figures.h"

#include <QJsonDocument>

namespace cli {

JsonLayout jsonLayoutFor(bool prettyAsked, bool standardOutputIsTerminal) {
    return prettyAsked || standardOutputIsTerminal ? JsonLayout::Indented : JsonLayout::Compact;
}

std::string jsonDocumentText(Command command, QJsonObject facts, JsonLayout layout) {
    facts.insert(QStringLiteral("format"), kJsonFormat);
    facts.insert(QStringLiteral("command"), utf8Text(std::string(commandName(command))));
    return jsonText(facts, layout);
}

std::string jsonText(const QJsonObject& object, JsonLayout layout) {
    if (layout == JsonLayout::Indented) {
        // Indented output ends with a newline of its own.
        return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + '\n';
}

QString utf8Text(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QJsonValue usOfTenths(std::int64_t tenths) {
    // tenths is exact in a double (below 2^53), and the division rounds to the double nearest
    // to the decimal, the one Qt writes back as that decimal.
    return static_cast<double>(tenths) / 10.0;
}

QJsonValue usOfTicks(std::int64_t ticks) {
    return usOfTenths(ticks * 2);
}

QJsonValue usOfMeanTicks(double ticks) {
    return ticks / (capture::kTicksPerSecond / 1e6);
}

QJsonObject channelOptionsJson(bool active, bool rising, bool falling, bool trigger,
                               bool inverted) {
    return QJsonObject{{QStringLiteral("active"), active},
                       {QStringLiteral("rising"), rising},
                       {QStringLiteral("falling"), falling},
                       {QStringLiteral("trigger"), trigger},
                       {QStringLiteral("inverted"), inverted}};
}

} // namespace cli
