/*
 * Fills the help menu with two entries and answers them: one shows the user guide in a window of
 * its own, the other a message box with the credits. The object is a child of the main window,
 * which therefore deletes it.
 */
#include "app/help_menu.h"

#include "app/help_window.h"
#include "ui/dialogs.h"
#include "ui/file_places.h"
#include "ui/guarded.h"
#include "ui/help_file.h"
#include "ui/settings_store.h"

#include <QFileInfo>
#include <QMenu>

namespace app {

HelpMenu::HelpMenu(QMenu& menu, const ui::SettingsStore& store, QWidget& mainWindow)
    : QObject(&mainWindow), m_store(store), m_mainWindow(mainWindow) {
    QAction* guide = menu.addAction(QStringLiteral("&Temas de Ayuda"));
    guide->setObjectName(QStringLiteral("helpTopicsAction"));
    ui::onTrigger(guide, &m_mainWindow, this, &HelpMenu::showGuide);
    QAction* credits = menu.addAction(QStringLiteral("Créditos del programa"));
    credits->setObjectName(QStringLiteral("creditsAction"));
    ui::onTrigger(credits, &m_mainWindow, this, &HelpMenu::showCredits);
}

// Defined here, where HelpWindow is a complete type, because the unique_ptr member needs that to
// delete it; the header only declares the class.
HelpMenu::~HelpMenu() = default;

// qVersion gives the Qt loaded at run time and QT_VERSION_STR the one compiled against, so the two
// may differ. The three values go into a single arg call, which replaces them in one pass: a "%1"
// inside a path stays as it is.
QString HelpMenu::creditsText(const QString& settingsFile, const QString& traceFile) {
    return QStringLiteral("Quonstrel " QUONSTREL_VERSION "\n"
                          "La interfaz de una sonda de tiempos lógicos de tres canales "
                          "(PIC 18F4550).\n\n" QUONSTREL_COPYRIGHT "\n"
                          "Licencia MIT: el texto completo acompaña al programa (LICENSE).\n\n"
                          "Qt %1 (compilado con Qt " QT_VERSION_STR ")\n\n"
                          "Fichero de ajustes: %2\n"
                          "Traza de la línea serie: %3")
        .arg(QString::fromLatin1(qVersion()), settingsFile, traceFile);
}

void HelpMenu::showGuide() {
    const QString guide = ui::userGuidePath();
    // Checked on each request and before any window is made, so a missing guide gives an error
    // naming the path instead of an empty window.
    if (!QFileInfo(guide).isFile()) {
        ui::Dialogs::instance().error(
            &m_mainWindow,
            QStringLiteral("No se encuentra la guía del usuario (%1): falta en la instalación.")
                .arg(guide));
        return;
    }
    // Made at the first request and reused by later ones.
    if (!m_helpWindow) {
        m_helpWindow = std::make_unique<HelpWindow>();
    }
    m_helpWindow->showGuide(guide, m_mainWindow);
}

void HelpMenu::showCredits() {
    ui::Dialogs::instance().message(&m_mainWindow,
                                    creditsText(m_store.path(), ui::traceFilePath()));
}

} // namespace app
