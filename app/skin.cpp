#include "app/skin.h"

#include "ui/program_style.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace app {

namespace skin {

void activate() {
    QApplication::setStyle(new ui::ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QPalette p;
    const QColor window(45, 48, 54);
    const QColor base(30, 32, 36);
    const QColor text(220, 222, 226);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(58, 62, 70));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 110, 180));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 122, 128));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 122, 128));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 122, 128));
    QApplication::setPalette(p);
    // Menus draw a disabled entry's text etched with the light shade, which on this dark
    // background made it brighter than an enabled one: there the etch is the background, and
    // the text fainter.
    QPalette menus = p;
    const QColor faint(100, 103, 110);
    menus.setColor(QPalette::Disabled, QPalette::Light, window);
    menus.setColor(QPalette::Disabled, QPalette::Text, faint);
    menus.setColor(QPalette::Disabled, QPalette::WindowText, faint);
    menus.setColor(QPalette::Disabled, QPalette::ButtonText, faint);
    QApplication::setPalette(menus, "QMenu");
}

} // namespace skin

} // namespace app
