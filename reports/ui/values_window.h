#pragma once

#include "ui/report_window.h"

namespace capture {
class CaptureDocument;
}
namespace ui {
class SettingsStore;
}

namespace reports {

// The values window, "Valores": the values report as a report window, its place stored under
// "ViewForm". Whenever the capture document's edge tables are replaced (a download, a capture
// file, a trim) it lists the new capture and comes to the front.
class ValuesWindow : public ui::ReportWindow {
    Q_OBJECT
public:
    ValuesWindow(ui::SettingsStore& store, const capture::CaptureDocument& document,
                 QWidget* parent = nullptr);

    // Builds the report of the document's capture, then shows it.
    void showValues();

private:
    const capture::CaptureDocument& m_document;
};

} // namespace reports
