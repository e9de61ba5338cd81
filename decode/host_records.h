#pragma once

#include "decode/annotation.h"
#include "decode/decoder_info.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records the decoder host (quonstrel-decode) writes on its standard output, one a line
// (host_fields.h), and their reading back. Both sides use these, so the format lives here only.
//
//   rate     <hz> <ticks a sample>
//   ann      <stack> <decoder> <channel> <row> <class> <start tick> <end tick> <text>...
//   failed   <stack> <decoder> <reached tick> <message>
//   error    usage|missing|internal <message>        the run as a whole could not be made
//   decoder  <id> <name> <long name> <description> <inputs, comma-separated> <outputs>
//   channel  <id> <name> <description> required|optional   (of the decoder before)
//   option   <id> <description> <default> <value>...
//   row      <id> <description>
namespace decode {

enum class HostErrorKind {
    Usage,   // a decoder, option or channel the library does not take (exit status 2)
    Missing, // the library or its decoders are not installed
    Internal // the host could not run (its input, the library's start)
};

struct HostError {
    HostErrorKind kind = HostErrorKind::Internal;
    std::string message;

    bool operator==(const HostError&) const = default;
};

std::string rateRecord(std::uint64_t hz, std::int64_t ticksPerSample);
std::string annotationRecord(const Annotation& annotation);
std::string failureRecord(const DecoderFailure& failure);
std::string errorRecord(const HostError& error);
std::vector<std::string> decoderRecords(const DecoderInfo& decoder);

struct HostRun {
    Decoded decoded;
    std::optional<HostError> error;
};

// A run's output. A line that is no record is an internal error naming it.
HostRun parseRunRecords(std::string_view text);

struct HostCatalog {
    std::vector<DecoderInfo> decoders;
    std::optional<HostError> error;
};

HostCatalog parseCatalogRecords(std::string_view text);

} // namespace decode
