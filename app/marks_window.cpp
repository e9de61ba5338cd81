#include "app/marks_window.h"

#include "app/place_navigator.h"
#include "capture/capture_document.h"
#include "reports/marks_report.h"
#include "ui/report_window.h"

#include <QAction>

namespace app {

namespace {
// The heading stands above the first mark.
constexpr int kFirstMarkRow = 1;
} // namespace

MarksWindow::MarksWindow(ui::ReportWindow& window, capture::CaptureDocument& document,
                         PlaceNavigator& navigator)
    : QObject(&window), m_window(window), m_showAction(new QAction(QStringLiteral("Marcas"), this)),
      m_document(document), m_navigator(navigator) {
    setObjectName(QStringLiteral("marksWindow"));
    m_showAction->setObjectName(QStringLiteral("marksAction"));
    connect(m_showAction, &QAction::triggered, this, &MarksWindow::show);
    connect(&m_document, &capture::CaptureDocument::marksChanged, this, &MarksWindow::refresh);
    connect(&m_window, &ui::ReportWindow::lineChosen, this, &MarksWindow::lineChosen);
    m_window.allowSeveralLines();
    connect(&m_window, &ui::ReportWindow::linesSelected, this, &MarksWindow::linesSelected);
    // Filled when shown or when the marks change, not here: its lines would be measured, in the
    // fixed-pitch face, before the main window's first paint.
}

void MarksWindow::refresh() {
    m_window.setReport(reports::marksReport(m_document.marks()));
    // The keys never walk marks that are gone: a list walked now is handed anew, one handed
    // earlier leaves until a line is chosen again.
    if (!m_handed) {
        return;
    }
    if (m_navigator.walks(this) && !m_document.marks().empty()) {
        walkMarks();
    } else {
        m_navigator.clear(this);
        m_handed = false;
    }
}

void MarksWindow::show() {
    refresh();
    m_window.showAndRaise();
}

// The marks become the list the next and previous keys walk; each mark's place is its time, on
// channel 1's band.
void MarksWindow::walkMarks() {
    navigation::PlaceWalk::Entries places;
    for (const capture::CaptureMark& mark : m_document.marks()) {
        places.push_back(navigation::DiagramPlace{mark.ticks, 0});
    }
    m_navigator.setPlaces(
        this, std::move(places),
        [this](std::size_t index) { m_window.selectLine(static_cast<int>(index) + kFirstMarkRow); },
        {QStringLiteral("Siguiente marca"), QStringLiteral("Marca anterior")});
    m_handed = true;
}

void MarksWindow::linesSelected(const QList<int>& rows) {
    const capture::CaptureMarks& marks = m_document.marks();
    const auto markOf = [&marks](int row) {
        const int index = row - kFirstMarkRow;
        return index >= 0 && static_cast<std::size_t>(index) < marks.size()
                   ? &marks[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    const capture::CaptureMark* from = rows.size() == 2 ? markOf(rows[0]) : nullptr;
    const capture::CaptureMark* to = rows.size() == 2 ? markOf(rows[1]) : nullptr;
    m_window.setStatusText(from != nullptr && to != nullptr
                               ? QString::fromStdString(reports::markSpanText(*from, *to))
                               : QString());
}

void MarksWindow::lineChosen(int row) {
    const int index = row - kFirstMarkRow;
    if (index < 0 || static_cast<std::size_t>(index) >= m_document.marks().size()) {
        return;
    }
    if (!m_navigator.walks(this)) {
        walkMarks();
    }
    m_navigator.go(static_cast<std::size_t>(index));
}

} // namespace app
