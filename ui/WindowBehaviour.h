#pragma once

// Behaviour the program's secondary windows share.

class QCloseEvent;
class QSize;
class QWidget;

namespace nimbrela {

// Shows a modeless window and brings it to the front. The first time, the
// window is fitted into the screen's available area and opened beside the
// window marked by markAsMainWindow (when one is shown).
void showInFront(QWidget& window);

// Marks the window the others open beside; its top `controlsHeight` pixels
// (from the top of its client area) hold the controls no window should cover.
void markAsMainWindow(QWidget& window, int controlsHeight);

// The close box of a window that lives until the program ends: a close the
// user asks for only hides the window; a close from the program (when it
// ends) goes through.
void hideOnUserClose(QWidget& window, QCloseEvent* event);

// A shown window whose least size grew past its screen's available area (its
// font grew) moves back inside as far as its size allows.
void keepInsideScreen(QWidget& window);

// Sizes the window to its designed client size, larger in proportion to a
// window font above the design font, inside its screen's available area.
// Called again after a font change, it resizes only a window still at the
// size it last gave: a size the user chose stays.
void sizeForWindowFont(QWidget& window, QSize designed, double designPoints = 9.0);

// `wanted` scaled down as a whole (keeping its proportions) until the window
// with its frame fits the available area of its screen.
QSize sizeInsideScreen(const QWidget& window, QSize wanted);

}  // namespace nimbrela
