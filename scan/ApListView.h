#pragma once

// The AP list of the scan window on its three panels: which panels show and
// where they sit, their scroll ranges, the list's font and columns, which
// entry or column title a press hits, the mouse wheel, and the drawing.
// The panels are one combined list while all three bands are shown, else one
// panel per shown band.

#include <QObject>
#include <array>
#include <chrono>
#include <functional>

#include "scan/ApTable.h"
#include "scan/ColumnList.h"
#include "scan/ListPainter.h"
#include "scan/ListSort.h"
#include "scan/MonitorTargets.h"
#include "scan/ScanFilters.h"

class QScrollBar;
class QWidget;

namespace nimbrela {

class Surface;

// What the list shows and how; everything outlives the view.
struct ApListSources {
    ApTable& table;
    const ScanFilters& filters;
    const ListSortChoice& sort;  // its column's title shows the direction
    const MonitorTargets& targets;
    // Rows of APs not heard for longer are grey.
    std::function<std::chrono::milliseconds()> staleAfter;
};

class ApListView : public QObject {
public:
    // The panels and their scroll bars lie in `client`, whose size they fill.
    ApListView(QWidget& client, const std::array<Surface*, 3>& panels, const std::array<QScrollBar*, 3>& rowBars,
               const std::array<QScrollBar*, 3>& sideBars, ApListSources sources);

    const ListMetrics& metrics() const { return metrics_; }
    // The list's rows and columns measured again in its font at `points` (clamped).
    void setFontSize(int points);
    const ColumnVisibility& columns() const { return columns_; }
    void setColumns(const ColumnVisibility& columns) { columns_ = columns; }
    void setColumnShown(int column, bool shown) { columns_[column] = shown; }

    // All three bands shown: one list of all bands on panel 0.
    bool combinedMode() const;
    // Band shown on panel `panel`, or -1 when the panel is hidden or shows the combined list.
    int panelBand(int panel) const;

    // Shows as many panels as the list needs.
    void showBandPanels();
    // Places the panels side by side below the controls; a panel narrower
    // than its columns gets a bar to scroll sideways.
    void layOut();
    // The row ranges of the scroll bars follow the table.
    void updateScrollBars();
    // Draws the shown panels at their scroll positions; only changed rows reach the screen.
    void draw();

    // The table index of the entry at height y of panel `panel`, or -1.
    int entryAt(int panel, int y) const;
    // The column whose title is at (x, y) of panel `panel`, or -1.
    int titleAt(int panel, int x, int y) const;

protected:
    // The mouse wheel over a panel scrolls it like its scroll bar.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListPaintState paintState() const;

    QWidget& client_;
    std::array<Surface*, 3> panels_;
    std::array<QScrollBar*, 3> rowBars_;
    std::array<QScrollBar*, 3> sideBars_;
    ApListSources sources_;
    ListMetrics metrics_ = listMetrics(9);
    ColumnVisibility columns_ = allColumnsShown();
    std::array<PanelMemory, 3> drawn_;  // what each panel shows, to paint only what changes
};

}  // namespace nimbrela
