#pragma once

// A suggested design: AP positions that meet a requirement profile on at
// least a chosen share of the floor with as few APs as possible, then a
// channel plan for them.
//
// The search is greedy: the floor is sampled at candidate places every few
// metres (not on a wall), and each step adds the AP at the candidate that
// raises the passing share most (between equals, the one with the stronger
// mean signal), until the share is met or the AP limit reached. A pass then
// drops every AP the others can do without, and another moves each AP to the
// candidate that serves best with the rest in place. While placing, the APs
// take channels in turn; the channel plan is made for the final set.

#include <optional>

#include "survey/maps/Requirements.h"
#include "survey/planning/ChannelPlan.h"

namespace nimbrela::survey {

struct SuggestionRequest {
    RequirementProfile profile;
    double targetShare = 0.95;
    size_t maxAps = 32;
    PlannedAp model;  // the radios and the mounting height of every suggested AP
    double candidateSpacingM = 2.0;
    double cellM = 1.0;  // the raster the share is judged on while searching
    std::vector<HeardNeighbour> neighbours;
};

// Two radios, 2.4 GHz of 20 MHz and 5 GHz of 80 MHz, 17 dBm with 3 dBi, on the ceiling.
PlannedAp defaultSuggestedAp();

struct Suggestion {
    std::vector<PlannedAp> aps;  // named "提案 1" ...
    double passShare = 0;        // on the search's raster
    bool met = false;
};

// For the walls and model of `design` over `widthM` × `heightM`; the
// design's own APs are left out and replaced.
Suggestion suggestDesign(const FloorDesign& design, double widthM, double heightM, const SuggestionRequest& request);

}  // namespace nimbrela::survey
