#include "ui/status_light.h"

#include <QPainter>

namespace ui {

StatusLight::StatusLight(QColor litColor, QColor notLitColor, QWidget* parent)
    : QWidget(parent), m_litColor(litColor), m_notLitColor(notLitColor) {}

void StatusLight::setLit(bool lit) {
    if (m_lit != lit) {
        m_lit = lit;
        update();
    }
}

void StatusLight::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), currentColor());
}

} // namespace ui
