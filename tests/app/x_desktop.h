#pragma once

#include "tests/support/temp_dir.h"

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <iosfwd>

// An X server of the test's own (Xvfb, a fixed screen) with a real window manager (openbox) on
// it, driven and read with the X command-line tools. Everything that waits for the desktop
// polls with a generous bound, so a loaded machine is slower but never fails for it.
class XDesktop {
public:
    // The programs it needs that are not installed (scripts/deps.sh installs them).
    static QStringList missingTools();

    // A desktop of one screen of this size.
    explicit XDesktop(QSize screen = QSize(1280, 1024));
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // Both the server and the window manager are up; else failure() says why not.
    bool ready() const { return m_failure.isEmpty(); }
    const QString& failure() const { return m_failure; }
    // The environment a program shown on this desktop runs with.
    QProcessEnvironment environment() const;

    // Where a window manager has put a window: its frame's outer corner and the window's inner
    // size.
    struct Place {
        QPoint frame;
        QSize inner;
        bool operator==(const Place&) const = default;
    };

    // The visible window titled exactly title, other than besides, once it is mapped and
    // framed; empty if none came.
    QString waitForWindow(const QString& title, const QString& besides = {}) const;
    bool waitUntilGone(const QString& window) const;
    // Not shown on the screen (closed, hidden or destroyed).
    bool gone(const QString& window) const;
    // The caption the window manager shows for the window (_NET_WM_NAME).
    QString caption(const QString& window) const;
    Place place(const QString& window) const;
    // The whole of the window's frame on the screen: title bar and borders included.
    QRect outline(const QString& window) const;
    // The window's pixels in rect (inside the window), as raw RGB.
    QByteArray pixels(const QString& window, const QRect& rect) const;
    // A left click, or a wheel step down, at point inside the window.
    void click(const QString& window, QPoint point) const;
    void wheelDown(const QString& window, QPoint point) const;
    // Activates the window and types keys ("Return", "alt+F4") to it.
    void press(const QString& window, const QString& keys) const;
    // Closes the window as its title bar's close button does: through the window manager, with
    // Alt+F4, pressed again while the window stays.
    void closeWindow(const QString& window) const;

    // Polls until done() holds or a bound passes; false when it never held.
    static bool pollUntil(const std::function<bool()>& done);

private:
    // Runs an X tool on this display; its standard output, empty when it failed.
    QByteArray tool(const QString& program, const QStringList& arguments) const;
    void xdotool(const QStringList& arguments) const;
    // Moves the pointer to point inside the window and presses button there.
    void mouse(const QString& window, QPoint point, int button) const;

    TempDir m_config;
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    QString m_failure;
};

void PrintTo(const XDesktop::Place& place, std::ostream* out);
