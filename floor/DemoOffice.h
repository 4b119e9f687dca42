#pragma once

// The office of the demo environment: 40 × 25 m with meeting rooms, a lab, a
// lift and stair core, a manager's room and a kitchen around an open office.
// The demo's radios stand in it, and a survey draws it as the demo plan.

#include "floor/FloorLayout.h"

namespace nimbrela {

const FloorLayout& demoOffice();

}  // namespace nimbrela
