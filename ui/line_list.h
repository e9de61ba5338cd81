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

private:
    QSize rowSize(const QString& line) const;

    int m_rowHeight = 0;
};

} // namespace ui
