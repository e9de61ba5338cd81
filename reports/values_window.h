#pragma once

#include "capture/channel_data.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCloseEvent;
class QMenuBar;
class QPushButton;
class QStatusBar;
namespace ui {
class FirstActivation;
class LineList;
class SettingsStore;
} // namespace ui

namespace reports {

// The values window: the report as a fixed-pitch list. It lives for the whole run and is only
// shown and hidden; its geometry is stored when closed through the title bar, not by "Cerrar".
class ValuesWindow : public QWidget {
    Q_OBJECT
public:
    explicit ValuesWindow(ui::SettingsStore& store, QWidget* parent = nullptr);

    // Replaces the whole list with these lines (UTF-8), one line per item.
    void setReport(const std::vector<std::string>& lines);
    // Fills the list and shows the window without making it modal: made visible, raised and
    // activated; returns at once.
    void showReport(const std::vector<std::string>& lines);
    // Builds the report from the channels, running beforeBlock before each channel's block,
    // then shows it.
    void showValues(const capture::Channels& channels,
                    const std::function<void(int channel)>& beforeBlock = {});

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
    ui::FirstActivation* m_firstActivation = nullptr;
    QMenuBar* m_menuBar = nullptr;
    ui::LineList* m_lineList = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QStatusBar* m_statusBar = nullptr;
};

} // namespace reports
