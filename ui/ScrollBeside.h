#pragma once

// A vertical scroll bar that stands beside the area it scrolls while some of
// the area's rows lie beyond it, and is hidden while all of them fit.

class QEvent;
class QScrollBar;
class QWidget;

namespace nimbrela {

// Shows `bar` beside `area` (narrowing the area by the bar's width) while
// `hidden` rows lie beyond it, `page` rows to a page; hides it otherwise.
// Sets no value: the bar keeps its place, clamped to the new range, without a signal.
void scrollBeside(QWidget& area, QScrollBar& bar, int hidden, int page);

// Gives a wheel event over the area to its bar while the bar is shown, as if
// the wheel turned over the bar; true when it took the event.
bool wheelToScrollBar(QEvent& event, QScrollBar& bar);

}  // namespace nimbrela
