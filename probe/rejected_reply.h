#pragma once

#include <string>
#include <string_view>

namespace probe {

// What the operator reads about a reply that cannot be read, in the window's box and log and on
// the command line's standard error alike (UTF-8): which command's reply, where in it when that
// is known, and why. rejectedReplyText("C", "primera línea", "' 1A' is not a valid integer
// value") is "Respuesta a "C" no válida (primera línea): ' 1A' is not a valid integer value";
// where may be empty.
std::string rejectedReplyText(std::string_view command, std::string_view where,
                              std::string_view reason);

// Why a reply that outgrew ReplyFramer::kMaxReplyLength was given up.
std::string overflowReason();

} // namespace probe
