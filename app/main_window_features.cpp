// The main window's features that list verdicts or annotations, each with its report window:
// the comparison, the marks, the timing rules and protocol decoding, with the navigators that
// lead from their lines to the diagram.
#include "app/main_window.h"

#include "app/capture_comparison.h"
#include "app/capture_rules.h"
#include "app/decode_controller.h"
#include "app/diagram_panel.h"
#include "app/log/event_log.h"
#include "app/marks_window.h"
#include "app/place_navigator.h"
#include "app/probe_controller.h"
#include "decode/ui/decoded_window.h"
#include "ui/guarded.h"
#include "ui/report_window.h"

#include <QAction>

namespace app {

// The "Diferencias" window and the comparison that fills it; the diagram compares what it draws
// under the same settings.
void MainWindow::buildComparison() {
    m_differencesWindow = std::make_unique<ui::ReportWindow>(m_store, QStringLiteral("Diferencias"),
                                                             QStringLiteral("DiffForm"),
                                                             QSize(720, 400), QSize(720, 400));
    m_differencesWindow->setMainWindow(this);
    m_navigator = new PlaceNavigator(
        this,
        {"nextPlaceAction",
         "previousPlaceAction",
         {QStringLiteral("Siguiente diferencia"), QStringLiteral("Diferencia anterior")}},
        [this](const navigation::DiagramPlace& place) { m_diagram->showPlace(place); });
    // F3 and Shift+F3 work in "Diferencias" too, where the user reads the lines.
    m_navigator->addKeysTo(*m_differencesWindow);
    m_comparison = new CaptureComparison(this, m_store, m_document, *m_differencesWindow,
                                         *m_eventLog, *m_navigator);
    connect(m_probe, &ProbeController::commandRunningChanged, m_comparison,
            &CaptureComparison::setProbeWaiting);
    m_diagram->setComparisonSource([this] { return m_comparison->compareDocument(); });
}

// The "Marcas" window; its lines lead to the marks through the same navigator.
void MainWindow::buildMarksWindow() {
    m_marksReportWindow = std::make_unique<ui::ReportWindow>(m_store, QStringLiteral("Marcas"),
                                                             QStringLiteral("MarksForm"),
                                                             QSize(720, 400), QSize(720, 400));
    m_marksReportWindow->setObjectName(QStringLiteral("marksReportWindow"));
    m_marksReportWindow->setMainWindow(this);
    m_navigator->addKeysTo(*m_marksReportWindow);
    m_marksWindow = new MarksWindow(*m_marksReportWindow, m_document, *m_navigator);
}

// The "Reglas" window and the timing rules that fill it; the diagram marks their violations.
void MainWindow::buildRules() {
    m_rulesWindow = std::make_unique<ui::ReportWindow>(m_store, QStringLiteral("Reglas"),
                                                       QStringLiteral("RulesForm"), QSize(720, 400),
                                                       QSize(720, 400));
    m_rulesWindow->setMainWindow(this);
    // Its violations are walked by the comparison's navigator, F3 and Shift+F3 there too.
    m_navigator->addKeysTo(*m_rulesWindow);
    m_rules = new CaptureRules(this, m_store, m_document, *m_rulesWindow, *m_diagram, *m_eventLog,
                               *m_navigator);
}

// Protocol decoding: its entries, which "Sistema" shows, its log lines, and the annotations on the
// diagram and in "Decodificado", whose lines, and F3 and Shift+F3 there, lead to their places in
// the diagram through a navigator of their own: those keys belong to "Decodificado" alone, so they
// do not reach the main window's, which walk the differences or the violations.
void MainWindow::buildDecoding() {
    m_decoding = new DecodeController(m_store, m_document, *this);
    connect(m_decoding, &DecodeController::logged, this, &MainWindow::logEvent);
    decode::DecodedWindow* window = m_decoding->decodedWindow();
    auto* navigator = new PlaceNavigator(
        this, window->nextAction(), window->previousAction(),
        [this](const navigation::DiagramPlace& place) { m_diagram->showPlace(place); });
    connect(m_decoding, &DecodeController::decodedChanged, this, [this, window, navigator] {
        m_diagram->setDecoded(&m_decoding->decoded());
        navigator->setPlaces(
            window, window->places(),
            [window](std::size_t line) { window->selectLine(static_cast<int>(line)); },
            {window->nextAction()->text(), window->previousAction()->text()});
    });
    ui::connectGuarded(
        window, &ui::ReportWindow::lineChosen, this,
        [navigator](int row) { navigator->go(static_cast<std::size_t>(row)); }, this);
}

} // namespace app
