#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace app {

// The main window's status bar: nine sunken panels of fixed widths.
class StatusPanels : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanels(QWidget* parent = nullptr);

    // The text a panel starts with.
    static QString designText(int panel);

    QString text(int panel) const;
    void setText(int panel, const QString& text);
    int count() const { return static_cast<int>(m_panels.size()); }

private:
    std::vector<QLabel*> m_panels;
};

} // namespace app
