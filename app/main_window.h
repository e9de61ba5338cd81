#pragma once

#include "capture/capture_document.h"
#include "capture/channel_data.h"

#include <QColor>
#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>

class QPushButton;
class QAction;
class QMenu;
class QMenu;
namespace capture {
class ChannelGroup;
}
namespace reports {
class ValuesWindow;
}
namespace ui {
class FirstActivation;
class ReportWindow;
class SettingsStore;
} // namespace ui

namespace app {

class CaptureComparison;
class DecodeController;
class CaptureEdits;
class MarkEditing;
class MarksWindow;
class CaptureRules;
class CaptureFiles;
class DiagramPanel;
class EventLog;
class PlaceNavigator;
class ProbeController;
class StatusPanels;
class EventLogWindow;

// The main window: it creates the capture document and hands it to the pieces that work on it
// or show it (the probe controller, the capture files, the channel groups, the diagram panel,
// the values window, the trim, the comparison with the reference), lays out its controls and
// connects what is not the document's. Rules live in the core libraries.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Quonstrel v.1.0.6 by Varnhold";

    explicit MainWindow(ui::SettingsStore& store, QWidget* parent = nullptr);
    ~MainWindow() override;

    capture::CaptureDocument& document() { return m_document; }
    const capture::CaptureDocument& document() const { return m_document; }
    bool firstActivationPending() const;

    // The secondary windows, created with the main window and kept for the whole run.
    EventLogWindow* eventLogWindow() const { return m_eventLogWindow.get(); }
    reports::ValuesWindow* valuesWindow() const { return m_valuesWindow.get(); }
    ui::ReportWindow* differencesWindow() const { return m_differencesWindow.get(); }
    DecodeController* decoding() const { return m_decoding; }
    ui::ReportWindow* marksReportWindow() const { return m_marksReportWindow.get(); }
    ui::ReportWindow* rulesWindow() const { return m_rulesWindow.get(); }
    CaptureRules* captureRules() const { return m_rules; }

    // The probe's device for this run only, not stored (the command line's --port).
    void setDeviceForRun(const QString& device);

    void logEvent(const QString& message, const QColor& colour);
    void reportNoHardware();

signals:
    // The main window has closed; the program ends.
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The probe's buttons and lights, which the layout makes and the window binds.
    struct ProbeControls;

    void buildLayout(ProbeControls& probe);
    QWidget* buildHeader(QWidget* parent, ProbeControls& probe);
    QWidget* buildToolPanel(QWidget* parent, ProbeControls& probe);
    void buildMenus();
    void fillSystemMenu();
    void wire();
    void buildComparison();
    void buildMarksWindow();
    void buildRules();
    void buildDecoding();
    void showProbe(const ProbeControls& controls);
    void setUp();
    void reportUnreadableSettings();
    void firstActivated();
    void showValues();
    void trim();
    void editConnectionSettings();
    void showEventLog();
    void showEventLogAtEnd();
    void quit();
    // True when closing, or replacing the capture, may go on: no marks unsaved, or the user
    // saved or discarded them.
    bool marksMayBeLeft();
    void chooseProbePort();
    void showPortInUse();

    ui::SettingsStore& m_store;
    // Declared before everything that observes it.
    capture::CaptureDocument m_document;
    std::unique_ptr<EventLogWindow> m_eventLogWindow;
    std::unique_ptr<reports::ValuesWindow> m_valuesWindow;
    std::unique_ptr<ui::ReportWindow> m_differencesWindow;
    std::unique_ptr<ui::ReportWindow> m_marksReportWindow;
    std::unique_ptr<ui::ReportWindow> m_rulesWindow;
    std::unique_ptr<EventLog> m_eventLog;
    ui::FirstActivation* m_firstActivation = nullptr;
    ProbeController* m_probe = nullptr;
    CaptureFiles* m_captureFiles = nullptr;
    QMenu* m_systemMenu = nullptr;
    CaptureComparison* m_comparison = nullptr;
    PlaceNavigator* m_navigator = nullptr;
    CaptureRules* m_rules = nullptr;
    DiagramPanel* m_diagram = nullptr;
    DecodeController* m_decoding = nullptr;
    CaptureEdits* m_edits = nullptr;
    MarkEditing* m_markEditing = nullptr;
    MarksWindow* m_marksWindow = nullptr;
    StatusPanels* m_statusBar = nullptr;
    QPushButton* m_connectionSettingsButton = nullptr;
    std::array<capture::ChannelGroup*, capture::kChannelCount> m_channelGroups{};
};

} // namespace app
