/*
 * Turns changes of the document or the settings into a comparison shown in a report window, a log
 * line and a list of places to walk. The document's signals and newly applied settings all go
 * through follow(), which keeps, clears or rebuilds the list as compare::stepAfter decides. The
 * listed flag, the places and the row of the first difference describe the report now in the
 * window, so they have to change together with it. Report rows and place indexes are converted
 * into each other by that first row.
 */
#include "app/capture_comparison.h"

#include "app/log/event_log.h"
#include "app/place_navigator.h"
#include "capture/capture_document.h"
#include "compare/difference_places.h"
#include "compare/difference_text.h"
#include "compare/settings_keys.h"
#include "reports/comparison_report.h"
#include "reports/ui/comparison_settings_dialog.h"
#include "ui/guarded.h"
#include "ui/report_window.h"
#include "ui/settings_store.h"

#include <QAction>
#include <QDir>
#include <QWidget>

#include <stdexcept>

namespace app {

namespace {

const QString kSection = QStringLiteral("Compare");
const QString kToleranceKey = QStringLiteral("ToleranceUs");
const QString kAlignmentKey = QStringLiteral("Alignment");
// Where earlier versions kept the alignment; read, never written, so they still find theirs.
const QString kEarlierAlignKey = QStringLiteral("Align");

// What the settings file holds; a value it cannot read gives the default.
compare::ComparisonSettings storedSettings(const ui::SettingsStore& store) {
    const compare::ComparisonSettings defaults;
    const std::string tolerance =
        store.readString(kSection, kToleranceKey, QString()).toStdString();
    const std::string alignment =
        store.readString(kSection, kAlignmentKey, QString()).toStdString();
    const std::string earlier =
        store.readString(kSection, kEarlierAlignKey, QString()).toStdString();
    // Only the tolerance falls back here, when its text cannot be parsed; storedAlignment gets
    // both alignment texts and settles that value itself.
    return {compare::storedAlignment(alignment, earlier),
            compare::toleranceFromText(tolerance).value_or(defaults.toleranceTenthsUs)};
}

std::string shownName(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

} // namespace

CaptureComparison::CaptureComparison(QWidget* window, ui::SettingsStore& store,
                                     capture::CaptureDocument& document,
                                     ui::ReportWindow& differencesWindow, EventLog& log,
                                     PlaceNavigator& navigator)
    : QObject(window), m_window(window), m_store(store), m_document(document),
      m_differencesWindow(differencesWindow), m_log(log), m_navigator(navigator),
      m_settings(storedSettings(store)) {
    setObjectName(QStringLiteral("captureComparison"));
    const auto action = [this](const char* name, const QString& text,
                               void (CaptureComparison::*handler)()) {
        auto* made = new QAction(text, this);
        made->setObjectName(QString::fromLatin1(name));
        ui::onTrigger(made, m_window, this, handler);
        return made;
    };
    // The struct is filled by position, so these entries must stand in the order of its fields:
    // removeReference, differences, settings.
    m_actions = {
        action("removeReferenceAction", QStringLiteral("Quitar referencia"),
               &CaptureComparison::removeReference),
        action("differencesAction", QStringLiteral("Diferencias"),
               &CaptureComparison::showDifferences),
        action("comparisonSettingsAction", QStringLiteral("Opciones de comparación…"),
               &CaptureComparison::editSettings),
    };
    // One signal covers both setting and removing a reference, so the handler asks the document
    // which of the two has just happened.
    ui::connectGuarded(
        &m_document, &capture::CaptureDocument::referenceChanged, this,
        [this] {
            follow(m_document.reference() ? compare::ComparisonCause::ReferenceSet
                                          : compare::ComparisonCause::ReferenceRemoved);
        },
        m_window);
    ui::connectGuarded(
        &m_document, &capture::CaptureDocument::edgeTablesReplaced, this,
        [this] { follow(compare::ComparisonCause::CaptureReplaced); }, m_window);
    ui::connectGuarded(
        &m_differencesWindow, &ui::ReportWindow::lineChosen, this,
        [this](int row) { lineChosen(row); }, m_window);
    updateControls();
}

// Computes the result afresh from the document and m_settings at each call; nothing is cached, so
// it can't go stale.
std::optional<compare::Comparison> CaptureComparison::compareDocument() const {
    const std::optional<capture::ReferenceCapture>& reference = m_document.reference();
    if (!reference) {
        return std::nullopt;
    }
    // A reference with dump levels is compared by those levels, any other by its channels. It goes
    // in as the first side and the current capture as the second.
    const compare::CaptureSide side = reference->dumpLevels
                                          ? compare::levelsSide(*reference->dumpLevels)
                                          : compare::captureSide(reference->channels);
    return compare::compareSides(side, compare::captureSide(m_document.channels()), m_settings);
}

// Brings the list, the log and the actions into line with what has just changed. An alignment that
// is refused ends in a std::runtime_error carrying the reason, so callers must expect this to
// throw.
void CaptureComparison::follow(compare::ComparisonCause cause) {
    switch (
        compare::stepAfter(cause, m_document.reference().has_value(), m_document.hasCapture())) {
    // An earlier list, if there is one, stays as it is; only the actions are refreshed below.
    case compare::ComparisonStep::Keep:
        break;
    case compare::ComparisonStep::Clear:
        m_listed = false;
        m_places.clear();
        m_navigator.clear(this);
        m_differencesWindow.setReport({});
        m_differencesWindow.hideWithoutStoring();
        break;
    case compare::ComparisonStep::Compare: {
        // Relies on stepAfter answering Compare only when there is a reference: without one
        // compareDocument() returns an empty optional, which must not be dereferenced.
        const compare::Comparison comparison = *compareDocument();
        if (const std::string refused = reports::alignmentRefusal(comparison); !refused.empty()) {
            // No list of differences from an alignment that could not be made.
            m_listed = false;
            m_places.clear();
            m_navigator.clear(this);
            m_differencesWindow.setReport({});
            m_differencesWindow.hideWithoutStoring();
            // The throw skips the update at the end of the method, so the actions have to be
            // refreshed here.
            updateControls();
            throw std::runtime_error(refused);
        }
        const std::string reference = shownName(m_document.reference()->filePath);
        const capture::CaptureSource& source = m_document.source();
        std::vector<std::string> lines = reports::comparisonHeading(
            reference,
            source.kind == capture::CaptureSource::Kind::File ? shownName(source.filePath)
                                                              : std::string(),
            source.trimmed);
        const std::vector<std::string>& notes = m_document.reference()->notes;
        // The reference's notes go right after the first heading line, which must therefore exist.
        // With two notes they become rows 1 and 2, and the rest of the heading starts at row 3.
        lines.insert(lines.begin() + 1, notes.begin(), notes.end());
        for (std::string& line : reports::comparisonReport(comparison)) {
            lines.push_back(std::move(line));
        }
        m_log.logEvent(EventLog::now() + QString::fromStdString(
                                             reports::comparisonLogText(reference, comparison)),
                       comparison.same() ? EventLog::kWhite : EventLog::kRed);
        m_listed = true;
        // Counted from the end, so it has to wait until the heading, notes and report are all in,
        // and the report must end with one line per difference. With 12 lines and 5 differences
        // the first is row 7 and the last row 11.
        m_firstDifferenceRow = lines.size() - comparison.differences.size();
        m_places = compare::differencePlaces(comparison);
        handPlaces();
        m_differencesWindow.showReport(lines);
        break;
    }
    }
    updateControls();
}

// The differences become the list F3 and Shift+F3 walk.
void CaptureComparison::handPlaces() {
    m_navigator.setPlaces(
        this, m_places,
        [this](std::size_t index) {
            // The reverse of lineChosen(): with the first difference at row 7, place 2 selects row
            // 9.
            m_differencesWindow.selectLine(static_cast<int>(m_firstDifferenceRow + index));
        },
        {QStringLiteral("Siguiente diferencia"), QStringLiteral("Diferencia anterior")});
}

// Leads from a line of the report to its place. Rows above the first difference are heading or
// summary and do nothing, as does any row while no comparison is listed.
void CaptureComparison::lineChosen(int row) {
    // A negative row becomes a huge value here, which does no harm because the test below rejects
    // it before the value is used.
    const auto line = static_cast<std::size_t>(row);
    if (!m_listed || row < 0 || line < m_firstDifferenceRow) {
        return;
    }
    // The index passed to go() counts within the differences, so they must be the navigator's
    // current list first.
    if (!m_navigator.walks(this)) {
        handPlaces();
    }
    m_navigator.go(line - m_firstDifferenceRow);
}

// Must run after each change to the reference, m_listed or m_probeWaiting, since the actions don't
// follow these by themselves.
void CaptureComparison::updateControls() {
    m_actions.removeReference->setEnabled(m_document.reference().has_value());
    m_actions.differences->setEnabled(m_listed);
    m_actions.settings->setEnabled(!m_probeWaiting);
}

void CaptureComparison::setProbeWaiting(bool waiting) {
    m_probeWaiting = waiting;
    updateControls();
}

void CaptureComparison::removeReference() {
    const std::optional<capture::ReferenceCapture>& reference = m_document.reference();
    if (!reference) {
        return;
    }
    // Logged before the removal because the path is read from the reference that clearReference()
    // takes away. The list is not touched here: that is left to the referenceChanged handler.
    m_log.logEvent(EventLog::now() + QStringLiteral(" > Quitada la referencia ") +
                       QDir::toNativeSeparators(reference->filePath),
                   EventLog::kWhite);
    m_document.clearReference();
}

void CaptureComparison::showDifferences() {
    // The method is public, so it checks for a list itself and does not count on the action being
    // disabled.
    if (m_listed) {
        m_differencesWindow.showAndRaise();
    }
}

// Window-modal and not waited for, as the probe's port dialog.
void CaptureComparison::editSettings() {
    auto* dialog = new reports::ComparisonSettingsDialog(m_settings, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qt deletes a closed dialog only later, from the event loop, so its settings can still be
    // read when accepted arrives.
    ui::connectGuarded(
        dialog, &QDialog::accepted, this, [this, dialog] { applySettings(dialog->settings()); },
        m_window);
    dialog->open();
}

void CaptureComparison::applySettings(const compare::ComparisonSettings& settings) {
    // Accepting the dialog with nothing changed neither compares again nor adds another line to
    // the log.
    if (settings == m_settings) {
        return;
    }
    // Has to be set before follow(), because compareDocument() reads the settings from this
    // member.
    m_settings = settings;
    follow(compare::ComparisonCause::SettingsChanged);
    m_store.writeString(kSection, kToleranceKey,
                        QString::fromStdString(compare::toleranceKey(settings.toleranceTenthsUs)));
    m_store.writeString(kSection, kAlignmentKey,
                        QString::fromStdString(compare::alignmentKey(settings.alignment)));
}

QList<QAction*> CaptureComparison::menuActions() const {
    return {m_actions.removeReference, m_actions.differences, m_navigator.nextAction(),
            m_navigator.previousAction(), m_actions.settings};
}

} // namespace app
