#include "reports/ui/values_window.h"

#include "capture/capture_document.h"
#include "reports/values_report.h"
#include "ui/guarded.h"

namespace reports {

ValuesWindow::ValuesWindow(ui::SettingsStore& store, const capture::CaptureDocument& document,
                           QWidget* parent)
    // Made at once: it is filled and shown at the end of every download, whose turn of the
    // event loop should not also make its controls.
    : ui::ReportWindow(store, QStringLiteral("Valores"), QStringLiteral("ViewForm"),
                       QSize(365, 476), QSize(365, 358), parent, Controls::Now),
      m_document(document) {
    ui::connectGuarded(&m_document, &capture::CaptureDocument::edgeTablesReplaced, this,
                       &ValuesWindow::showValues);
}

void ValuesWindow::showValues() {
    showReport(valuesReport(m_document.channels()));
}

} // namespace reports
