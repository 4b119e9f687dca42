#include "survey/window/PlanView.h"

#include <QMouseEvent>
#include <QPainter>

namespace nimbrela::survey {

PlanView::PlanView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(320, 220);
}

void PlanView::setPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void PlanView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, picture_);
}

void PlanView::resizeEvent(QResizeEvent*) {
    if (onResize) onResize();
}

void PlanView::mousePressEvent(QMouseEvent* event) {
    if (onPress) onPress(event->button(), event->position());
}

void PlanView::mouseMoveEvent(QMouseEvent* event) {
    if (onMove) onMove(event->buttons(), event->position());
}

void PlanView::mouseReleaseEvent(QMouseEvent* event) {
    if (onRelease) onRelease(event->button(), event->position());
}

}  // namespace nimbrela::survey
