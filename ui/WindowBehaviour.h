#pragma once

// Behaviour the program's secondary windows share.

class QCloseEvent;
class QSize;
class QWidget;

namespace nimbrela {

// Shows a modeless window and brings it to the front.
void showInFront(QWidget& window);

// The close box of a window that lives until the program ends: a close the
// user asks for only hides the window; a close from the program (when it
// ends) goes through.
void hideOnUserClose(QWidget& window, QCloseEvent* event);

// `wanted` made no larger than the available area of the window's screen,
// leaving room for the window's frame, so the whole window opens on the screen.
QSize sizeInsideScreen(const QWidget& window, QSize wanted);

}  // namespace nimbrela
