/*
 * Looks up errno texts through the standard library's system category.
 */
#include "files/system_reason.h"

#include <system_error>

namespace files {

std::string systemReason(int error) {
    return std::system_category().message(error);
}

} // namespace files
