/*
 * Makes link targets for a document's headings out of their text.
 */
#include "app/help_anchors.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace app {

QString headingAnchor(const QString& title) {
    QString anchor;
    bool gap = false;
    // A gap is written only when another letter or digit follows, so none ends the anchor: "1.
    // ¿Qué es?" gives "1-qué-es".
    for (const QChar c : title.toLower()) {
        if (c.isLetterOrNumber()) {
            if (gap && !anchor.isEmpty()) {
                anchor += QLatin1Char('-');
            }
            anchor += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return anchor;
}

void anchorHeadings(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block's length counts its separator, so 1 means an empty heading, with no text to
        // carry an anchor.
        if (block.blockFormat().headingLevel() == 0 || block.length() <= 1) {
            continue;
        }
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat named;
        named.setAnchor(true);
        named.setAnchorNames({headingAnchor(block.text())});
        // Merging adds the anchor and leaves the heading's other character formatting as it was.
        cursor.mergeCharFormat(named);
    }
}

} // namespace app
