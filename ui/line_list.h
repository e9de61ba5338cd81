#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

namespace ui {

// The line list of the log and values windows: text lines in the fixed-pitch face of
// rowHeight pixels, in rows tall enough for every character (accents, descenders, underscores)
// to show whole, each line shown whole (never elided), with a horizontal scroll bar whenever
// the widest line is wider than the list.
class LineList : public QListWidget {
    Q_OBJECT
public:
    LineList(int rowHeight, QWidget* parent);

    void appendLine(const QString& line);
    // Replaces every line.
    void setLines(const QStringList& lines);

    // The list's width that shows its widest line whole beside a vertical scroll bar.
    int widthForLines() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    class LazyRow;

    QSize rowSize(const QString& line) const;
    // The line's width in the list's font: for a line of the characters the fixed-pitch face
    // draws at one advance (printable Latin-1), their count times that advance, as a text
    // layout would give it; any other line is laid out.
    int lineWidth(const QString& line) const;

    int m_designedRowHeight;
    // The rows' height in the list's font, tall enough for every character; before it is known
    // (negative), the font's metrics have not been asked.
    mutable int m_rowHeight = -1;
    // The one advance of printable Latin-1 in the list's font, in pixels; 0 when the font does
    // not draw them all at one advance, or before it is known (negative).
    mutable qreal m_fixedAdvance = -1;
    mutable int m_rowMargin = -1;
};

} // namespace ui
