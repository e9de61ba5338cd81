#pragma once

#include "cli/cli_options.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// What --json prints: one JSON document per command, in the shape docs/json.md describes. Built
// with Qt's JSON classes, so every text is escaped and every number written as JSON has it.
namespace cli {

// The shape's version, "format" in every document; a key removed or changed in meaning raises
// it, a key added does not.
inline constexpr int kJsonFormat = 1;

// How a document is laid out: on one line, as programs read it, or indented for a person.
enum class JsonLayout { Compact, Indented };

// Indented for a person: when standard output is a terminal, or when --json=pretty asks;
// compact for a program reading a pipe or a file.
JsonLayout jsonLayoutFor(bool prettyAsked, bool standardOutputIsTerminal);

// The document's text: {"format": kJsonFormat, "command": its word} and the facts, in the
// layout, UTF-8, ending with a newline. The layout changes only the blanks between the tokens.
std::string jsonDocumentText(Command command, QJsonObject facts,
                             JsonLayout layout = JsonLayout::Indented);

// An object's text as every document writes it in the layout, UTF-8, ending with a newline. The
// one place the documents' layout is made.
std::string jsonText(const QJsonObject& object, JsonLayout layout = JsonLayout::Indented);

// A time or length of 0.2 us ticks in microseconds. The number is tenths / 10 as a double, and
// Qt writes a double in the fewest digits that read back as the same double: for any magnitude
// under 10^14 us (15 significant digits, every time a capture holds) that is exactly the decimal
// of the tenths, "0.2", "123456789.6", "-1234.6", "20".
QJsonValue usOfTicks(std::int64_t ticks);
QJsonValue usOfTenths(std::int64_t tenths);
// A mean of ticks, which is no whole number of them, in microseconds as near as a double gets.
QJsonValue usOfMeanTicks(double ticks);

// A UTF-8 text as a JSON string.
QString utf8Text(const std::string& text);

// A double where the figure is known, else null.
template <typename Number> QJsonValue numberOrNull(const std::optional<Number>& value) {
    return value ? QJsonValue(static_cast<double>(*value)) : QJsonValue(QJsonValue::Null);
}

// A channel's five options: "active", "rising", "falling", "trigger", "inverted".
QJsonObject channelOptionsJson(bool active, bool rising, bool falling, bool trigger, bool inverted);

} // namespace cli
