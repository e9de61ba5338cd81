/*
 * Builds the program's fonts through one shared helper, which registers the substitute families
 * before it creates a font, so callers need no set-up call of their own.
 */
#include "app/fonts.h"

namespace fonts {

void installSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"));
}

namespace {
QFont make(const QString& family, int pixelHeight, bool bold, QFont::StyleHint hint) {
    // Repeating this for another font is harmless: Qt keeps a substitute once per family, however
    // often it is inserted.
    installSubstitutes();
    QFont font(family);
    font.setStyleHint(hint);
    // The height is in pixels, not points, so the screen's resolution does not change it.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
} // namespace

QFont verdana(int pixelHeight, bool bold) {
    return make(QStringLiteral("Verdana"), pixelHeight, bold, QFont::SansSerif);
}

QFont msSansSerif(int pixelHeight) {
    return make(QStringLiteral("MS Sans Serif"), pixelHeight, false, QFont::SansSerif);
}

QFont lucidaConsole(int pixelHeight) {
    return make(QStringLiteral("Lucida Console"), pixelHeight, false, QFont::TypeWriter);
}

} // namespace fonts
