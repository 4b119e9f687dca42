/*
 * Places a time on the walk by finding the first click not earlier than it and interpolating
 * linearly from the click before, which assumes the clicks are in time order.
 */
#include "survey/recording/WalkPlacement.h"

namespace nimbrela::survey {

std::optional<PlanPoint> placeOnWalk(const std::vector<WalkMark>& marks, SurveyTime time) {
    if (marks.empty() || time < marks.front().time || time > marks.back().time) return std::nullopt;
    for (size_t i = 1; i < marks.size(); ++i) {
        const WalkMark& a = marks[i - 1];
        const WalkMark& b = marks[i];
        if (time > b.time) continue;
        // Two clicks at once: the surveyor stood at the later one.
        if (b.time <= a.time) return b.at;
        // Clicks at 0 s at (0, 0) and at 10 s at (10, 4): a scan at 2.5 s gives share 0.25, so it
        // lands at (2.5, 1).
        const double share =
            static_cast<double>((time - a.time).count()) / static_cast<double>((b.time - a.time).count());
        return PlanPoint{a.at.xM + share * (b.at.xM - a.at.xM), a.at.yM + share * (b.at.yM - a.at.yM)};
    }
    return marks.back().at;
}

}  // namespace nimbrela::survey
