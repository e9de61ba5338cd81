#pragma once

#include <QString>

class QTextDocument;

namespace app {

// The anchors of a guide's headings, which Markdown read by Qt does not make: a link "#name"
// leads to the heading whose anchor is name. The rule is the one the build checks the guide's
// links by (packaging/user_guide.cmake): the title in lower case, each run of characters that
// are neither letters nor digits one "-", none at either end.
QString headingAnchor(const QString& title);

// Gives every heading of document its anchor.
void anchorHeadings(QTextDocument& document);

} // namespace app
