#pragma once

// The axis labels of the graphs, wherever they are drawn: the column the
// level labels stand in left of a plot, and where a label is written beside
// its grid line. Both follow the text's size, so a larger window font widens
// the column instead of writing the labels into the plot.

#include <algorithm>

namespace nimbrela {

// Labels start this far right of the graph's left edge and keep as much to the plot.
inline constexpr int kGraphLabelInset = 2;

// The label column: `least` pixels, wider when the widest label of
// `widestLabel` pixels needs more.
inline int labelColumnWidth(int least, int widestLabel) { return std::max(least, kGraphLabelInset + widestLabel + 2); }

// Where the label of a grid line at `lineY` is written (its top), centred on the line.
inline int gridLabelTop(int lineY, int textHeight) { return lineY - textHeight / 2; }

}  // namespace nimbrela
