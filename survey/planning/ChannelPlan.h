#pragma once

// A channel plan for the planned APs: on each band, each radio takes the
// channel whose spectrum it shares least with the planned radios it would
// hear and with the neighbours' APs heard in a survey. Radios that hear the
// most others choose first; two planned radios that hear each other never
// share spectrum while a channel is free for one of them.

#include <vector>

#include "survey/planning/FloorDesign.h"
#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

// A BSS heard in a survey that is not one of the plan's: its spectrum and the
// strongest it was heard on the floor.
struct HeardNeighbour {
    BssInfo bss;
    double strongestDbm = 0;
};

std::vector<HeardNeighbour> neighboursHeard(const Project& project, const std::vector<const SurveyPoint*>& points,
                                            const FloorDesign& design);

// The primary channels of the non-overlapping blocks of `widthMhz` on a band
// (2.4 GHz: 1, 6, 11; 5 GHz: W52, W53, W56; 6 GHz: 5.925–6.425 GHz).
std::vector<int32_t> channelsFor(Band band, int32_t widthMhz);

struct ChannelPlanOptions {
    int32_t overlapThresholdDbm = -82;  // as the overlap map's
    // Planned radios that would hear each other this much below the
    // threshold still count as contending: cells between them hear both.
    double marginDb = 20;
};

// Sets the channel of every radio of `design`'s APs.
void planChannels(FloorDesign& design, const std::vector<HeardNeighbour>& neighbours,
                  const ChannelPlanOptions& options = {});

}  // namespace nimbrela::survey
