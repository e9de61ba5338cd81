// The line lists' rows as the screen shows them, at the scale factor the run was started with
// (1, 1.25, 1.5 or 2): every character of a line lies inside its row, none cut at its edges.
#include "ui/line_list.h"

#include <QApplication>
#include <QImage>
#include <QListWidgetItem>
#include <QPixmap>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Ink: a pixel far enough from the list's background.
bool ink(QRgb pixel, QRgb background) {
    return std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background)) +
               std::abs(qBlue(pixel) - qBlue(background)) >
           120;
}

int inkIn(const QImage& shot, const QRect& rect, QRgb background) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            count += ink(shot.pixel(x, y), background) ? 1 : 0;
        }
    }
    return count;
}

// On device pixels: the rows of rect that lie wholly on the shot.
QRect onShot(const QRect& rect, qreal ratio) {
    return QRect(QPoint(static_cast<int>(std::ceil(rect.left() * ratio)),
                        static_cast<int>(std::ceil(rect.top() * ratio))),
                 QPoint(static_cast<int>(std::floor((rect.right() + 1) * ratio)) - 1,
                        static_cast<int>(std::floor((rect.bottom() + 1) * ratio)) - 1));
}

// Of the log's and the values' rows (both 11 pixels): the underscores of a file name show, and
// no glyph (an accent above, a descender or an underscore below) reaches the row's top or
// bottom line of pixels, where it would be cut.
TEST(LineListPixels, EveryCharacterLiesInsideItsRow) {
    const char* const lines[] = {"golden_ref_v1.qcap", "ÉÑÁ gjpqy_", "Ý_Ç|[]"};
    for (const char* text : lines) {
        SCOPED_TRACE(text);
        ui::LineList list(11, nullptr);
        const QString line = QString::fromUtf8(text);
        list.setLines({QStringLiteral("0123"), line, QStringLiteral("0123")});
        list.resize(400, 120);
        list.show();
        QApplication::processEvents();
        const qreal ratio = list.devicePixelRatio();
        const QImage shot = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = list.palette().color(QPalette::Base).rgb();
        const QRect row = onShot(list.visualItemRect(list.item(1)), ratio);
        ASSERT_TRUE(shot.rect().contains(row));

        EXPECT_GT(inkIn(shot, row, background), 0);
        EXPECT_EQ(inkIn(shot, QRect(row.left(), row.top(), row.width(), 1), background), 0)
            << "something touches the row's top";
        EXPECT_EQ(inkIn(shot, QRect(row.left(), row.bottom(), row.width(), 1), background), 0)
            << "something touches the row's bottom";

        // Each underscore's own columns hold ink: the underscore itself.
        const QFontMetrics metrics = list.fontMetrics();
        const int margin = list.visualItemRect(list.item(1)).left();
        for (qsizetype at = line.indexOf(QLatin1Char('_')); at >= 0;
             at = line.indexOf(QLatin1Char('_'), at + 1)) {
            SCOPED_TRACE(at);
            const int left = metrics.horizontalAdvance(line.left(at));
            const int width = metrics.horizontalAdvance(QStringLiteral("_"));
            // The middle of the character's cell, clear of its neighbours' antialiasing.
            const QRect cell(margin + left + width / 4, 0, width / 2, 1);
            const QRect columns = onShot(cell, ratio);
            EXPECT_GT(inkIn(shot, QRect(columns.left(), row.top(), columns.width(), row.height()),
                            background),
                      0)
                << "the underscore is not shown";
        }
    }
}

} // namespace
