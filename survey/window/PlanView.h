#pragma once

// The plan area of the survey window: a Surface that shows the floor with
// its map, points and legend, and edits the points under the mouse. A point
// is dragged to move it; a right click on one leaves it out of the maps,
// takes it back or deletes it; every change can be undone. A left click
// where no point is goes to the window, to record there or set the scale.
// The wheel zooms around the mouse, dragging where no point is (or with the
// middle button) pans, and fitToWindow shows the whole plan again; all
// conversions between plan and view go through planGeometry().

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "survey/maps/MapPainter.h"
#include "survey/maps/PlanGeometry.h"
#include "survey/project/ProjectStore.h"
#include "survey/window/PointEditor.h"
#include "ui/Surface.h"

namespace nimbrela::survey {

class PlanView : public Surface {
    Q_OBJECT
public:
    explicit PlanView(QWidget* parent = nullptr);
    ~PlanView() override;

    // The project whose points are edited here (null: none); its undo list starts empty.
    void setProject(ProjectStore* store);
    // The floor whose points the mouse takes.
    void setFloor(int64_t floorId) { floorId_ = floorId; }

    // Shows a plan of this size in the view, beside the legend's strip:
    // fitted when the plan is new, else as the user zoomed and panned it.
    void fitPlan(double widthM, double heightM);
    // Fits the whole plan into the view again.
    void fitToWindow();
    // Zooms by `factor` keeping the plan place under `at` where it is.
    void zoomAround(QPoint at, double factor);
    void panBy(int dx, int dy);
    const PlanGeometry& planGeometry() const { return geometry_; }
    // The raster of the plan's part in view at the screen's resolution.
    GridSpec visibleGrid() const;
    // Draws the floor as fitted, with the legend of the map drawn (if any)
    // and a ring at the place being measured.
    void draw(const FloorDrawing& drawing, MapKind kind, std::optional<PlanPoint> measuringAt);

    // --- point edits; each says what it did through onEdited ---
    void togglePoint(int64_t pointId);
    void deletePoint(int64_t pointId);
    void movePoint(int64_t pointId, PlanPoint to);
    void undo();
    bool canUndo() const { return editor_ && editor_->canUndo(); }

    // A left click where no point was taken.
    std::function<void(PlanPoint)> onClick;
    // True while every click is a place (the scale being set, a walk under way): no point is taken.
    std::function<bool()> clicksArePlaces;
    // A point was changed, with the text that says so.
    std::function<void(const std::string&)> onEdited;
    // Where a dragged point would go.
    std::function<void(const std::string&)> onStatus;
    std::function<void(const std::string&)> onFailed;
    // The view was zoomed or panned; `settled` once the mouse let go (a
    // map worked out for the view is then due, else drawing is enough).
    std::function<void(bool settled)> onViewChanged;

    QSize sizeHint() const override { return {860, 560}; }

private:
    void press(MouseButton button, QPoint pos);
    void move(MouseButton button, QPoint pos);
    void release(MouseButton button, QPoint pos);
    void viewChanged(bool settled);
    // Runs an edit; a failure is said, a success reported with `done`.
    void edit(const Status& status, const std::string& done);

    ProjectStore* store_ = nullptr;
    std::unique_ptr<PointEditor> editor_;
    int64_t floorId_ = 0;
    PlanGeometry geometry_;
    std::optional<int64_t> dragged_;
    std::optional<PlanPoint> dragTo_;
    // A press where no point was: a click, or a pan once the mouse moves.
    std::optional<QPoint> pressedAt_;
    QPoint lastPanAt_;
    bool panning_ = false;
};

}  // namespace nimbrela::survey
