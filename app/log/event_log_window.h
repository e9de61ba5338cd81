#pragma once

#include <QWidget>

class QPushButton;
namespace ui {
class FirstActivation;
class LineList;
class SettingsStore;
} // namespace ui

namespace app {

// "Mensajes": the event log of the run, kept in memory for the whole run. Hiding it with
// "Cerrar" keeps its geometry unsaved; the title-bar close stores it.
class EventLogWindow : public QWidget {
    Q_OBJECT
public:
    explicit EventLogWindow(ui::SettingsStore& store, QWidget* parent = nullptr);

    bool scrollToLast() const { return m_scrollToLast; }
    void setScrollToLast(bool value) { m_scrollToLast = value; }

    // Appends one line; the window is neither shown nor scrolled.
    void append(const QString& line);

    // Makes the window visible, brings it to the front and activates it.
    void showAndActivate();

    void hideWithoutStoring();

    // The window it first opens beside when no place is stored.
    void setMainWindow(QWidget* mainWindow);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void windowActivated();

    ui::SettingsStore& m_store;
    ui::FirstActivation* m_firstActivation = nullptr;
    ui::LineList* m_lineList = nullptr;
    QPushButton* m_closeButton = nullptr;
    bool m_scrollToLast = false;
};

} // namespace app
