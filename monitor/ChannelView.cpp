/*
 * Finds what lies under the pointer in the channel view's chart. Legend rows are checked first.
 * Failing that, each drawn AP's bump is rebuilt and interpolated at the pointer's x to find the
 * curve nearest above the pointer.
 */
#include "monitor/ChannelView.h"

#include <algorithm>
#include <limits>

namespace nimbrela {

namespace {

// The curve's y at x, from the segment of the bump's points that spans x;
// false when x lies outside the bump.
bool curveYAt(const std::vector<Point>& pts, int x, int& y) {
    for (size_t i = 1; i < pts.size(); ++i) {
        const Point& a = pts[i - 1];
        const Point& b = pts[i];
        if (x < a.x || x > b.x) continue;
        // Integer interpolation truncates toward zero: a = (10, 100), b = (20, 80), x = 15 gives
        // 100 - 20 * 5 / 10 = 90. A vertical step takes its upper point.
        y = b.x == a.x ? std::min(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        return true;
    }
    return false;
}

}  // namespace

int bumpAt(const std::vector<BandAp>& table, const std::vector<int>& view, const BandAxis& axis, const PlotRect& plot,
           int x, int y) {
    const int base = plot.top + plot.height;
    // A pointer below the base line never hits.
    if (y > base) return -1;
    constexpr int kSlack = 2;  // a pointer on the line itself counts
    int best = -1;
    int bestGap = std::numeric_limits<int>::max();
    for (size_t l = 0; l < view.size(); ++l) {
        const size_t at = static_cast<size_t>(view[l]);
        if (at >= table.size()) continue;
        int curve = 0;
        if (!curveYAt(bumpPoints(table[at], axis, plot), x, curve)) continue;
        // A positive gap means the pointer lies below the curve, since y grows downward.
        const int gap = y - curve;
        // Up to 2 px above the curve still counts; where the curve sits on the base line, the
        // entry is skipped.
        if (gap < -kSlack || curve >= base) continue;
        // The smallest gap wins, and ties keep the earlier legend row; the legend index is
        // returned, not the table index.
        if (gap < bestGap) {
            bestGap = gap;
            best = static_cast<int>(l);
        }
    }
    return best;
}

int chartRowAt(const Legend& legend, const std::vector<BandAp>& table, const std::vector<int>& view,
               const BandAxis& axis, const PlotRect& plot, int x, int y) {
    const int row = legendHit(legend, x, y);
    if (row >= 0) return row;
    return bumpAt(table, view, axis, plot, x, y);
}

std::string channelViewCount(int band, size_t apCount) {
    // Any band index outside 0…2 is labelled as 5 GHz.
    const size_t b = band >= 0 && band < 3 ? static_cast<size_t>(band) : 1;
    return std::string(kChannelViewBands[b]) + ": " + std::to_string(apCount) + " AP";
}

}  // namespace nimbrela
