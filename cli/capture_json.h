#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_data.h"
#include "cli/command_files.h"

#include <QJsonObject>

#include <optional>
#include <string>
#include <vector>

// The facts of a capture (download, show, compare), for --json (docs/json.md).
namespace cli {

struct CaptureFacts {
    std::optional<std::string> captureFile; // none: downloaded from the probe
    bool statistics = false;                // --stats
    std::optional<QJsonObject> comparison;  // compare, download --expect
    std::vector<NamedFile> files;           // the files the command writes
    capture::CaptureMarks marks;            // the capture file's and --mark's, in time order
};

// {"capture_file", "channels", "files", "marks"} and "comparison" when there is one. Each mark
// is {"name", "us", "ticks", "note"}. Per channel its
// options and, for an active one, its present rows (raw counts and exact times) and, with
// statistics asked for, its figures; null for an inactive one.
QJsonObject captureJson(const capture::Channels& channels, const CaptureFacts& facts);

// One row: its index, each edge's overflow and timer counts and exact time, and the pulse as
// the values report computes it, |falling - rising|.
QJsonObject rowJson(int index, const capture::EdgePair& row);

// A channel's statistics (capture::channelStatistics) with every length in microseconds.
QJsonObject statisticsJson(const capture::ChannelRecord& channel);

} // namespace cli
