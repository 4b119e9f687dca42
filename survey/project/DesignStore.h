#pragma once

// The planned design of a floor in the project file: read and written whole,
// one transaction each, straight from and to the file (the design is small
// and read only when the planning needs it).

#include <optional>
#include <string>

#include "survey/planning/FloorDesign.h"
#include "survey/project/ProjectStore.h"

namespace nimbrela::survey {

struct DesignRead {
    std::optional<FloorDesign> design;  // none when the floor has no design yet
    std::string error;                  // for the user, when the stored design is damaged
};

DesignRead loadDesign(ProjectStore& store, int64_t floorId);

// Replaces the floor's design.
Status saveDesign(ProjectStore& store, int64_t floorId, const FloorDesign& design);

}  // namespace nimbrela::survey
