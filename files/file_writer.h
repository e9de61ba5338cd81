#pragma once

#include "files/file_error.h"
#include "files/system_reason.h"

#include <string>
#include <string_view>
#include <vector>

// Every file the programs write goes through here: a write is whole or it fails, with the
// file's name and the system's reason, and an old file is never left half replaced.
namespace files {

// A file that could not be written: "cannot write <path>: <reason>", the reason in the
// system's words ("No space left on device").
class WriteError : public FileError {
public:
    WriteError(const std::string& path, const std::string& reason)
        : FileError("write", path, reason) {}
};

// One whole output: a file to write, or an open descriptor such as standard output.
struct Output {
    // The file, or for a descriptor the name its errors use ("standard output").
    std::string path;
    std::string bytes;
    // Written in place when not -1; not closed.
    int descriptor = -1;
    // A descriptor written only once every file is in its place: a document that lists them.
    bool afterFiles = false;
    // A symbolic link at path is followed, as the user who made it meant; false refuses it.
    bool followsLinks = true;
};

// The reason of a write refused because its name is a symbolic link that is not followed.
inline constexpr char kLinkRefused[] = "es un enlace simbólico, que no se sigue";
// The reason of a write given up because the program was interrupted before the renames.
inline constexpr char kInterrupted[] = "interrumpido antes de ponerlo en su sitio";

// Writes bytes as the whole new content of path, by what path is:
// - a regular file, or a name not taken yet: a temporary file in the same folder is written,
//   synced and renamed over the old one, whose permissions it keeps; on any failure the old
//   file stays whole and the temporary is removed;
// - a character device or a FIFO (a terminal, /dev/null, a pipe): written in place;
// - a symbolic link: the same for the file it leads to, and the link stays a link.
// Every write, the sync and the close are checked. Throws WriteError.
void writeFile(const std::string& path, std::string_view bytes);

// As writeFile, for a file the program names itself (the serial trace): a symbolic link at path
// is refused, never followed, so a link another user made there cannot send the write onto a
// file of someone else's. A link made after the check is replaced by the rename, not followed.
void writeOwnFile(const std::string& path, std::string_view bytes);

// Writes several outputs all or nothing: every regular file goes to its temporary first, then
// devices, FIFOs and descriptors are written, then the temporaries are renamed into place, then
// the descriptors written after the files. A failure before the renames changes no regular
// file, and an interruption noted by then (files/interruption.h) writes no output at all;
// SIGINT and SIGTERM are held back during the renames. A temporary is locked while it lives, and
// temporaries that dead processes left in an output's folder are removed the first time it is
// written to. Throws WriteError for the first failure.
void writeFiles(const std::vector<Output>& outputs);

// Writes bytes over the content of the file at path where it is, then cuts the file to their
// length: for a file its user may write in a folder that takes no new files, where no temporary
// can be made beside it. The room the new content needs is reserved first, so a full file
// system refuses the write before any byte changes; a failure after that (an I/O error) can
// leave the file part new, part old, and is reported all the same. Every write, the cut, the
// sync and the close are checked. Throws WriteError.
void rewriteInPlace(const std::string& path, std::string_view bytes);

// As writeFile. When that fails, path's folder takes no new files and path is a file this user
// may write (a shared installation prepared with a file its users may change), path is
// rewritten in place instead, and a failure there is the one thrown.
void writeFileOrRewriteInPlace(const std::string& path, std::string_view bytes);

} // namespace files
