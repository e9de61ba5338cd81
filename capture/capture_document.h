#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_controls.h"
#include "capture/channel_data.h"
#include "capture/level_timeline.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace capture {

// Where the current capture came from: enough to name it in a caption or a log line.
struct CaptureSource {
    enum class Kind { Nothing, Probe, File };

    Kind kind = Kind::Nothing;
    // The capture file read, when kind is File.
    QString filePath;
    // "Editar Datos" has cut or moved the tables since they arrived.
    bool trimmed = false;

    bool operator==(const CaptureSource&) const = default;
};

// A capture to compare the current one with, and the file it was read from: a capture file's
// channels, or a Value Change Dump's levels.
struct ReferenceCapture {
    Channels channels{};
    QString filePath;
    // A dump's: each channel's levels, none where no signal plays it; none for a capture file.
    std::optional<std::array<std::optional<LevelTimeline>, kChannelCount>> dumpLevels;
    // What a report says of where it came from, after its name (a dump's signals).
    std::vector<std::string> notes;
    // A capture file's own marks, shown muted; none for a dump.
    CaptureMarks marks;
};

// The capture the window works on: the three channels' options and edge tables, where the
// tables came from, and the reference capture. Every change goes through it, and it tells
// what changed, once per change, after the change is whole:
//  - optionsChanged(channel): that channel's five options now differ from before (a click, the
//    probe's options, a capture file); a change that leaves them as they were says nothing;
//  - edgeTablesReplaced(): a new capture arrived (a download, a capture file, a trim), even one
//    equal to the last; its options, when they came with it, were told first, channel by
//    channel;
//  - referenceChanged(): a reference was set, or the one there was removed;
//  - marksChanged(): the marks differ from before (put, moved, renamed, a note, removed, or
//    those of a new capture);
//  - newCapture(): told after edgeTablesReplaced when the capture is a new one (a download, a
//    capture file), not a trim of the one there was: what was edited on the last one is gone.
// A new capture brings its own marks (a file's) or none (a download). A trim keeps them. The
// marks are unsaved once they differ from those last read or saved with the capture.
// optionsByte always holds the five flags packed. The reference survives every change of the
// current capture. Observers handle their own errors: a slot must not throw into the signal.
class CaptureDocument : public QObject {
    Q_OBJECT
public:
    explicit CaptureDocument(QObject* parent = nullptr);

    const Channels& channels() const { return m_channels; }
    // channel: 0, 1 or 2.
    const ChannelRecord& channel(int channel) const;
    const CaptureSource& source() const { return m_source; }
    // Edge tables have arrived at least once (the options alone do not make a capture).
    bool hasCapture() const { return m_source.kind != CaptureSource::Kind::Nothing; }
    const std::optional<ReferenceCapture>& reference() const { return m_reference; }

    // One click on a channel's controls (applyChannelAction).
    void applyChannelAction(int channel, ChannelAction action, bool checked = false);
    // The options the probe reports for a channel: bits 7..3 of byte.
    void setOptionsByte(int channel, std::uint8_t byte);

    // A whole capture, options, tables and marks, in place of the current one (a capture file).
    void replaceCapture(const Channels& channels, const CaptureSource& source,
                        const CaptureMarks& marks = {});
    // New edge tables under the current options (a download).
    void replaceEdgeTables(const EdgeTables& tables, const CaptureSource& source);
    // The current capture's tables after a trim: the source stays, marked trimmed; the marks
    // move by movedTicks ticks, as the edges did.
    void replaceWithTrimmed(const EdgeTables& tables, std::int64_t movedTicks = 0);
    // The tables and source of before a trim, back (undoing it); the marks stay.
    void restoreEdgeTables(const EdgeTables& tables, const CaptureSource& source);

    // The marks in time order.
    const CaptureMarks& marks() const { return m_marks; }
    // The marks from now on, put in time order; marksChanged when they differ.
    void setMarks(const CaptureMarks& marks);
    // The marks differ from those last read or saved.
    bool marksUnsaved() const { return m_marks != m_savedMarks; }
    // The marks there are now have been written with the capture.
    void marksWereSaved() { m_savedMarks = m_marks; }

    void setReference(const Channels& channels, const QString& filePath,
                      const CaptureMarks& marks = {});
    void setReference(ReferenceCapture reference);
    // Removes the reference; nothing happens, and nothing is told, when there is none.
    void clearReference();

signals:
    void optionsChanged(int channel);
    void edgeTablesReplaced();
    void referenceChanged();
    void marksChanged();
    void newCapture();

private:
    ChannelRecord& record(int channel);
    // Takes the five flags of options into channel, packed; true when they differ from before.
    bool takeOptions(int channel, ChannelRecord options);
    void tellOptions(int channel, bool changed);
    void takeEdgeTables(const EdgeTables& tables, const CaptureSource& source);

    Channels m_channels{};
    CaptureSource m_source;
    std::optional<ReferenceCapture> m_reference;
    CaptureMarks m_marks;
    CaptureMarks m_savedMarks;
};

} // namespace capture
