#pragma once

#include <QImage>
#include <QWidget>

namespace app {

// The scale strip with the channel icons, left of the diagram. Its picture may be a 2x bitmap
// (devicePixelRatio 2) for a screen of that density.
class StripView : public QWidget {
    Q_OBJECT
public:
    explicit StripView(QWidget* parent = nullptr);

    QImage& picture() { return m_picture; }
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    // Repaint after the picture was drawn on.
    void pictureChanged() { update(); }

signals:
    void mouseMoved(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

} // namespace app
