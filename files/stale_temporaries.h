#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

// The checked writer's temporary files by name, and the ones dead processes left behind: a
// process killed between writing a temporary and renaming it (SIGKILL, a power cut) leaves a
// full-size ".qt…" file beside its output.
namespace files {

// ".qt", the writer's process number in five base-36 digits, then six digits of random: always
// fourteen characters.
std::string temporaryFileName(pid_t writer, std::uint64_t random);

// The process number in a name of that pattern; none for any other name.
std::optional<pid_t> temporaryWriter(std::string_view name);

// Removes, from the open folder, each temporary whose writer is no live process and which no
// process holds locked; others' files the folder keeps from this user are left alone. The
// first call for a folder does the work; later ones for the same folder return at once.
void removeStaleTemporariesOnce(int folder);

} // namespace files
