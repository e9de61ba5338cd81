#pragma once

#include "settings/window_fit.h"

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// What the desktop shows of its screens and window frames, for settings::fitOnScreens.
namespace ui {

// The available area of each screen there is now, and the primary one.
settings::Screens desktopScreens();

// True where the desktop, not the program, decides where windows go (Wayland): a window is
// sized, never moved, and its place is neither read nor stored.
bool desktopPlacesWindows();

// The frame the window manager gives window: its own once it is framed, else that of another
// framed window of the program (they all get the same frame), else none yet.
QMargins frameMarginsOf(const QWidget& window);

// Where window, of frame size frameSize, first opens near mainWindow (settings::placeNear):
// beside it, or centred on it for a dialog; inside the screen.
QRect placeNear(const QWidget& window, QSize frameSize, const QWidget& mainWindow);

// Sizes window so that its frame has frame's size and, unless the desktop places the windows,
// moves the frame's corner to frame's.
void placeFrame(QWidget& window, const QRect& frame);

settings::WindowPlace toPlace(const QRect& rect);
QRect toRect(const settings::WindowPlace& place);
settings::Size toSize(QSize size);

} // namespace ui
