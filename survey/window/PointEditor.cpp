/*
 * Wraps point edits on the project store with an undo stack. Each of move, setEnabled and remove
 * copies the whole point before the change and pushes that copy only when the store call succeeds;
 * undo replays the newest copy through the store.
 */
#include "survey/window/PointEditor.h"

#include "base/UiText.h"

namespace nimbrela::survey {

namespace {

Status missing(int64_t pointId) {
    return Status::failed(uiText("survey", "点がありません: ") + std::to_string(pointId));
}

}  // namespace

Status PointEditor::move(int64_t pointId, PlanPoint to) {
    const SurveyPoint* p = store_.project().pointById(pointId);
    if (!p) return missing(pointId);
    SurveyPoint before = *p;
    Status s = store_.movePoint(pointId, to);
    if (s.ok()) undo_.push_back({Change::Kind::Move, std::move(before)});
    return s;
}

Status PointEditor::setEnabled(int64_t pointId, bool enabled) {
    const SurveyPoint* p = store_.project().pointById(pointId);
    if (!p) return missing(pointId);
    // Asking for the state a point already has succeeds with nothing stored or pushed.
    if (p->enabled == enabled) return {};
    SurveyPoint before = *p;
    Status s = store_.setPointEnabled(pointId, enabled);
    if (s.ok()) undo_.push_back({Change::Kind::Enable, std::move(before)});
    return s;
}

Status PointEditor::remove(int64_t pointId) {
    const SurveyPoint* p = store_.project().pointById(pointId);
    if (!p) return missing(pointId);
    SurveyPoint before = *p;
    Status s = store_.deletePoint(pointId);
    if (s.ok()) undo_.push_back({Change::Kind::Remove, std::move(before)});
    return s;
}

Status PointEditor::undo() {
    if (undo_.empty()) return {};
    const Change& c = undo_.back();
    Status s;
    switch (c.kind) {
    // Each kind is undone from its snapshot: the old position, the old flag, or the whole point
    // handed to restorePoint.
    case Change::Kind::Move: s = store_.movePoint(c.before.id, c.before.at); break;
    case Change::Kind::Enable: s = store_.setPointEnabled(c.before.id, c.before.enabled); break;
    case Change::Kind::Remove: s = store_.restorePoint(c.before); break;
    }
    // A change that cannot be taken back stays on the list, to try again.
    if (s.ok()) undo_.pop_back();
    return s;
}

}  // namespace nimbrela::survey
