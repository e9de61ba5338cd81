#include "app/strip_view.h"

#include "display/device_pixels.h"

#include <QMouseEvent>
#include <QPainter>

namespace app {

StripView::StripView(QWidget* parent) : QWidget(parent), m_picture(31, 430, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("scaleStrip"));
    // A new QImage has uninitialised pixels, so it needs filling before the first paint.
    m_picture.fill(Qt::black);
    setFixedSize(31, 430);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
}

void StripView::setPicture(const QImage& picture) {
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
    update();
}

void StripView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // On the device pixels the diagram beside it is drawn on, so their rows line up.
    const display::DevicePixelPainter onPixels(painter);
    painter.drawImage(0, 0, display::onDevicePixels(m_picture, onPixels.grid()));
}

void StripView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y());
}

} // namespace app
