#pragma once

#include <stdexcept>
#include <string>

namespace probe {

// A reply that cannot be read. The message is UTF-8 and is what the operator sees.
class ReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace probe
