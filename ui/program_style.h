#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QRgb>

#include <map>
#include <utility>

namespace ui {

// The desktop's style for the program's windows, with one change: the arrow of a menu bar or
// tool bar too narrow for its entries is drawn here instead of read from Qt's PNG resources.
// Reading it was the window's only use of Qt's image readers during its start, and their first
// use loads every image format plugin (GIF, ICO, JPEG and the JPEG library), some milliseconds
// before the first paint.
class ProgramStyle : public QProxyStyle {
public:
    // Over the given style (taken), else over the desktop's.
    explicit ProgramStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // The arrows drawn so far, by direction (down) and colour: every menu bar asks for one when
    // it is made and again when the style changes.
    mutable std::map<std::pair<bool, QRgb>, QIcon> m_arrows;
};

} // namespace ui
