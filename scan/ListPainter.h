#pragma once

// Draws the scan window's AP list into a canvas from the table and the view
// settings: a band panel with its coloured title bar, or the combined list
// with band title rows. With the panel's memory of its last drawing only the
// rows whose content changed are painted again; without it, all of them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scan/ApTable.h"
#include "scan/ColumnList.h"
#include "scan/ListSort.h"
#include "ui/Canvas.h"

namespace nimbrela {

struct ListPaintState {
    ListMetrics metrics = listMetrics(9);
    ColumnVisibility visible = allColumnsShown();
    bool grouping = false;
    int nss = 2;                              // spatial streams for the estimated speed
    ListSortChoice sort;                      // its column's title shows the direction
    std::chrono::milliseconds staleAfter{0};  // rows of APs not heard for longer are grey; 0: none
    int scrollX = 0;                          // pixels of the columns scrolled out to the left
    std::function<bool(std::string_view bssid)> isMonitored;
};

// What one row shows besides the entry's fields: group size, estimated speed
// and the diagnosis against the whole table, recomputed for every drawn row.
RowFacts rowFacts(const ApTable& table, int apIndex, const ListPaintState& state);

// The column titles, the sorted one with its direction's mark.
void drawHeader(Canvas& canvas, const ColumnLayout& layout, const ListMetrics& m, int width, int y,
                const ListSortChoice& sort = kDefaultListSort);
// What a panel showed at its last drawing: everything around the rows (size,
// font, columns, titles) and the content of each row position.
struct PanelMemory {
    std::string frame;
    std::vector<std::string> rows;  // by position from the top; "" for a blank one
};

// The pixel rows a drawing painted: top <= y < bottom.
struct PaintedRows {
    int top = 0;
    int bottom = 0;
    bool empty() const { return top >= bottom; }
};

// The panel of band `band` (0..2), starting at row `scroll` of its list.
PaintedRows drawBandPanel(Canvas& canvas, const ApTable& table, int band, int scroll, const ListPaintState& state,
                          PanelMemory* memory = nullptr);
// The combined list of table.allRows(), starting at row `scroll`.
PaintedRows drawAllPanel(Canvas& canvas, const ApTable& table, int scroll, const ListPaintState& state,
                         PanelMemory* memory = nullptr);

}  // namespace nimbrela
