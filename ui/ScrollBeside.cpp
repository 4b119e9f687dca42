/*
 * Sizes and places a vertical scroll bar beside its area, and hands wheel turns over the area on
 * to that bar.
 */
#include "ui/ScrollBeside.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>

namespace nimbrela {

void scrollBeside(QWidget& area, QScrollBar& bar, int hidden, int page) {
    // Blocked so that a new range, which may clamp the bar's value, reaches no slot as a scroll.
    const QSignalBlocker block(bar);
    bar.setRange(0, hidden);
    bar.setPageStep(page);
    bar.setVisible(hidden > 0);
    if (hidden > 0) {
        const int barWidth = bar.sizeHint().width();
        // Example: a 300-pixel-wide area with a 16-pixel bar becomes 284 wide, and the bar stands
        // at the area's x plus 284.
        area.resize(area.width() - barWidth, area.height());
        bar.setGeometry(area.x() + area.width(), area.y(), barWidth, area.height());
    }
}

bool wheelToScrollBar(QEvent& event, QScrollBar& bar) {
    if (event.type() != QEvent::Wheel || !bar.isVisible()) return false;
    // Delivered at once, so the bar has scrolled before this returns true.
    QCoreApplication::sendEvent(&bar, &event);
    return true;
}

}  // namespace nimbrela
