#include "live/LiveLayout.h"

#include <algorithm>
#include <vector>

#include "common/RowFlow.h"

namespace nimbrela {

namespace {

// The designed places at the design font, in pixels (the window's first
// rectangles in twips, 15 to a pixel).
constexpr int kMargin = 4;        // around the client area
constexpr int kColumnGap = 8;     // between the graphs and the right column
constexpr int kRightWidth = 300;  // the right column
constexpr int kLeastGraphWidth = 100;
constexpr int kBesideGap = 4;  // between a label and its list, between the two buttons
constexpr int kStackGap = 2;   // between parts pushed down by the one above
constexpr int kStatusTop = 8;
constexpr int kStatusHeight = 93;
constexpr int kGraphsTop = 104;
constexpr int kLabelWidth = 49;
constexpr int kChoiceWidth = 89;
constexpr int kTestWidth = 121;
constexpr int kCsvWidth = 67;
// The right column from the top: two rows of choices, the buttons, the
// statistics (from below the buttons), the history's title and the history,
// each at least kStackGap apart.
constexpr RowSpan kIntervalRow{8, 20};
constexpr RowSpan kRateRow{30, 20};
constexpr RowSpan kButtonRow{56, 23};
constexpr RowSpan kStatsRow{81, 37};
constexpr RowSpan kTitleRow{120, 30};
constexpr int kHistoryTop = 152;

}  // namespace

std::optional<LivePlaces> liveLayout(int width, int height, const LiveTextNeeds& needs) {
    if (width < kLiveLeastClientWidth || height < kLiveLeastClientHeight) return std::nullopt;

    // The right column: as wide as its widest row, and as wide as the
    // history's title on one line while the graphs keep at least as much.
    const int labelWidth = std::max({kLabelWidth, needs.intervalLabelWidth, needs.rateLabelWidth});
    const int choiceWidth = std::max(kChoiceWidth, needs.choiceWidth);
    const int testWidth = std::max(kTestWidth, needs.testButtonWidth);
    const int csvWidth = std::max(kCsvWidth, needs.csvButtonWidth);
    const int halfWidth = (width - 2 * kMargin - kColumnGap) / 2;
    const int rightWidth = std::max({kRightWidth, labelWidth + kBesideGap + choiceWidth,
                                     testWidth + kBesideGap + csvWidth, std::min(needs.historyTitleWidth, halfWidth)});
    const int graphWidth = std::max(kLeastGraphWidth, width - 2 * kMargin - kColumnGap - rightWidth);
    const int rightX = kMargin + graphWidth + kColumnGap;

    // Each part of the right column as tall as its text needs, pushing the ones below.
    const int titleHeight = needs.historyTitleHeight ? needs.historyTitleHeight(rightWidth) : 0;
    const std::vector<RowSpan> rows = flowRow(
        {kIntervalRow, kRateRow, kButtonRow, kStatsRow, kTitleRow, {kHistoryTop, 0}},
        {needs.choiceHeight, needs.choiceHeight, needs.buttonHeight, needs.statsHeight, titleHeight, 0}, kStackGap);
    const std::vector<RowSpan> left =
        flowRow({{kStatusTop, kStatusHeight}, {kGraphsTop, 0}}, {needs.statusHeight, 0}, kStackGap);

    LivePlaces p;
    const int bottom = height - kMargin;
    p.status = {kMargin, left[0].left, rightX - kBesideGap - kMargin, left[0].width};
    p.graphs = {kMargin, left[1].left, graphWidth, std::max(0, bottom - left[1].left)};

    // The choices stand against the right edge, each label against its list.
    const int choiceX = width - kMargin - choiceWidth;
    p.intervalChoice = {choiceX, rows[0].left, choiceWidth, rows[0].width};
    p.rateChoice = {choiceX, rows[1].left, choiceWidth, rows[1].width};
    const int intervalLabelWidth = std::max(kLabelWidth, needs.intervalLabelWidth);
    const int rateLabelWidth = std::max(kLabelWidth, needs.rateLabelWidth);
    p.intervalLabel = {choiceX - kBesideGap - intervalLabelWidth, rows[0].left, intervalLabelWidth, rows[0].width};
    p.rateLabel = {choiceX - kBesideGap - rateLabelWidth, rows[1].left, rateLabelWidth, rows[1].width};

    // The test button at the column's left, the CSV button at its right.
    p.testButton = {rightX, rows[2].left, testWidth, rows[2].width};
    p.csvButton = {std::max(rightX + rightWidth - csvWidth, p.testButton.right() + kBesideGap), rows[2].left, csvWidth,
                   rows[2].width};
    p.stats = {rightX, rows[3].left, rightWidth, rows[3].width};
    p.historyTitle = {rightX, rows[4].left, rightWidth, rows[4].width};
    p.history = {rightX, rows[5].left, rightWidth, std::max(0, bottom - rows[5].left)};
    return p;
}

}  // namespace nimbrela
