/*
 * Assembles the Spanish text for an unreadable reply piece by piece, and words one such reason,
 * the overlong reply, with the framer's own limit.
 */
#include "probe/rejected_reply.h"

#include "probe/reply_framer.h"

namespace probe {

std::string rejectedReplyText(std::string_view command, std::string_view where,
                              std::string_view reason) {
    std::string text = "Respuesta a \"";
    text += command;
    text += "\" no válida";
    // An empty place leaves out its parentheses too.
    if (!where.empty()) {
        text += " (";
        text += where;
        text += ')';
    }
    text += ": ";
    text += reason;
    return text;
}

std::string overflowReason() {
    return "pasa de " + std::to_string(ReplyFramer::kMaxReplyLength) +
           " caracteres sin la marca de fin \"^\"; se dejó de leer";
}

} // namespace probe
