/*
 * Shows a retained Canvas image and passes Qt's mouse, wheel, resize and tooltip events to the
 * owner's callbacks, with positions rounded to whole pixels. canvas() brings the canvas to the
 * widget's size and pixel density on demand. A resize, and a move to a screen of another density,
 * both go through it before onResize, so the owner draws at the new size. paintEvent only copies
 * the last image.
 */
#include "ui/Surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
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

// The opaque-paint attribute tells Qt the image covers the whole widget, so no background is
// cleared first. Mouse tracking sends moves even with no button held.
Surface::Surface(QWidget* parent) : QWidget(parent), canvas_(1, 1) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    canvas_.resize(width(), height());
}

Canvas& Surface::canvas() {
    const double ratio = devicePixelRatioF();
    // A zero width or height counts as 1 here, so a 1×1 canvas already matches a widget of zero
    // size.
    if (canvas_.width() != std::max(1, width()) || canvas_.height() != std::max(1, height()) ||
        canvas_.pixelRatio() != ratio)
        canvas_.resize(width(), height(), ratio);
    return canvas_;
}

bool Surface::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // Text the owner shortened on the canvas wins; toolTipAt is asked only where the canvas has
    // none.
    std::string whole = canvas_.wholeTextAt(help->pos().x(), help->pos().y());
    if (whole.empty() && toolTipAt) whole = toolTipAt(help->pos().x(), help->pos().y());
    if (whole.empty()) {
        QToolTip::hideText();
        // Nothing to show: any open tooltip is hidden and the event ignored, but true still ends
        // its handling here.
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), QString::fromStdString(whole), this);
    }
    return true;
}

void Surface::paintEvent(QPaintEvent*) {
    // Moved to a screen of another pixel density: an owner that redraws on
    // resize draws again at the new density; otherwise the last image is scaled.
    if (canvas_.pixelRatio() != devicePixelRatioF() && onResize) {
        // canvas() takes the new density before onResize, so the owner draws at it.
        canvas();
        onResize();
    }
    QPainter p(this);
    p.drawImage(0, 0, canvas_.image());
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
    // A move has no single button, so of the buttons held, left wins over right, and right over
    // middle.
    if (event->buttons() & Qt::LeftButton) b = MouseButton::Left;
    else if (event->buttons() & Qt::RightButton) b = MouseButton::Right;
    else if (event->buttons() & Qt::MiddleButton) b = MouseButton::Middle;
    if (onMouseMove)
        onMouseMove(b, static_cast<int>(std::nearbyint(pos.x())), static_cast<int>(std::nearbyint(pos.y())));
}

void Surface::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (onMouseUp)
        onMouseUp(toMouseButton(event->button()), static_cast<int>(std::nearbyint(pos.x())),
                  static_cast<int>(std::nearbyint(pos.y())));
}

void Surface::wheelEvent(QWheelEvent* event) {
    constexpr double kEighthsPerNotch = 120;
    // angleDelta counts eighths of a degree, 120 to a 15° notch; a fine wheel's delta of 40 gives
    // a third of a notch.
    const double notches = event->angleDelta().y() / kEighthsPerNotch;
    if (!onWheel || notches == 0) {
        // An ignored wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    const QPointF pos = event->position();
    onWheel(static_cast<int>(std::nearbyint(pos.x())), static_cast<int>(std::nearbyint(pos.y())), notches);
    event->accept();
}

}  // namespace nimbrela
