/*
 * Keeps one rules file judged against the current capture and spreads the outcome to the report
 * window, the log, the navigator and the diagram. The path comes from the settings or from load();
 * watch() registers it, read() fills m_rules and m_readable, and judge() turns them and the
 * document's channels into m_listing. New edge tables and changes of the file enter the same path
 * later. read() has to come before judge(), which does nothing while m_readable is false.
 */
#include "app/capture_rules.h"

#include "app/diagram_panel.h"
#include "app/log/event_log.h"
#include "app/place_navigator.h"
#include "capture/capture_document.h"
#include "rules/rules_file.h"
#include "rules/verdict_text.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/report_window.h"
#include "ui/settings_store.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace app {

namespace {

const QString kSection = QStringLiteral("Rules");
const QString kFileKey = QStringLiteral("File");

// m_file keeps Qt's forward slashes, which the file calls and the settings use; only text meant
// for the user goes through here.
QString shownName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

CaptureRules::CaptureRules(QWidget* window, ui::SettingsStore& store,
                           capture::CaptureDocument& document, ui::ReportWindow& rulesWindow,
                           DiagramPanel& diagram, EventLog& log, PlaceNavigator& navigator)
    : QObject(window), m_window(window), m_store(store), m_document(document),
      m_rulesWindow(rulesWindow), m_diagram(diagram), m_log(log), m_navigator(navigator) {
    setObjectName(QStringLiteral("captureRules"));
    const auto action = [this](const char* name, const QString& text,
                               void (CaptureRules::*handler)()) {
        auto* made = new QAction(text, this);
        made->setObjectName(QString::fromLatin1(name));
        ui::onTrigger(made, m_window, this, handler);
        return made;
    };
    m_actions.load =
        action("loadRulesAction", QStringLiteral("Reglas de tiempo…"), &CaptureRules::chooseFile);
    m_actions.remove =
        action("removeRulesAction", QStringLiteral("Quitar reglas"), &CaptureRules::remove);
    m_actions.window =
        action("rulesWindowAction", QStringLiteral("Reglas"), &CaptureRules::showWindow);
    connect(&m_rulesWindow, &ui::ReportWindow::lineChosen, this,
            [this](int row) { ui::guarded(m_window, [this, row] { lineChosen(row); }); });
    // A replaced capture raises the window, while a change of the file goes through judge(false)
    // and leaves it where it is.
    connect(&m_document, &capture::CaptureDocument::edgeTablesReplaced, this,
            [this] { ui::guarded(m_window, [this] { judge(true); }); });
    // An editor saves by writing the file or by putting a new one in its place: the file's own
    // change and its folder's both lead to a new reading.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this,
            [this] { ui::guarded(m_window, [this] { fileTouched(); }); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { ui::guarded(m_window, [this] { fileTouched(); }); });
    m_diagram.setPlacesSource([this] { return placesNow(); });
    const QString stored = m_store.readString(kSection, kFileKey, QString());
    // Unlike load(), a start from the stored path neither logs the file's name nor raises the
    // window. judge() can follow without a look at read()'s result because it tests m_readable
    // itself.
    if (!stored.isEmpty()) {
        m_file = stored;
        watch();
        read();
        judge(false);
    }
    updateControls();
}

// Judges afresh instead of reusing m_listing, so that a redraw gets marks that fit the channels it
// draws. The file's name is passed empty because only the places are kept.
std::vector<display::MarkedPlace> CaptureRules::placesNow() const {
    if (!m_readable || !m_document.hasCapture()) {
        return {};
    }
    const std::vector<rules::RuleVerdict> verdicts =
        rules::judgeRules(m_rules, m_document.channels());
    return rules::rulesListing(std::string(), m_rules, verdicts).places;
}

void CaptureRules::chooseFile() {
    const QString start = m_file.isEmpty() ? QDir::homePath() : QFileInfo(m_file).absolutePath();
    const QString path = ui::Dialogs::instance().openFileName(
        m_window, {QStringLiteral("Reglas de tiempo"), start,
                   QStringLiteral("Reglas de tiempo (*.toml)"), QStringLiteral("toml")});
    if (!path.isEmpty()) {
        load(path);
    }
}

void CaptureRules::load(const QString& path) {
    // The old file and its folder leave the watcher first, or changes there would still lead to
    // fileTouched(). The tests are needed because removePaths() warns when it gets an empty list.
    if (!m_watcher.files().isEmpty()) {
        m_watcher.removePaths(m_watcher.files());
    }
    if (!m_watcher.directories().isEmpty()) {
        m_watcher.removePaths(m_watcher.directories());
    }
    m_file = QFileInfo(path).absoluteFilePath();
    // Stored and watched before the reading, so a file with an error in it stays in use and is
    // judged once it is corrected.
    m_store.writeString(kSection, kFileKey, m_file);
    watch();
    if (read()) {
        m_log.logEvent(EventLog::now() + QStringLiteral(" > Reglas de tiempo: ") +
                           shownName(m_file),
                       EventLog::kWhite);
    }
    judge(true);
    updateControls();
}

void CaptureRules::remove() {
    if (m_file.isEmpty()) {
        return;
    }
    const QString removed = m_file;
    if (!m_watcher.files().isEmpty()) {
        m_watcher.removePaths(m_watcher.files());
    }
    if (!m_watcher.directories().isEmpty()) {
        m_watcher.removePaths(m_watcher.directories());
    }
    m_file.clear();
    m_readBytes.reset();
    m_rules.clear();
    m_readable = false;
    m_listing = {};
    m_listed = false;
    m_navigator.clear(this);
    m_store.writeString(kSection, kFileKey, QString());
    m_rulesWindow.setReport({});
    m_rulesWindow.hideWithoutStoring();
    // This comes after the fields are reset: the redraw asks placesNow(), which returns nothing
    // once m_readable is false.
    if (m_diagram.hasDrawing()) {
        m_diagram.redraw(); // without the marks
    }
    m_log.logEvent(EventLog::now() + QStringLiteral(" > Quitadas las reglas ") + shownName(removed),
                   EventLog::kWhite);
    updateControls();
}

// The folder is watched even when the file does not exist, so that its later appearance reaches
// fileTouched(), which then adds the file itself.
void CaptureRules::watch() {
    const QFileInfo info(m_file);
    m_watcher.addPath(info.absolutePath());
    if (info.exists()) {
        m_watcher.addPath(m_file);
    }
}

// Parses m_file and keeps its raw bytes for fileTouched() to compare with. After an error
// m_readable keeps judge() and placesNow() away from m_rules, and the listing shrinks to the
// error's text.
bool CaptureRules::read() {
    const rules::RulesFile file = rules::readRulesFile(QFile::encodeName(m_file).toStdString());
    QFile bytes(m_file);
    // Bytes that could not be read become nullopt, which makes the next touch read the file again.
    m_readBytes = bytes.open(QIODevice::ReadOnly) ? std::optional(bytes.readAll()) : std::nullopt;
    m_readable = !file.error;
    m_rules = file.rules;
    if (file.error) {
        // The rules that can no longer be read judge nothing; the window says why.
        const QString text =
            QStringLiteral("Reglas: ") +
            QString::fromStdString(rules::errorText(shownName(m_file).toStdString(), *file.error));
        // The single line has no place behind it, so lineChosen() ignores it.
        m_listing = {{text.toStdString()}, {std::nullopt}, {}};
        m_navigator.clear(this);
        m_rulesWindow.setReport(m_listing.lines);
        m_listed = true;
        m_log.logEvent(EventLog::now() + QStringLiteral(" > ") + text, EventLog::kRed);
    }
    return m_readable;
}

void CaptureRules::fileTouched() {
    if (m_file.isEmpty()) {
        return;
    }
    // A file put in place of the watched one is a new file to watch.
    if (QFileInfo::exists(m_file) && !m_watcher.files().contains(m_file)) {
        m_watcher.addPath(m_file);
    }
    // The rules last read stay in force meanwhile, and the folder's signal leads back here when
    // the file returns.
    if (!QFileInfo::exists(m_file)) {
        return; // taken away for a moment by an editor that saves by renaming
    }
    QFile bytes(m_file);
    // One save can raise both the file's signal and the folder's; the second then finds the same
    // bytes and ends here.
    if (m_readBytes && bytes.open(QIODevice::ReadOnly) && bytes.readAll() == *m_readBytes) {
        return;
    }
    if (read()) {
        judge(false);
        if (m_diagram.hasDrawing()) {
            m_diagram.redraw();
            judge(false); // the summary stays the message line's last word
        }
    }
    updateControls();
}

void CaptureRules::judge(bool raiseWindow) {
    if (!m_readable || !m_document.hasCapture()) {
        updateControls();
        return;
    }
    const std::vector<rules::RuleVerdict> verdicts =
        rules::judgeRules(m_rules, m_document.channels());
    m_listing = rules::rulesListing(shownName(m_file).toStdString(), m_rules, verdicts);
    m_listed = true;
    handPlaces();
    // One failed rule is enough for red: with 4 verdicts and 3 passed, 3 == 4 is false.
    const bool passed = rules::passedCount(verdicts) == static_cast<int>(verdicts.size());
    m_log.logEvent(EventLog::now() + QStringLiteral(" > ") +
                       QString::fromStdString(rules::summaryLine(verdicts)),
                   passed ? EventLog::kWhite : EventLog::kRed);
    if (raiseWindow) {
        m_rulesWindow.showReport(m_listing.lines);
    } else {
        m_rulesWindow.setReport(m_listing.lines);
    }
    updateControls();
}

void CaptureRules::showWindow() {
    if (m_listed) {
        m_rulesWindow.showAndRaise();
    }
}

// The violations become the list F3 and Shift+F3 walk, in time order.
void CaptureRules::handPlaces() {
    // The reverse of lineChosen(): a place's index is turned into a row to select. The callback
    // reads m_listing when it is called, so code that replaces the listing must also replace or
    // clear the navigator's places, as judge() and read() do.
    m_navigator.setPlaces(
        this, rules::navigatorPlaces(m_listing),
        [this](std::size_t place) {
            if (const std::optional<std::size_t> line = rules::lineOfPlace(m_listing, place)) {
                m_rulesWindow.selectLine(static_cast<int>(*line));
            }
        },
        {QStringLiteral("Siguiente violación"), QStringLiteral("Violación anterior")});
}

void CaptureRules::lineChosen(int row) {
    const auto line = static_cast<std::size_t>(row);
    // A row can lie outside the listing or tell no violation. A row of -1 becomes a huge number in
    // the cast, and the test of row turns it away before it serves as an index.
    if (row < 0 || line >= m_listing.placeOfLine.size() || !m_listing.placeOfLine[line]) {
        return;
    }
    // The index in placeOfLine fits only this object's places, so they are handed over again if
    // the navigator is walking another list.
    if (!m_navigator.walks(this)) {
        handPlaces();
    }
    m_navigator.go(*m_listing.placeOfLine[line]);
}

void CaptureRules::updateControls() {
    m_actions.remove->setEnabled(!m_file.isEmpty());
    // This follows m_listed and not m_readable, so that the window can also be opened on a file's
    // error.
    m_actions.window->setEnabled(m_listed);
}

} // namespace app
