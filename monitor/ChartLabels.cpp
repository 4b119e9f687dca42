/*
 * Places the chart's texts in greedy passes. axisLabelsShown walks the axis numbers from left to
 * right and keeps each one that clears the last number it kept. axisCaptionLeft then tries
 * candidate places for the caption against the kept numbers only. peakLabelTops lets each bump
 * number in turn take its own place, or climb to a spot just above numbers already placed. Every
 * result depends on input order, so callers put what matters most first.
 */
#include "monitor/ChartLabels.h"

#include <cstdlib>

#include <algorithm>
#include <functional>

namespace nimbrela {

std::vector<bool> axisLabelsShown(const std::vector<AxisSpan>& labels, int gap) {
    std::vector<bool> shown(labels.size(), false);
    bool any = false;
    int lastRight = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        const AxisSpan& l = labels[i];
        // The first label is always kept. Each later left edge is compared only with the last kept
        // right edge: with gap 3, spans [0,10) and [12,20) give 12 < 13, so the second is dropped,
        // and a span starting at 14 is still tested against 10 and kept.
        if (any && l.left < lastRight + gap) continue;
        shown[i] = true;
        any = true;
        lastRight = l.right;
    }
    return shown;
}

int axisCaptionLeft(const std::vector<AxisSpan>& labels, const std::vector<bool>& shown, int width, int preferred,
                    int left, int right, int gap) {
    auto free = [&](int x) {
        if (x < left || x + width > right) return false;
        for (size_t i = 0; i < labels.size(); ++i)
            if (shown[i] && labels[i].left < x + width + gap && x < labels[i].right + gap) return false;
        return true;
    };
    // The caption can only stand at its place or next to a written number.
    std::vector<int> places{preferred, left, right - width};
    for (size_t i = 0; i < labels.size(); ++i)
        if (shown[i]) {
            places.push_back(labels[i].right + gap);
            places.push_back(labels[i].left - gap - width);
        }
    // With no free candidate the result stays at preferred, even though that place is taken.
    int best = preferred;
    int bestDistance = -1;
    for (int x : places) {
        const int distance = std::abs(x - preferred);
        // The strict comparison lets earlier candidates win ties, so the places beside numbers
        // lose to preferred, left and right - width at equal distance.
        if (free(x) && (bestDistance < 0 || distance < bestDistance)) {
            best = x;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<int> peakLabelTops(const std::vector<PeakLabel>& labels, int minTop) {
    std::vector<int> tops(labels.size(), -1);
    auto meets = [](const PeakLabel& a, int aTop, const PeakLabel& b, int bTop) {
        return a.left < b.left + b.width && b.left < a.left + a.width && aTop < bTop + b.height &&
               bTop < aTop + a.height;
    };
    // The number placed before that lies at `top`, or none.
    auto placedAt = [&](size_t i, int top) -> const PeakLabel* {
        for (size_t k = 0; k < i; ++k)
            if (tops[k] >= 0 && meets(labels[i], top, labels[k], tops[k])) return &labels[k];
        return nullptr;
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        const PeakLabel& l = labels[i];
        // minTop only raises a label; a label whose own top is already below it keeps that top.
        const int own = std::max(l.top, minTop);
        const PeakLabel* there = placedAt(i, own);
        if (!there) {
            tops[i] = own;
            continue;
        }
        if (there->channel == l.channel) continue;
        // The places just above the numbers placed before, nearest first.
        std::vector<int> above;
        for (size_t k = 0; k < i; ++k)
            if (tops[k] >= 0 && tops[k] - l.height < own && tops[k] - l.height >= minTop)
                above.push_back(tops[k] - l.height);
        std::sort(above.begin(), above.end(), std::greater<int>());
        for (int top : above)
            if (!placedAt(i, top)) {
                tops[i] = top;
                break;
            }
    }
    return tops;
}

}  // namespace nimbrela
