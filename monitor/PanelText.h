#pragma once

// The text the monitor's and the channel view's panels are drawn in, and the
// rows, margins and columns that follow from it. At the design font (the
// window font at 9 pt, its level labels narrower than their 30-pixel column)
// each is its designed size; a larger font grows it with its line, a smaller
// one shrinks it, so the panels read like the controls around them.

#include <cstdint>

namespace nimbrela {

struct PanelText {
    int lineHeight = 13;        // a line of the text
    int designLineHeight = 13;  // a line of the same font at the design size
    int levelLabelWidth = 0;    // the widest grid level label

    // `designed` pixels at the design font, grown by the growth of `lines` lines.
    int grown(int designed, int lines = 1) const { return designed + lines * (lineHeight - designLineHeight); }
    // `designed` pixels at the design font, in proportion to the line.
    int scaled(int designed) const { return designed * lineHeight / (designLineHeight > 0 ? designLineHeight : 1); }
};

// ---- the target list ----

// The header band's height; the rows start two pixels below it.
inline int targetListHeaderHeight(const PanelText& t) { return t.grown(16); }
inline int targetListRowHeight(const PanelText& t) { return t.grown(18); }
// The top of the `shownRow`th row on the list (0: the first below the header).
inline int targetListRowTop(int shownRow, const PanelText& t) {
    return t.grown(18) + shownRow * targetListRowHeight(t);
}
// The target row under a press at y, -1 when none.
// `firstRow` is the slot shown in the first row when the list is scrolled.
int targetListRowAt(int y, int32_t targetCount, int firstRow = 0, const PanelText& t = {});
// Rows a list of `heightPx` pixels shows whole below its header: at least 1.
int targetListRowsShown(int heightPx, const PanelText& t = {});

// The widest text of each column after the SSID, header included, in pixels.
struct TargetListNeeds {
    int bssid = 0;
    int ch = 0;
    int rssi = 0;
    int state = 0;
};
// Where the columns start and how wide the SSID may be written.
struct TargetListColumns {
    int ssid = 4;
    int ssidWidth = 150;
    int bssid = 160;
    int ch = 290;
    int rssi = 330;
    int state = 400;
};
// The columns for a list `width` pixels wide: the designed places grown with
// the line, each moved right where the column before it needs more; where the
// last would then leave the list, the SSID gives up its room (it is shortened).
TargetListColumns targetListColumns(const TargetListNeeds& needs, int width, const PanelText& t = {});

// ---- the event list ----

// Where the first event line starts and how far apart the lines are.
inline int eventLineTop(const PanelText& t) { return t.grown(18); }
inline int eventLineStep(const PanelText& t) { return t.grown(15); }
// The event area's height: its title, four lines and some room below them.
inline int eventAreaHeight(const PanelText& t) { return t.grown(90, 6); }

// ---- the legends right of the overlay and the chart ----

// How wide a legend text may be written in a graph `areaWidth` pixels wide:
// 220 pixels at the design font and below, more for a larger font while the
// plot keeps at least half of the graph.
int legendTextLimit(int areaWidth, const PanelText& t);

}  // namespace nimbrela
