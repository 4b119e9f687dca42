#pragma once

// A vertical scroll bar that stands beside the area it scrolls while some of
// the area's rows lie beyond it, and is hidden while all of them fit.

class QScrollBar;
class QWidget;

namespace nimbrela {

// Shows `bar` beside `area` (narrowing the area by the bar's width) while
// `hidden` rows lie beyond it, `page` rows to a page; hides it otherwise.
// Sets no value: the bar keeps its place, clamped to the new range, without a signal.
void scrollBeside(QWidget& area, QScrollBar& bar, int hidden, int page);

}  // namespace nimbrela
