/*
 * Turns a font size and a set of shown columns into the pixel geometry of the AP list, then
 * answers what each part of a row shows and what a click hits. listMetrics gives the heights and
 * column widths, widening them from font measurements when given. layoutColumns places the shown
 * columns left to right in kListOrder, and columnsWidth gives the width they need. cellContent,
 * rowBackground and qualityBar decide a row's look, visibleRows and scrollSetting size the scroll
 * bar, and layoutPanels places panels in twips. The hit tests reuse the same metrics and layout,
 * so they must get the ones the list was drawn with.
 */
#include "scan/ColumnList.h"

#include "base/UiText.h"

#include <algorithm>
#include <string>

namespace nimbrela {

namespace {
// The signal bar never narrows below this however narrow the panel, and columnsWidth counts it at
// this width.
constexpr int kLeastBarWidth = 24;
}  // namespace

// Sizes outside 6..16 points are pulled to the nearer end, e.g. 20 becomes 16.
int clampFontSize(int points) { return std::clamp(points, 6, 16); }

ColumnWidths designColumnWidths() {
    ColumnWidths w{};
    for (int c = 0; c < kListColumns; ++c) w[c] = kApColumns[c].width;
    return w;
}

ListMetrics listMetrics(int fontSize) {
    ListMetrics m;
    m.fontSize = clampFontSize(fontSize);
    // At 9 pt this gives row 22, header 16, title 22; at 6 pt the header and title floors (14, 20)
    // take over.
    m.rowHeight = std::max(16, 2 * m.fontSize + 4);
    m.headerHeight = std::max(14, m.fontSize + 7);
    m.titleHeight = std::max(20, m.fontSize + 13);
    return m;
}

namespace {

// The widest of the "|"-separated texts.
int widestOf(std::string_view texts, const std::function<int(std::string_view)>& width) {
    // Returns 0 for an empty input; an empty piece after a final "|" is never measured, because
    // the loop stops once nothing is left.
    int widest = 0;
    while (!texts.empty()) {
        const size_t bar = texts.find('|');
        widest = std::max(widest, width(texts.substr(0, bar)));
        // npos means this was the last piece, and emptying the view ends the loop.
        texts = bar == std::string_view::npos ? std::string_view() : texts.substr(bar + 1);
    }
    return widest;
}

}  // namespace

ListMetrics listMetrics(int fontSize, const ListFontMeasure& measure) {
    // Starts from the designed values and only ever widens them.
    ListMetrics m = listMetrics(fontSize);
    // Texts sit 2 pixels below a row's top and 1 below the header's; the
    // last pixel row of each is its rule.
    m.rowHeight = std::max(m.rowHeight, measure.lineHeight + 4);
    m.headerHeight = std::max(m.headerHeight, measure.lineHeight + 2);
    m.titleHeight = std::max({m.titleHeight, measure.titleLineHeight + 3, measure.lineHeight + 5});
    // Without a width measure the column widths and the bar's label room stay as designed.
    if (!measure.textWidth) return m;
    for (int c = 0; c < kListColumns; ++c) {
        const ApColumn& col = kApColumns[c];
        // Designed widths are for 9 pt, so this scales by fontSize/9, rounded to nearest: width 90
        // at 12 pt gives (1080 + 4) / 9 = 120.
        const int scaled = (col.width * m.fontSize + 4) / 9;
        // The title holds the sort direction's mark beside it.
        const int title = measure.textWidth(uiText("common", col.title.data()) + std::string(kSortMarkRoom));
        m.columnWidth[c] = std::max({scaled, title, widestOf(col.widest, measure.textWidth)});
    }
    // Room for "100%", the 3-pixel gap before the label and a 4-pixel right margin, never less
    // than the designed room.
    m.barLabelRoom = std::max(m.barLabelRoom, measure.textWidth("100%") + 3 + 4);
    return m;
}

ColumnLayout layoutColumns(int panelWidth, const ColumnVisibility& visible, const ListMetrics& metrics, int scrollX) {
    ColumnLayout l;
    l.columnWidth = metrics.columnWidth;
    // A 6-pixel left margin; a negative scroll counts as none.
    int x = 6 - std::max(0, scrollX);
    for (const int c : kListOrder) {
        l.shown[c] = visible[c];
        if (!visible[c]) {
            l.columnX[c] = -1;
            continue;
        }
        l.columnX[c] = x;
        if (c == kBarColumn) {
            l.barX = x;
            // The bar takes the panel from its start to the right edge minus the label room: panel
            // 800, bar at 500, room 38 gives 262, and never less than 24.
            l.barWidth = std::max(kLeastBarWidth, panelWidth - x - metrics.barLabelRoom);
            x += l.columnWidth[c];
        } else {
            // Every other column is followed by a 4-pixel gap.
            x += l.columnWidth[c] + 4;
        }
    }
    l.ssidLimit = visible[0] ? l.columnWidth[0] : 0;
    return l;
}

int columnsWidth(const ColumnVisibility& visible, const ListMetrics& metrics) {
    // Uses the same margin and gaps as layoutColumns, but with no scroll and the bar at its least
    // width plus label room.
    int x = 6;
    for (int c = 0; c < kListColumns; ++c) {
        if (!visible[c]) continue;
        x += c == kBarColumn ? kLeastBarWidth + metrics.barLabelRoom : metrics.columnWidth[c] + 4;
    }
    return x;
}

CellContent cellContent(int column, const ApEntry& e, const RowFacts& facts, const ColumnLayout& layout) {
    CellContent c;
    // Out-of-range columns and the bar column give an empty black cell drawn as is.
    if (column < 0 || column >= kListColumns || column == kBarColumn) return c;
    c.text = kApColumns[column].text(e, facts);
    // Every text stays inside its column; the columns fitted with ".." keep 4 pixels free.
    c.fitWidth = layout.columnWidth[column];
    // SSID is fitted to ssidLimit, which is 0 when column 0 is hidden. Connected SSIDs are blue,
    // grouped BSSIDs red, and diagnoses red when any flag is set.
    switch (column) {
    case kColSsid:
        c.color = e.connected ? Rgb{0, 128, 192} : kBlack;
        c.fitWidth = layout.ssidLimit;
        break;
    case kColVendor:
        c.color = Rgb{96, 96, 96};
        c.fitWidth = layout.columnWidth[column] - 4;
        break;
    case kColBssid: c.color = facts.grouping ? Rgb{192, 0, 0} : Rgb{0, 0, 192}; break;
    case kColDiagnosis: c.color = facts.diagFlags != 0 ? Rgb{192, 0, 0} : Rgb{0, 128, 0}; break;
    case kColSecurity:
    case kColMesh:
    case kColIeCap: c.fitWidth = layout.columnWidth[column] - 4; break;
    default: break;
    }
    return c;
}

bool heardLongAgo(const ApEntry& e, std::chrono::milliseconds limit) {
    // A zero or negative limit turns greying off, and an entry with no lastSeen is never grey.
    return limit.count() > 0 && e.lastSeen && *e.lastSeen > limit;
}

std::optional<Rgb> rowBackground(bool monitored, bool connected, bool alternate) {
    if (monitored) return listcolor::kMonitored;
    if (connected) return listcolor::kConnected;
    if (alternate) return listcolor::kAlternate;
    return std::nullopt;
}

QualityBar qualityBar(int32_t quality, int barWidth) {
    QualityBar b;
    // Quality is 0..100 from the decoder; a stray value never overdraws the bar.
    const int64_t q = std::clamp<int64_t>(quality, 0, 100);
    // With quality 87 and bar width 200 this fills 174 pixels; the 64-bit product cannot overflow.
    b.filled = static_cast<int>(static_cast<int64_t>(barWidth) * q / 100);
    // Colour thresholds use the raw value: 70 and up good, below 40 poor, else fair.
    b.color = quality >= 70 ? listcolor::kBarGood : (quality < 40 ? listcolor::kBarPoor : listcolor::kBarFair);
    b.label = qualityText(quality);
    return b;
}

int visibleRows(int surfaceHeight, int reserved, int rowHeight) {
    // Guards the division, and the result stays 1 even when the reserved part fills the surface.
    if (rowHeight < 1) return 1;
    return std::max(1, (surfaceHeight - reserved) / rowHeight);
}

ScrollSetting scrollSetting(int count, int rows, int currentValue) {
    ScrollSetting s;
    s.max = std::max(0, count - rows);
    s.value = std::clamp(currentValue, 0, s.max);
    s.enabled = s.max > 0;
    // With 50 rows of which 20 fit, max is 30 and a page step is 19, so one row of the last page
    // stays in view.
    s.largeStep = rows < 2 ? 1 : rows - 1;
    return s;
}

std::vector<PanelPlacement> layoutPanels(int clientWidth, int clientHeight, int top, int scrollBarWidth, bool combined,
                                         int checkedBands) {
    // 60-twip margins on each side and below, and never less than 3000 by 1000 twips.
    const int availW = std::max(3000, clientWidth - 120);
    const int availH = std::max(1000, clientHeight - top - 60);
    std::vector<PanelPlacement> out;
    if (combined) {
        out.push_back({60, top, availW - scrollBarWidth, availH, availW + 60 - scrollBarWidth, scrollBarWidth});
        return out;
    }
    const int n = std::max(1, checkedBands);
    // Width less the 90-twip gaps and the scroll bars, split evenly: available 9000, bar 255, 3
    // bands gives (9000 − 180 − 765) / 3 = 2685, at least 1800.
    const int panelW = std::max(1800, (availW - (n - 1) * 90 - n * scrollBarWidth) / n);
    int x = 60;
    for (int i = 0; i < n; ++i) {
        out.push_back({x, top, panelW, availH, x + panelW, scrollBarWidth});
        x += panelW + scrollBarWidth + 90;
    }
    return out;
}

int headerColumnAt(int x, int y, int headerTop, const ColumnLayout& layout, const ListMetrics& m) {
    if (y < headerTop || y >= headerTop + m.headerHeight) return -1;
    for (int c = 0; c < kListColumns; ++c) {
        // Hidden columns (x −1) are skipped; the first column in index order whose span covers x
        // wins.
        if (layout.columnX[c] < 0 || x < layout.columnX[c]) continue;
        // The bar column reaches over its label room; other columns include their 4-pixel gap.
        const int right = c == kBarColumn ? layout.barX + layout.barWidth + m.barLabelRoom
                                          : layout.columnX[c] + layout.columnWidth[c] + 4;
        if (x < right) return c;
    }
    return -1;
}

int bandPanelRowAt(int y, const ListMetrics& m, int scrollValue, int rowCount) {
    const int top = m.titleHeight + m.headerHeight;
    if (y < top) return -1;
    // Title 22, header 16, row 22, y 60, scroll 5: (60 − 38) / 22 = 1, plus 5 gives row 6.
    const int r = (y - top) / m.rowHeight + scrollValue;
    return (r >= 0 && r < rowCount) ? r : -1;
}

int combinedRowAt(int y, const ListMetrics& m, int scrollValue, int rowCount) {
    if (y < m.headerHeight) return -1;
    // Same as a band panel but with no title bar above the header.
    const int r = (y - m.headerHeight) / m.rowHeight + scrollValue;
    return (r >= 0 && r < rowCount) ? r : -1;
}

}  // namespace nimbrela
