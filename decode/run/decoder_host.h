#pragma once

#include "capture/channel_data.h"
#include "decode/host_records.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The decoder host (quonstrel-decode) run as a child process: the only way the window and the
// command-line tool reach libsigrokdecode, so neither loads it (nor Python) unless something
// is decoded, and a decoder that crashes or hangs cannot take them down.
namespace decode {

// What to say where the host or the decoders are not installed.
extern const char kInstallHint[];

// The host: $QUONSTREL_DECODE_HOST when set (tests point it elsewhere), else quonstrel-decode
// beside the running program (the build) or in libexec/quonstrel (installed). Empty when there
// is no such program.
QString decoderHostPath();

// The host's arguments for a run of these stacks ("run", then each stack as given).
QStringList runArguments(const std::vector<std::string>& stacks);

// A finished host's output and exit read as a run: a crash, a time-out or a missing host is
// an error of its own.
HostRun hostRunResult(const QByteArray& output, int exitCode, bool crashed);

// Blocking, for the command-line tool: decodes the capture; at most timeoutMs.
HostRun decodeCapture(const capture::Channels& channels, const std::vector<std::string>& stacks,
                      int timeoutMs);
// Whether the library takes these stacks, without decoding anything.
HostRun checkStacks(const std::vector<std::string>& stacks, int timeoutMs);
// The installed decoders, as the library describes them.
HostCatalog listDecoders(int timeoutMs);

} // namespace decode
