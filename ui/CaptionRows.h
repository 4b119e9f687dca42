#pragma once

// Controls placed by designed rectangles keep their captions whole in any
// font: each grows to its caption and pushes the ones after it in its row.

#include <QList>
#include <QRect>
#include <span>

#include "ui/Geometry.h"

class QWidget;

namespace nimbrela {

// The width a label, button, check box, radio button or drop-down list needs
// for its caption (its widest item) in its font; 0 for other controls.
int captionWidth(const QWidget& control);

// Lays out the direct children of `container` row by row (controls whose
// heights overlap share a row): each as wide as its caption needs, pushing the
// later ones right as far as they must go. `fixed` controls keep their width
// (e.g. a line that is shortened on purpose) but are pushed all the same.
void fitRowsToCaptions(QWidget& container, const QList<QWidget*>& fixed = {});

// The height a label, button, check box, radio button or drop-down list needs
// for `lines` lines of its caption in its font, its frame kept; 0 for other
// controls, a word-wrapped label and an empty one-line label.
int captionHeight(const QWidget& control, int lines = 1);

// Places `controls`, designed in one row at `designed` (pixels, left to
// right), each grown to its caption, going on in a line below where the row
// would run past `right`. Hidden controls take no place. Gives the bottom of
// the last line.
int wrapRowToCaptions(const QList<QWidget*>& controls, const QList<QRect>& designed, int right);
// The same for a row designed in twips.
int wrapRowToCaptions(std::span<const DesignedPlace> row, int right);

}  // namespace nimbrela
