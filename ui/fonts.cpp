#include "ui/fonts.h"

namespace ui {

void installFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"));
}

namespace {
QFont makeFont(const QString& family, int pixelHeight, bool bold, QFont::StyleHint hint) {
    installFontSubstitutes();
    QFont font(family);
    font.setStyleHint(hint);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
} // namespace

QFont verdanaFont(int pixelHeight, bool bold) {
    return makeFont(QStringLiteral("Verdana"), pixelHeight, bold, QFont::SansSerif);
}

QFont msSansSerifFont(int pixelHeight) {
    return makeFont(QStringLiteral("MS Sans Serif"), pixelHeight, false, QFont::SansSerif);
}

QFont lucidaConsoleFont(int pixelHeight) {
    QFont font = makeFont(QStringLiteral("Lucida Console"), pixelHeight, false, QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

} // namespace ui
