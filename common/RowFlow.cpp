/*
 * Lays out controls by growing each to its needed size and pushing later ones right. flowRow does
 * this along one line. wrapRow first assigns each control a line going across, then sets every
 * line's height and tops going down.
 */
#include "common/RowFlow.h"

#include <algorithm>

namespace nimbrela {

std::vector<RowSpan> flowRow(const std::vector<RowSpan>& designed, const std::vector<int>& needed, int gap) {
    std::vector<RowSpan> out;
    out.reserve(designed.size());
    for (size_t i = 0; i < designed.size(); ++i) {
        RowSpan s = designed[i];
        // Controls beyond the end of needed keep their designed width. Example: spans {0,50} and
        // {60,40}, needed {80}, gap 4; the first grows to 80, so the second moves to max(60,
        // 0+80+4) = 84.
        if (i < needed.size()) s.width = std::max(s.width, needed[i]);
        if (!out.empty()) s.left = std::max(s.left, out.back().left + out.back().width + gap);
        out.push_back(s);
    }
    return out;
}

}  // namespace nimbrela

namespace nimbrela {

WrappedRow wrapRow(const std::vector<PixelRect>& designed, const std::vector<ControlSize>& needed, int gap, int right) {
    WrappedRow out;
    if (designed.empty()) return out;
    // The band spans from the highest designed top to the lowest designed bottom, and is the least
    // height of every line.
    int bandTop = designed.front().y, bandBottom = bandTop;
    for (const PixelRect& d : designed) {
        bandTop = std::min(bandTop, d.y);
        bandBottom = std::max(bandBottom, d.y + d.height);
    }
    const int bandHeight = bandBottom - bandTop;
    const int rowLeft = designed.front().x;

    // Across: each control after the one before it, a new line where it would run past `right`.
    std::vector<int> line(designed.size(), 0);
    out.boxes = designed;
    for (size_t i = 0; i < designed.size(); ++i) {
        PixelRect& b = out.boxes[i];
        if (i < needed.size()) {
            b.width = std::max(b.width, needed[i].width);
            b.height = std::max(b.height, needed[i].height);
        }
        // The first control never wraps, even when it runs past right.
        if (i == 0) continue;
        const PixelRect& before = out.boxes[i - 1];
        line[i] = line[i - 1];
        // Designed x is honoured only on the first line; on later lines controls pack from
        // rowLeft.
        const int designedLeft = line[i] == 0 ? b.x : rowLeft;
        b.x = std::max(designedLeft, before.x + before.width + gap);
        if (b.x + b.width > right) {
            ++line[i];
            // A control wider than right minus rowLeft still starts at rowLeft on its new line and
            // runs past right.
            b.x = rowLeft;
        }
    }

    // Down: each line as tall as its tallest control, at least the designed row.
    int lineTop = bandTop;
    for (size_t first = 0; first < designed.size();) {
        size_t end = first;
        int lineHeight = bandHeight;
        while (end < designed.size() && line[end] == line[first])
            lineHeight = std::max(lineHeight, out.boxes[end++].height);
        for (size_t i = first; i < end; ++i) {
            PixelRect& b = out.boxes[i];
            // Example: band height 20, a 16-pixel control designed 6 below the band top gives
            // min(6, 20-16) = 4, so it stays inside the line.
            const int offset = lineHeight > bandHeight ? (lineHeight - b.height) / 2
                                                       : std::min(designed[i].y - bandTop, lineHeight - b.height);
            b.y = lineTop + offset;
        }
        // Only the last line's bottom remains; each following line starts gap pixels below the one
        // before.
        out.bottom = lineTop + lineHeight;
        lineTop = out.bottom + gap;
        first = end;
    }
    return out;
}

}  // namespace nimbrela
