#include "ui/Surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace nimbrela {

MouseButton toMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

Surface::Surface(QWidget* parent) : QWidget(parent), canvas_(1, 1) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    canvas_.resize(width(), height());
}

Canvas& Surface::canvas() {
    if (canvas_.width() != std::max(1, width()) || canvas_.height() != std::max(1, height()))
        canvas_.resize(width(), height());
    return canvas_;
}

void Surface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas().image());
}

void Surface::resizeEvent(QResizeEvent*) {
    canvas();
    if (onResize) onResize();
}

void Surface::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (onMouseDown)
        onMouseDown(toMouseButton(event->button()), static_cast<int>(std::nearbyint(pos.x())),
                    static_cast<int>(std::nearbyint(pos.y())));
}

void Surface::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    MouseButton b = MouseButton::None;
    if (event->buttons() & Qt::LeftButton) b = MouseButton::Left;
    else if (event->buttons() & Qt::RightButton) b = MouseButton::Right;
    if (onMouseMove)
        onMouseMove(b, static_cast<int>(std::nearbyint(pos.x())), static_cast<int>(std::nearbyint(pos.y())));
}

}  // namespace nimbrela
