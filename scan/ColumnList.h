#pragma once

// The drawn AP list of the scan window as plain computations: the columns
// (common/ApColumns.h), row metrics for a font size, where each shown column starts, the text and
// colour of every cell, row backgrounds, the signal bar, scroll ranges, the
// panel placement and which entry a click hits. The widget only draws what
// these functions decide.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ApColumns.h"
#include "base/Rgb.h"
#include "wlan/ApEntry.h"
#include "base/UiText.h"

namespace nimbrela {

using ColumnVisibility = std::array<bool, kListColumns>;
inline ColumnVisibility allColumnsShown() {
    ColumnVisibility v;
    v.fill(true);
    return v;
}

// Colours of the list.
namespace listcolor {
constexpr Rgb kHeaderFill{242, 242, 242};
constexpr Rgb kHeaderText{128, 128, 128};
constexpr Rgb kHeaderLine{200, 200, 200};
constexpr Rgb kRowLine{237, 237, 237};
constexpr Rgb kMonitored{128, 255, 128};
constexpr Rgb kConnected{213, 239, 255};
constexpr Rgb kAlternate{250, 250, 250};
constexpr Rgb kEmptyText{144, 144, 144};
constexpr Rgb kStaleText{168, 168, 168};
constexpr Rgb kBarBack{224, 224, 224};
constexpr Rgb kBarOutline{176, 176, 176};
constexpr Rgb kBarGood{50, 180, 50};
constexpr Rgb kBarPoor{220, 50, 50};
constexpr Rgb kBarFair{240, 160, 48};
constexpr std::array<Rgb, 3> kBand{Rgb{29, 101, 181}, Rgb{200, 123, 30}, Rgb{87, 139, 46}};
}  // namespace listcolor

inline constexpr std::string_view kNothingFound = UI_TEXT_NOOP("scan", "(検出なし)");

using ColumnWidths = std::array<int, kListColumns>;
// The column widths of the table, as designed for 9 pt.
ColumnWidths designColumnWidths();

// Pixel heights and column widths for a list font size in points (6..16).
struct ListMetrics {
    int fontSize = 9;
    int rowHeight = 22;     // max(16, 2 * fontSize + 4), and room for a line of text
    int headerHeight = 16;  // max(14, fontSize + 7), and room for a line of text
    int titleHeight = 22;   // max(20, fontSize + 13), and room for the bold band name
    ColumnWidths columnWidth = designColumnWidths();
    int barLabelRoom = 38;  // right of the signal bar, for its "100%"
};
int clampFontSize(int points);
// The heights and widths as designed, for a font whose texts are no larger than the design font's.
ListMetrics listMetrics(int fontSize);

// What the list's font measures: the width of a text and the height of a line
// at the list size, and the height of the bold band name (two points larger).
struct ListFontMeasure {
    std::function<int(std::string_view)> textWidth;
    int lineHeight = 0;
    int titleLineHeight = 0;
};
// The metrics for a font: every column scales with the font size from its
// designed width and is at least as wide as its title and its widest texts;
// rows, header and title bar hold a line of their text.
ListMetrics listMetrics(int fontSize, const ListFontMeasure& measure);

// Where the shown columns of a panel of width W start.
struct ColumnLayout {
    std::array<int, kListColumns> columnX{};  // -1 for a hidden column (a scrolled one may start left of 0)
    std::array<bool, kListColumns> shown{};
    ColumnWidths columnWidth = designColumnWidths();
    int barX = 0;
    int barWidth = 24;
    int ssidLimit = 0;  // width the SSID is fitted to; 0 when column 0 is hidden
};
// `scrollX` pixels of the columns are scrolled out to the left.
ColumnLayout layoutColumns(int panelWidth, const ColumnVisibility& visible, const ListMetrics& metrics = ListMetrics{},
                           int scrollX = 0);
// The width the shown columns need, the signal bar at its least width: a
// narrower panel scrolls sideways.
int columnsWidth(const ColumnVisibility& visible, const ListMetrics& metrics);

struct CellContent {
    std::string text;
    Rgb color = kBlack;
    int fitWidth = -1;  // fit the text to this many pixels; -1 = draw as is
};
// Every list column but the bar (see qualityBar).
CellContent cellContent(int column, const ApEntry& e, const RowFacts& facts, const ColumnLayout& layout);

// An AP not heard for longer than `limit` (0: no limit) is drawn grey.
bool heardLongAgo(const ApEntry& e, std::chrono::milliseconds limit);

// Background of an entry row, first match: monitored, connected, alternate; none otherwise.
std::optional<Rgb> rowBackground(bool monitored, bool connected, bool alternate);

struct QualityBar {
    int filled = 0;  // pixels of the coloured part
    Rgb color = listcolor::kBarFair;
    std::string label;  // "87%"
};
QualityBar qualityBar(int32_t quality, int barWidth);

// Rows that fit below `reserved` pixels of titles and headers: at least 1.
int visibleRows(int surfaceHeight, int reserved, int rowHeight);

// A scroll bar's setting for `count` rows of which `rows` fit.
struct ScrollSetting {
    int max = 0;
    int value = 0;  // the old value, lowered to max
    bool enabled = false;
    int largeStep = 1;
};
ScrollSetting scrollSetting(int count, int rows, int currentValue);

// Panel placement in twips of the client area.
struct PanelPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int barLeft = 0;  // the panel's scroll bar
    int barWidth = 0;
};
// `panels` = 1 in the combined mode, else the number of checked bands (at least 1 is laid out).
std::vector<PanelPlacement> layoutPanels(int clientWidth, int clientHeight, int top, int scrollBarWidth, bool combined,
                                         int checkedBands);

// The widest mark of the sorted column's title ("▲" or "▼"), which every column holds beside its title.
inline constexpr std::string_view kSortMarkRoom = "▼";

// The column whose title is under (x, y) in a header row starting at
// `headerTop` (the title bar's height in a band panel, 0 in the combined list); -1 none.
int headerColumnAt(int x, int y, int headerTop, const ColumnLayout& layout, const ListMetrics& m);

// Row of a band panel under y (pixels), or -1: none, header or title bar.
int bandPanelRowAt(int y, const ListMetrics& m, int scrollValue, int rowCount);
// Row of the combined list under y, or -1.
int combinedRowAt(int y, const ListMetrics& m, int scrollValue, int rowCount);

}  // namespace nimbrela
