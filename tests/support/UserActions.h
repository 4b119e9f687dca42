#pragma once

// What window tests do to a window as its user would, through the window system.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "ui/Twips.h"

namespace nimbrela {

// A close through the window system, as the close box sends it.
inline void closeByUser(QWidget* w) {
    ASSERT_NE(w->windowHandle(), nullptr);
    w->windowHandle()->close();
    QApplication::processEvents();
}

// The window dragged to a client size given in twips.
inline void resizeClient(QWidget* w, int widthTwips, int heightTwips) {
    w->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

// The mouse wheel at (x, y) turned `notches` notches down (negative: up).
inline void turnWheel(QWidget* w, int x, int y, int notches) {
    const QPointF at(x, y);
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

}  // namespace nimbrela
