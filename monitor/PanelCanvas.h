#pragma once

// The canvas the monitor's panels are drawn on, and the measures of its font
// that their layout follows: each panel is drawn in the window's font, its
// rows and margins grown or shrunk to it.

#include <QFont>

#include "monitor/PanelText.h"

namespace nimbrela {

class Canvas;
class Surface;

// The surface's canvas, drawing in the surface's (the window's) font.
Canvas& panelCanvas(Surface& surface);
// The measures of the canvas's font that the panels' layout follows.
PanelText panelText(Canvas& canvas);
// The same for panels drawn in `font`, before they are drawn.
PanelText panelText(const QFont& font);

}  // namespace nimbrela
