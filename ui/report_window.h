#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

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

// A report window ("Valores", "Diferencias"): lines of text in a fixed-pitch line list, each
// line whole with a horizontal scroll bar, a "Cerrar" menu entry and button, and a status bar.
// It lives for the whole run and is only shown and hidden; unless asked to make its controls
// at once, it makes them when it is first shown or given lines, so a window never opened costs
// next to nothing at the start. Its first activation restores its place and size from its section
// of the settings file, and it stores them when closed through the title bar, not by "Cerrar".
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    // When the window's controls are made.
    enum class Controls {
        Now,
        // At the first show or the first lines.
        WhenFirstUsed,
    };

    // size: the window's designed size; storedSize: the size it takes when its section holds
    // none.
    ReportWindow(SettingsStore& store, const QString& title, const QString& section, QSize size,
                 QSize storedSize, QWidget* parent = nullptr,
                 Controls controls = Controls::WhenFirstUsed);

    // Replaces the whole list with these lines (UTF-8), one line per item.
    void setReport(const std::vector<std::string>& lines);
    // Shows the window without making it modal: made visible, raised and activated; returns at
    // once.
    void showAndRaise();
    // Fills the list, then showAndRaise.
    void showReport(const std::vector<std::string>& lines);

    // Selects line row (from 0) and scrolls it into view; a row past the lines selects none.
    void selectLine(int row);

    // Lets several lines be selected at once (Ctrl and Shift with a click), each change of
    // selection told by linesSelected; one line at a time otherwise.
    void allowSeveralLines();
    // The text of the status bar.
    void setStatusText(const QString& text);
    QString statusText() const;

    // The window it first opens beside when no place is stored.
    void setMainWindow(QWidget* mainWindow);

    // Stores the geometry under the window's section; false, after the error box, when it
    // cannot.
    bool storeGeometry();

signals:
    // The user chose line row (from 0) with the pointer or the keys (made it the current line,
    // double-clicked it or pressed Enter on it); filling the list or selectLine chooses none.
    void lineChosen(int row);
    // The lines selected now, in ascending order (with allowSeveralLines).
    void linesSelected(const QList<int>& rows);

public slots:
    void hideWithoutStoring();

    // Makes its controls first, when they are not made yet.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Makes the controls unless they are made.
    void build();
    void buildControls();
    void letSeveralLinesBeSelected();
    // The list, made if need be.
    LineList& lineList();

    SettingsStore& m_store;
    QString m_section;
    QSize m_storedSize;
    bool m_severalLines = false;
    FirstActivation* m_firstActivation = nullptr;
    QMenuBar* m_menuBar = nullptr;
    LineList* m_lineList = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QStatusBar* m_statusBar = nullptr;
};

} // namespace ui
