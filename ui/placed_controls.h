#pragma once

#include <QRect>
#include <QString>
#include <Qt>

class QFrame;
class QPushButton;
class QWidget;

// Controls at the places and sizes of the windows' design, named as on screen.
namespace ui {

QPushButton* placedButton(QWidget* parent, const char* name, const QString& caption, QRect place,
                          bool enabled = true);

// A sunken panel frame; the caller places it.
QFrame* sunkenPanel(QWidget* parent, const char* name);

// The frame of the secondary windows: a title bar with the close button alone.
inline constexpr Qt::WindowFlags kSecondaryWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace ui
