#include "monitor/MonitorLayout.h"

#include <algorithm>

#include "monitor/HistoryGraph.h"
#include "monitor/MonitorSlots.h"

namespace nimbrela {

MonitorLayout monitorLayout(int widthTwips, int heightTwips, int32_t targetCount, int listTopTwips,
                            const PanelText& t) {
    MonitorLayout l;
    l.width = std::max(widthTwips - 120, 3000);
    const int lh =
        std::max(targetListRowHeight(t) * std::clamp<int32_t>(targetCount, 0, kMonitorSlots) + t.grown(96), 60);
    const int eh = eventAreaHeight(t);
    const int listLeast = monitorListLeastTwips(t);
    l.listTop = listTopTwips;
    // The list gives way to the graph's least height and the event list, so
    // all three stay inside the window; it scrolls when it is longer. It keeps
    // at least its header and one row.
    // The graph's least height holds the small graphs of every target at their least size.
    const SmallGrid grid = smallGrid(std::clamp<int32_t>(targetCount, 1, kMonitorSlots), 0, 0, t);
    const int gridTwips = ((grid.cellHeight + 8) * grid.rows + 8) * 15;
    const int roomForGraph = heightTwips - l.listTop - listLeast - 90 - eh * 15 - 180;
    const int graphLeast = std::max(1500, std::min(gridTwips, roomForGraph));
    const int listRoom = heightTwips - l.listTop - 90 - graphLeast - eh * 15 - 180;
    l.listHeight = std::clamp(lh * 15, listLeast, std::max(listRoom, listLeast));
    l.graphTop = l.listTop + l.listHeight + 90;
    l.graphHeight = std::max(heightTwips - l.graphTop - eh * 15 - 180, 1500);
    l.eventTop = l.graphTop + l.graphHeight + 90;
    l.eventHeight = eh * 15;
    return l;
}

}  // namespace nimbrela
