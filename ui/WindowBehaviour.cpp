/*
 * Places and sizes the secondary windows, keeping each window's state in dynamic properties on the
 * widget: the main window's controls height, whether a window was placed, and the size
 * sizeForWindowFont last gave. The fitting, placing and growing arithmetic is done by the common
 * placement functions. This file turns Qt geometry into their rectangles and their answers back
 * into moves and resizes.
 */
#include "ui/WindowBehaviour.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QSize>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "common/WindowPlacement.h"

namespace nimbrela {

namespace {

// The property names: the controls height marks the main window, the flag marks a window already
// placed, and the size is the one last given for the font.
constexpr char kControlsHeight[] = "nimbrelaControlsHeight";
constexpr char kPlaced[] = "nimbrelaPlaced";
constexpr char kFontSized[] = "nimbrelaFontSized";

ScreenRect toScreenRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The frame is known only once a window manager has framed the window;
// until then a title bar and borders of common size are allowed for.
FrameSize frameOf(const QWidget& window) {
    // frameGeometry includes the title bar and borders, geometry only the client area. Before
    // framing the two are equal, so the common frame size serves as a floor.
    const QRect frame = window.frameGeometry(), inner = window.geometry();
    const FrameSize common;
    return {std::max(frame.width() - inner.width(), common.width),
            std::max(frame.height() - inner.height(), common.height)};
}

const QWidget* shownMainWindow(const QWidget& except) {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &except && w->isVisible() && w->property(kControlsHeight).isValid()) return w;
    return nullptr;
}

void placeOnFirstShow(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    // The window is fitted into its screen even when no main window is shown to place it beside.
    window.resize(sizeInsideScreen(window, window.size()));
    const QWidget* main = shownMainWindow(window);
    if (!main) return;
    const FrameSize frame = frameOf(window);
    // The height to keep clear is measured from the top of the main window's frame. Example: a
    // 30-pixel title bar and 40 pixels of controls give 70.
    const int controls = main->geometry().y() - main->frameGeometry().y() + main->property(kControlsHeight).toInt();
    const ScreenRect at = placeBeside(toScreenRect(main->frameGeometry()), controls,
                                      {window.width() + frame.width, window.height() + frame.height},
                                      toScreenRect(screen->availableGeometry()));
    window.move(at.x, at.y);
}

}  // namespace

void showInFront(QWidget& window) {
    // Only a hidden window never placed before is placed, so later shows keep the place the user
    // gave it.
    if (!window.isVisible() && !window.property(kPlaced).toBool()) {
        placeOnFirstShow(window);
        window.setProperty(kPlaced, true);
    }
    window.show();
    window.raise();
    window.activateWindow();
}

void markAsMainWindow(QWidget& window, int controlsHeight) { window.setProperty(kControlsHeight, controlsHeight); }

void hideOnUserClose(QWidget& window, QCloseEvent* event) {
    // A spontaneous close comes from the window system, such as the close box, and only hides. A
    // close() from the program is not spontaneous and goes through.
    if (event->spontaneous()) {
        event->ignore();
        window.hide();
        return;
    }
    event->accept();
}

void keepInsideScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen || !window.isVisible()) return;
    const ScreenRect frame = toScreenRect(window.frameGeometry());
    const ScreenRect inside = movedInside(frame, toScreenRect(screen->availableGeometry()));
    // The position is shifted by the distance the frame moved, so the frame lands where
    // movedInside put it.
    if (inside != frame) window.move(window.pos() + QPoint(inside.x - frame.x, inside.y - frame.y));
}

void sizeForWindowFont(QWidget& window, QSize designed, double designPoints) {
    const QVariant given = window.property(kFontSized);
    // A size that differs from the one last stored means the user resized the window, and it is
    // kept.
    if (given.isValid() && given.toSize() != window.size()) return;
    const ClientSize grown =
        grownForFont({designed.width(), designed.height()}, window.font().pointSizeF(), designPoints);
    window.resize(sizeInsideScreen(window, QSize(grown.width, grown.height)));
    // The size is stored as it came out after fitting, so the next call compares against what the
    // window really got.
    window.setProperty(kFontSized, window.size());
    keepInsideScreen(window);
}

QSize sizeInsideScreen(const QWidget& window, QSize wanted) {
    const QScreen* screen = window.screen();
    if (!screen) return wanted;
    // The least size is 320×240, or the wanted size where that is smaller, so a small window is
    // never grown.
    const ClientSize least{std::min(wanted.width(), 320), std::min(wanted.height(), 240)};
    const ClientSize fitted = clientSizeInside({wanted.width(), wanted.height()}, least,
                                               toScreenRect(screen->availableGeometry()), frameOf(window));
    return {fitted.width, fitted.height};
}

}  // namespace nimbrela
