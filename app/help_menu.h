#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QMenu;
class QWidget;
namespace ui {
class SettingsStore;
}

namespace app {

class HelpWindow;

// The main window's "Ayuda" menu: "Temas de Ayuda" shows the user guide in the help window,
// "Créditos del programa" a box with the program's name and version, its licence, the Qt in
// use and the files this run reads and writes.
class HelpMenu : public QObject {
    Q_OBJECT
public:
    HelpMenu(QMenu& menu, const ui::SettingsStore& store, QWidget& mainWindow);
    ~HelpMenu() override;

    // The credits, one fact a line.
    static QString creditsText(const QString& settingsFile, const QString& traceFile);

private:
    void showGuide();
    void showCredits();

    const ui::SettingsStore& m_store;
    QWidget& m_mainWindow;
    std::unique_ptr<HelpWindow> m_helpWindow;
};

} // namespace app
