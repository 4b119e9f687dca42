#include "ui/WindowBehaviour.h"

#include <QCloseEvent>
#include <QScreen>
#include <QSize>
#include <algorithm>
#include <QWidget>

namespace nimbrela {

void showInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

void hideOnUserClose(QWidget& window, QCloseEvent* event) {
    if (event->spontaneous()) {
        event->ignore();
        window.hide();
        return;
    }
    event->accept();
}

QSize sizeInsideScreen(const QWidget& window, QSize wanted) {
    const QScreen* screen = window.screen();
    if (!screen) return wanted;
    // The frame is known only once a window manager has framed the window;
    // until then a title bar and borders of common size are allowed for.
    const QRect frame = window.frameGeometry(), inner = window.geometry();
    const int frameWidth = std::max(frame.width() - inner.width(), 16);
    const int frameHeight = std::max(frame.height() - inner.height(), 40);
    const QRect avail = screen->availableGeometry();
    return {std::min(wanted.width(), avail.width() - frameWidth),
            std::min(wanted.height(), avail.height() - frameHeight)};
}

}  // namespace nimbrela
