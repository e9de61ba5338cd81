#include "cli/rounds_document.h"

#include "cli/json_document.h"
#include "files/file_writer.h"

#include <QJsonArray>

#include <string_view>
#include <utility>

namespace cli {

namespace {

// The document's rounds array sits at this depth; jsonDocumentText indents by four blanks.
constexpr std::string_view kRoundIndent = "        ";
constexpr std::string_view kRoundsKey = "\"rounds\": [";
constexpr std::string_view kRoundsEnd = "\n    ]\n}\n";
// The same in the compact layout, where no blank stands between the tokens.
constexpr std::string_view kCompactRoundsKey = "\"rounds\":[";
constexpr std::string_view kCompactRoundsEnd = "]}\n";

// One round's object as jsonDocumentText writes it inside the array: each line indented to the
// array's depth, no newline at the end.
std::string indentedRound(const QJsonObject& round) {
    const std::string text = jsonText(round);
    std::string indented;
    indented.reserve(text.size() + text.size() / 8);
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        const std::size_t next = end == std::string::npos ? text.size() : end;
        indented += kRoundIndent;
        indented.append(text, from, next - from);
        if (next + 1 < text.size()) {
            indented += '\n';
        }
        from = next + 1;
    }
    return indented;
}

} // namespace

RoundsDocument::RoundsDocument(RoundsFacts facts, JsonLayout layout)
    : m_facts(std::move(facts)), m_layout(layout), m_rounds("el documento JSON de las rondas") {}

void RoundsDocument::add(const RoundResult& round) {
    const QJsonObject object = roundJson(round, m_facts);
    if (m_layout == JsonLayout::Compact) {
        if (!m_rounds.empty()) {
            m_rounds.append(",");
        }
        std::string text = jsonText(object, JsonLayout::Compact);
        text.pop_back(); // the newline that ends a document
        m_rounds.append(text);
        return;
    }
    if (!m_rounds.empty()) {
        m_rounds.append(",\n");
    }
    m_rounds.append(indentedRound(object));
}

void RoundsDocument::print(const RepeatResults& results, int descriptor,
                           const std::string& descriptorName) const {
    // The document with no rounds gives every part but them, in its own order.
    const std::string empty = jsonDocumentText(
        Command::Download,
        QJsonObject{{QStringLiteral("rounds"), QJsonArray()},
                    {QStringLiteral("across_rounds"), acrossRoundsJson(results, m_facts)}},
        m_layout);
    const bool compact = m_layout == JsonLayout::Compact;
    const std::string_view roundsKey = compact ? kCompactRoundsKey : kRoundsKey;
    const auto write = [&](std::string bytes) {
        files::writeFiles({files::Output{descriptorName, std::move(bytes), descriptor}});
    };
    const std::size_t key = empty.rfind(roundsKey);
    if (m_rounds.empty() || key == std::string::npos) {
        write(empty);
        return;
    }
    write(empty.substr(0, key + roundsKey.size()) + (compact ? "" : "\n"));
    m_rounds.copyTo(descriptor, descriptorName);
    write(std::string(compact ? kCompactRoundsEnd : kRoundsEnd));
}

} // namespace cli
