/*
 * Keeps the current capture, an optional reference, and the marks twice: as they stand and as last
 * read or saved. The public changes go through takeOptions, takeEdgeTables and setMarks, which
 * write the members; the first two emit nothing themselves, so a caller can store options and
 * tables together before a slot runs. The order of the signals within each change is part of what
 * observers rely on.
 */
#include "capture/capture_document.h"

#include <array>

namespace capture {

CaptureDocument::CaptureDocument(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("captureDocument"));
}

// A negative channel turns into a huge index in the cast, so at() refuses it just as it refuses
// one past the end.
const ChannelRecord& CaptureDocument::channel(int channel) const {
    return m_channels.at(static_cast<std::size_t>(channel));
}

ChannelRecord& CaptureDocument::record(int channel) {
    return m_channels.at(static_cast<std::size_t>(channel));
}

// optionsByte is always the five flags packed, so comparing it compares them.
bool CaptureDocument::takeOptions(int channel, ChannelRecord options) {
    // options is the caller's record by value: packing it here changes only the copy, and makes
    // the byte agree with the flags when the caller has set nothing but flags.
    packOptions(options);
    ChannelRecord& target = record(channel);
    const bool changed = options.optionsByte != target.optionsByte;
    target.optionsByte = options.optionsByte;
    // Only the byte is copied and the flags are derived from it; assigning the whole record would
    // overwrite target's edge table too.
    unpackOptions(target);
    return changed;
}

void CaptureDocument::tellOptions(int channel, bool changed) {
    if (changed) {
        emit optionsChanged(channel);
    }
}

void CaptureDocument::applyChannelAction(int channel, ChannelAction action, bool checked) {
    ChannelRecord options = this->channel(channel);
    capture::applyChannelAction(options, action, checked);
    tellOptions(channel, takeOptions(channel, options));
}

// The byte goes through the flags and is packed again, so bits outside the five flags never count
// as a change: 0xF8 and 0xFF store the same options.
void CaptureDocument::setOptionsByte(int channel, std::uint8_t byte) {
    ChannelRecord options;
    options.optionsByte = byte;
    unpackOptions(options);
    tellOptions(channel, takeOptions(channel, options));
}

void CaptureDocument::replaceCapture(const Channels& channels, const CaptureSource& source,
                                     const CaptureMarks& marks) {
    // Storing a channel loses its old byte, so the result of each comparison is kept until the
    // tables are in too; a slot of optionsChanged then never sees new options over old edges.
    std::array<bool, kChannelCount> changed{};
    for (int n = 0; n < kChannelCount; ++n) {
        changed[static_cast<std::size_t>(n)] =
            takeOptions(n, channels[static_cast<std::size_t>(n)]);
    }
    takeEdgeTables(edgeTablesOf(channels), source);
    for (int n = 0; n < kChannelCount; ++n) {
        tellOptions(n, changed[static_cast<std::size_t>(n)]);
    }
    emit edgeTablesReplaced();
    // Set before setMarks, so marksUnsaved() is already false when marksChanged is emitted. Both
    // lists are sorted the same way, otherwise a file with its marks out of order would look
    // edited as soon as it is opened.
    m_savedMarks = marksInTimeOrder(marks);
    setMarks(marks);
    emit newCapture();
}

void CaptureDocument::replaceEdgeTables(const EdgeTables& tables, const CaptureSource& source) {
    takeEdgeTables(tables, source);
    emit edgeTablesReplaced();
    m_savedMarks.clear();
    setMarks({});
    emit newCapture();
}

void CaptureDocument::restoreEdgeTables(const EdgeTables& tables, const CaptureSource& source) {
    takeEdgeTables(tables, source);
    emit edgeTablesReplaced();
}

void CaptureDocument::setMarks(const CaptureMarks& marks) {
    CaptureMarks ordered = marksInTimeOrder(marks);
    // Compared after sorting, so the same marks handed over in another order tell nothing, unless
    // marks on the same tick have swapped places.
    if (ordered == m_marks) {
        return;
    }
    m_marks = std::move(ordered);
    emit marksChanged();
}

void CaptureDocument::takeEdgeTables(const EdgeTables& tables, const CaptureSource& source) {
    for (std::size_t n = 0; n < tables.size(); ++n) {
        m_channels[n].edges = tables[n];
    }
    m_source = source;
}

void CaptureDocument::replaceWithTrimmed(const EdgeTables& tables, std::int64_t movedTicks) {
    CaptureSource source = m_source;
    source.trimmed = true;
    restoreEdgeTables(tables, source);
    if (movedTicks != 0) {
        // m_savedMarks is not moved along, so marks shifted by a trim are compared with their old
        // positions and count as unsaved.
        setMarks(marksMovedBy(m_marks, movedTicks));
    }
}

void CaptureDocument::setReference(const Channels& channels, const QString& filePath,
                                   const CaptureMarks& marks) {
    setReference(ReferenceCapture{channels, filePath, std::nullopt, {}, marks});
}

// Unlike setMarks, this makes no comparison: setting an equal reference again still emits
// referenceChanged.
void CaptureDocument::setReference(ReferenceCapture reference) {
    reference.marks = marksInTimeOrder(reference.marks);
    m_reference = std::move(reference);
    emit referenceChanged();
}

void CaptureDocument::clearReference() {
    if (!m_reference) {
        return;
    }
    m_reference.reset();
    emit referenceChanged();
}

} // namespace capture
