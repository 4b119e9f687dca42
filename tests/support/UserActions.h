#pragma once

// What window tests do to a window as its user would, through the window system.

#include <QApplication>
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

}  // namespace nimbrela
