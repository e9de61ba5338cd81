#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QCloseEvent;
class QMenuBar;
class QPushButton;
class QStatusBar;
namespace capture {
class CaptureDocument;
}
namespace ui {
class FirstActivation;
class LineList;
class SettingsStore;
} // namespace ui

namespace reports {

// The values window: the report as a fixed-pitch list. It lives for the whole run and is only
// shown and hidden; its geometry is stored when closed through the title bar, not by "Cerrar".
// Whenever the capture document's edge tables are replaced (a download, a capture file, a trim)
// it lists the new capture and comes to the front.
class ValuesWindow : public QWidget {
    Q_OBJECT
public:
    ValuesWindow(ui::SettingsStore& store, const capture::CaptureDocument& document,
                 QWidget* parent = nullptr);

    // Replaces the whole list with these lines (UTF-8), one line per item.
    void setReport(const std::vector<std::string>& lines);
    // Fills the list and shows the window without making it modal: made visible, raised and
    // activated; returns at once.
    void showReport(const std::vector<std::string>& lines);
    // Builds the report of the document's capture, then shows it.
    void showValues();

    // The window it first opens beside when no place is stored.
    void setMainWindow(QWidget* mainWindow);

    // Stores the geometry under "ViewForm"; false, after the error box, when it cannot.
    bool storeGeometry();

public slots:
    void hideWithoutStoring();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();

    ui::SettingsStore& m_store;
    const capture::CaptureDocument& m_document;
    ui::FirstActivation* m_firstActivation = nullptr;
    QMenuBar* m_menuBar = nullptr;
    ui::LineList* m_lineList = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QStatusBar* m_statusBar = nullptr;
};

} // namespace reports
