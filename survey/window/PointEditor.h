#pragma once

// Changes to recorded points (move, disable or enable, delete) with undo.
// Every change and every undo goes to the project file at once.

#include <vector>

#include "survey/project/ProjectStore.h"

namespace nimbrela::survey {

class PointEditor {
public:
    explicit PointEditor(ProjectStore& store) : store_(store) {}

    Status move(int64_t pointId, PlanPoint to);
    Status setEnabled(int64_t pointId, bool enabled);
    Status remove(int64_t pointId);

    bool canUndo() const { return !undo_.empty(); }
    // Takes back the latest change that is not taken back yet.
    Status undo();

private:
    struct Change {
        enum class Kind { Move, Enable, Remove } kind;
        SurveyPoint before;  // the whole point as it was
    };
    ProjectStore& store_;
    std::vector<Change> undo_;
};

}  // namespace nimbrela::survey
