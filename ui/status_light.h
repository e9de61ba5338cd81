#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A small lamp: a filled rectangle in its lit or its not-lit colour, painted on whole device
// pixels so that lamps of one size are alike at any scale.
class StatusLight : public QWidget {
    Q_OBJECT
public:
    StatusLight(QColor litColor, QColor notLitColor, QWidget* parent = nullptr);

    bool lit() const { return m_lit; }
    void setLit(bool lit);
    QColor litColor() const { return m_litColor; }
    QColor notLitColor() const { return m_notLitColor; }
    QColor currentColor() const { return m_lit ? m_litColor : m_notLitColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_litColor;
    QColor m_notLitColor;
    bool m_lit = false;
};

} // namespace ui
