#pragma once

#include <QLabel>
#include <QString>

class QFontMetrics;

namespace ui {

// The line in width pixels: whole when it fits; else the longest word naming a path (a device,
// a file) is shortened in its middle, so the start and the end of the message stay, and when
// even that is not enough, the line is cut at the right, each cut marked by "…".
QString fitLine(const QString& line, const QFontMetrics& metrics, int width);

// The main window's message line: one line of text over its own background. text() is the
// whole message; what shows is fitLine's, and a message that had to be shortened shows whole
// in the line's tooltip.
class MessageLine : public QLabel {
    Q_OBJECT
public:
    explicit MessageLine(QWidget* parent = nullptr);

    // What the line shows now.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
