#pragma once

#include "cli/json_document.h"
#include "cli/round_results.h"
#include "cli/rounds_json.h"
#include "files/spool.h"

#include <string>

namespace cli {

// The document of download --repeat --json, made as the rounds end so that memory does not grow
// with them: each round's object is written out to a spool once the round is over, and the
// whole document printed at the end, the same text, byte for byte, as jsonDocumentText of
// roundsJson over every round in the same layout. Throws files::WriteError when the spool cannot
// be made.
class RoundsDocument {
public:
    explicit RoundsDocument(RoundsFacts facts, JsonLayout layout = JsonLayout::Indented);

    // Throws files::WriteError.
    void add(const RoundResult& round);
    // The document's text: across_rounds, command and format, then the rounds added, in that
    // order. Throws files::WriteError; descriptorName names the descriptor in its message.
    void print(const RepeatResults& results, int descriptor,
               const std::string& descriptorName) const;

private:
    RoundsFacts m_facts;
    JsonLayout m_layout;
    files::Spool m_rounds;
};

} // namespace cli
