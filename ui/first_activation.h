#pragma once

#include <QObject>
#include <QPoint>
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
class FirstActivation : public QObject {
    Q_OBJECT
public:
    FirstActivation(QWidget* window, SettingsStore& store, QString section, QSize defaultSize,
                    std::function<void()> restoreMore = {});

    // The window's set-up ends here: from now on the next activation restores. A window whose
    // creation stopped early never arms, and so keeps its designed place and size.
    void arm() { m_firstActivation = true; }
    bool pending() const { return m_firstActivation; }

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

    QWidget* m_window;
    SettingsStore& m_store;
    QString m_section;
    QSize m_defaultSize;
    std::function<void()> m_restoreMore;
    bool m_firstActivation = false;
    // The restored place, until the window has been activated at it.
    std::optional<QPoint> m_placeToKeep;
};

} // namespace ui
