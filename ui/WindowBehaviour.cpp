#include "ui/WindowBehaviour.h"

#include <QCloseEvent>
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

}  // namespace nimbrela
