#pragma once

// The demo office as a ready example of a design: its walls as the program
// draws them, each with the material of its kind, and its own APs (the
// ceiling APs and the lab's router) where the demo environment hangs them,
// each marked as installed so a demo survey calibrates the model.

#include "survey/planning/FloorDesign.h"

namespace nimbrela::survey {

// The walls of the demo office, in the default materials.
std::vector<PlanWall> demoWalls();

// The walls and the demo's own APs.
FloorDesign demoDesign();

// How many of the demo's APs hang from the ceiling.
size_t demoCeilingApCount();

}  // namespace nimbrela::survey
