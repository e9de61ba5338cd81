/*
 * Builds the program's fonts from a family name and a pixel height. The public font functions go
 * through makeFont, which registers the substitutes before it creates a font, so callers need no
 * set-up call first.
 */
#include "ui/fonts.h"

namespace ui {

namespace {
constexpr int kStatusBarPixels = 10;

struct Substitute {
    const char* designed;
    const char* installed;
};
constexpr Substitute kSubstitutes[] = {
    {"Verdana", "DejaVu Sans"},
    {"Lucida Console", "DejaVu Sans Mono"},
    {"MS Sans Serif", "Liberation Sans"},
};

QFont makeFont(const QString& family, int pixelHeight, bool bold, QFont::StyleHint hint) {
    installFontSubstitutes();
    QFont font(family);
    font.setStyleHint(hint);
    // Pixels, not points, so the text height does not vary with the screen's logical DPI.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
} // namespace

void installFontSubstitutes() {
    for (const Substitute& s : kSubstitutes) {
        // Runs again for each font made; Qt skips a substitute already listed for the family, so
        // the table does not grow.
        QFont::insertSubstitution(QString::fromLatin1(s.designed),
                                  QString::fromLatin1(s.installed));
    }
}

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

QFont statusBarFont() {
    return makeFont(QStringLiteral("MS Sans Serif"), kStatusBarPixels, false, QFont::SansSerif);
}

} // namespace ui
