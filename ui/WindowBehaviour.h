#pragma once

// Behaviour the program's secondary windows share.

class QCloseEvent;
class QWidget;

namespace nimbrela {

// Shows a modeless window and brings it to the front.
void showInFront(QWidget& window);

// The close box of a window that lives until the program ends: a close the
// user asks for only hides the window; a close from the program (when it
// ends) goes through.
void hideOnUserClose(QWidget& window, QCloseEvent* event);

}  // namespace nimbrela
