#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ui {

class SettingsStore;

// The first-activation pattern every window shares: on its first activation a window restores
// its position and size (and its own further settings) from its section of the settings file;
// when asked to close it stores them again (see settings::WindowPlace for what the numbers
// mean), so that a window closed untouched comes back at the same place and size.
//
// The restored window always lies on the screens there are now: one that fits stays exactly
// as stored, one that would not be reachable is moved (and shrunk if need be) inside the
// screen that holds most of it (settings::fitOnScreens). A window with no stored place opens
// beside its main window (a dialog: centred on it), inside the screen. Where the desktop places
// the windows itself (Wayland), the window is only sized, and its place is not stored.
class FirstActivation : public QObject {
    Q_OBJECT
public:
    FirstActivation(QWidget* window, SettingsStore& store, QString section, QSize defaultSize,
                    std::function<void()> restoreMore = {});

    // The window's set-up ends here: from now on the next activation restores. A window whose
    // creation stopped early never arms, and so keeps its designed place and size.
    void arm() { m_firstActivation = true; }
    bool pending() const { return m_firstActivation; }

    // The window a window with no stored place first opens beside; a dialog's is the window
    // of its parent unless set.
    void setMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }
    // With no stored width, the window first opens at least this wide, so that its content
    // shows whole (within the screen).
    void setContentWidth(std::function<int()> contentWidth) {
        m_contentWidth = std::move(contentWidth);
    }

    // The window's content scrolls where the window is smaller than its designed minimum (its
    // minimum when this is called): on a screen too small for that minimum the window takes
    // the screen's size, so that every control and the window's bottom edge can be reached.
    void letMinimumGiveWayToScreen();

    // Runs restore() while it has not run yet. Called by the event
    // filter on activation and on the first show; safe to call again.
    void windowActivated();

    // The geometry part of storing the window's settings at its closing. Throws
    // settings::WriteError.
    void saveGeometry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();
    // The frame rectangle on the screens there are now.
    QRect fitted(const QRect& frame) const;
    // Where the content scrolls, the window's minimum no larger than the screen frame lies on.
    void fitMinimumToScreenOf(const QRect& frame);
    // Once framed, the window is checked again with its real frame.
    void placeOnceFramed();

    QWidget* m_window;
    SettingsStore& m_store;
    QString m_section;
    QSize m_defaultSize;
    std::function<void()> m_restoreMore;
    QPointer<QWidget> m_mainWindow;
    std::function<int()> m_contentWidth;
    std::optional<QSize> m_designedMinimum;
    bool m_firstActivation = false;
    // The restored place, until the window has been activated at it.
    std::optional<QPoint> m_placeToKeep;
};

} // namespace ui
