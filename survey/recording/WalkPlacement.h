#pragma once

// The continuous walk: the surveyor clicks where the walk starts and at every
// turn, walking at a steady pace between clicks; each scan taken on the way
// is placed on its segment in proportion to the time it was taken.

#include <optional>
#include <vector>

#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

// A click of the walk, in the order they were made.
struct WalkMark {
    SurveyTime time{};
    PlanPoint at;
};

// The place of a scan taken at `time`; nullopt before the first click and
// after the last one (the walk had not started or had ended).
std::optional<PlanPoint> placeOnWalk(const std::vector<WalkMark>& marks, SurveyTime time);

}  // namespace nimbrela::survey
