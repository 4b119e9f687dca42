#pragma once

// The monitor window's three areas, in twips: the target list, the graph and
// the event list, one under the other below the top row of controls.

#include <cstdint>

#include "monitor/PanelText.h"

namespace nimbrela {

struct MonitorLayout {
    int left = 60;
    int width = 0;
    int listTop = 420;
    int listHeight = 0;
    int graphTop = 0;
    int graphHeight = 0;
    int eventTop = 0;
    int eventHeight = 0;
};
// The list's least height: its header and one row (36 pixels at the design font).
inline int monitorListLeastTwips(const PanelText& t = {}) { return targetListRowTop(1, t) * 15; }
// The three areas for an inner size of W × H twips and `targetCount` slots in
// use, their rows and lines as tall as the panels' text `t` needs.
MonitorLayout monitorLayout(int widthTwips, int heightTwips, int32_t targetCount, int listTopTwips = 420,
                            const PanelText& t = {});

}  // namespace nimbrela
