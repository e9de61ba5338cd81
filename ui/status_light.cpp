#include "ui/status_light.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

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
    // On whole device pixels: at a fractional ratio Qt rounds each edge of a widget to the
    // nearest device pixel, so a lamp 7 rows high covers 10 or 11 device rows by where it lies.
    // Filling the rows every lamp has, from the first one, makes lamps of one size look alike.
    // Qt's combined transform and device transform both hold the ratio; the widget's own
    // painter has no world or view transform, so the device transform is the whole mapping.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    if (toDevice.type() > QTransform::TxScale || ratio <= 0) {
        painter.fillRect(rect(), currentColor());
        return;
    }
    painter.setWorldTransform(
        QTransform::fromTranslate(std::round(toDevice.dx()), std::round(toDevice.dy())) *
        toDevice.inverted());
    // A hair over, for ratios such as 1.1 that are not exact in binary.
    const auto whole = [ratio](int logical) {
        return static_cast<int>(std::floor(logical * ratio + 1e-9));
    };
    painter.fillRect(QRect(0, 0, whole(width()), whole(height())), currentColor());
}

} // namespace ui
