#pragma once

// The layout of the IE detail and adapter windows: a row of buttons at the
// top right over a text box that fills the rest. A resized window keeps the
// buttons against its right edge and the box filling it, down to a least size.

#include <QWidget>
#include <initializer_list>

#include "ui/Geometry.h"

namespace nimbrela {

// How such a window was designed, in twips.
struct BoxUnderButtonsDesign {
    TwipsRect box;          // as designed: its left and top stay
    int gap = 120;          // beside and below the box, right of and between the buttons
    int leastWidth = 3000;  // below this client size the controls keep their places
    int leastHeight = 2000;
};

// Lays out `window`'s box and its buttons, the rightmost button first.
void layoutBoxUnderButtons(const QWidget& window, QWidget& box, std::initializer_list<QWidget*> buttonsFromRight,
                           const BoxUnderButtonsDesign& design);

}  // namespace nimbrela
