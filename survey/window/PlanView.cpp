/*
 * Implements the plan view's drawing, zoom, pan and point edits. The Surface's mouse callbacks are
 * routed to press, move and release. These share pressedAt_, lastPanAt_ and panning_ for clicks
 * and pans, and dragged_ and dragTo_ for point drags; press decides what a gesture is and release
 * finishes it. Edits go through a PointEditor made for each project store, and edit reports each
 * outcome to onEdited or onFailed.
 */
#include "survey/window/PlanView.h"

#include <QMenu>
#include <QtMath>
#include <cmath>

#include "base/UiText.h"
#include "survey/report/NumberText.h"
#include "ui/QtText.h"

namespace nimbrela::survey {

namespace {

// This many view pixels on the right are kept for the legend; the plan is fitted into, and clipped
// to, the rest.
constexpr int kLegendWidth = 150;
// This hit radius in view pixels becomes a plan distance by dividing by pixels per metre; 8 px at
// 40 px/m is 0.2 m.
constexpr double kHitPixels = 8;
// A press that moves less than this stays a click, and a point drag below it has not started.
constexpr double kDragPixels = 3;
// Each wheel notch zooms by 1.25: two notches give 1.5625, and one notch back gives 0.8. std::pow
// also handles fractional notches.
constexpr double kZoomPerNotch = 1.25;

}  // namespace

PlanView::PlanView(QWidget* parent) : Surface(parent) {
    setMinimumSize(320, 220);
    onMouseDown = [this](MouseButton b, int x, int y) { press(b, QPoint(x, y)); };
    onMouseMove = [this](MouseButton b, int x, int y) { move(b, QPoint(x, y)); };
    onMouseUp = [this](MouseButton b, int x, int y) { release(b, QPoint(x, y)); };
    onWheel = [this](int x, int y, double notches) { zoomAround(QPoint(x, y), std::pow(kZoomPerNotch, notches)); };
}

PlanView::~PlanView() = default;

void PlanView::setProject(ProjectStore* store) {
    // The old editor goes before store_ changes, and a new editor starts an empty undo list. Drag
    // state that refers to the old project's points is dropped.
    editor_.reset();
    store_ = store;
    if (store_) editor_ = std::make_unique<PointEditor>(*store_);
    dragged_.reset();
    dragTo_.reset();
}

void PlanView::fitPlan(double widthM, double heightM) {
    // Width and height are at least 1, so a hidden or tiny view still gives a valid geometry. A
    // plan of the same size keeps the user's zoom and pan and is only resized; a plan of a new
    // size is fitted afresh.
    const int w = std::max(1, width() - kLegendWidth), h = std::max(1, height());
    const PlanGeometry fitted(widthM, heightM, w, h);
    if (fitted.planWidthM() != geometry_.planWidthM() || fitted.planHeightM() != geometry_.planHeightM())
        geometry_ = fitted;
    else
        geometry_ = geometry_.resized(w, h);
}

void PlanView::fitToWindow() {
    geometry_ = PlanGeometry(geometry_.planWidthM(), geometry_.planHeightM(), std::max(1, width() - kLegendWidth),
                             std::max(1, height()));
    viewChanged(true);
}

void PlanView::zoomAround(QPoint at, double factor) {
    geometry_.zoomAround({static_cast<double>(at.x()), static_cast<double>(at.y())}, factor);
    // A wheel zoom is one finished step, so it is reported as settled.
    viewChanged(true);
}

void PlanView::panBy(int dx, int dy) {
    geometry_.panBy(dx, dy);
    // Not settled: a pan during a drag needs only a redraw, and release reports the settled view.
    viewChanged(false);
}

void PlanView::viewChanged(bool settled) {
    if (onViewChanged) onViewChanged(settled);
}

GridSpec PlanView::visibleGrid() const { return geometry_.visibleGrid(devicePixelRatioF()); }

void PlanView::draw(const FloorDrawing& d, MapKind kind, std::optional<PlanPoint> measuringAt) {
    const QSize area = size();
    // Drawn at the screen's pixel density, so plans and maps stay sharp on a high-density screen.
    const qreal ratio = devicePixelRatioF();
    // The image size is rounded up in device pixels and is at least 1x1. For example, 801 x 600 at
    // ratio 1.5 gives 1202 x 900.
    QImage picture(std::max(1, qCeil(area.width() * ratio)), std::max(1, qCeil(area.height() * ratio)),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter p(&picture);
    // A zoomed or panned plan stays out of the legend's strip.
    p.setClipRect(QRectF(0, 0, std::max(1, area.width() - kLegendWidth), area.height()));
    drawFloor(p, geometry_, d);
    if (measuringAt) {
        const ViewPoint v = geometry_.toView(*measuringAt);
        p.setPen(QPen(QColor(20, 90, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(v.x, v.y), 8, 8);
    }
    // The legend is drawn outside the clip. A requirement legend replaces the scale legend when
    // both exist, there is none without a map, and its height is capped at 320.
    p.setClipping(false);
    const QRectF legend(area.width() - kLegendWidth + 8, 8, kLegendWidth - 16, std::min(320, area.height() - 16));
    if (d.map && d.requirement) drawRequirementLegend(p, legend, d.requirement->passShare());
    else if (d.map) drawLegend(p, legend, kind, d.scale, d.map->points.noiseAssumed);
    p.end();
    canvas().drawImage(0, 0, picture);
    update();
}

// --- the mouse ----------------------------------------------------------------

void PlanView::press(MouseButton button, QPoint pos) {
    // Without a store, every button is ignored, panning included.
    if (!store_) return;
    const PlanPoint at = geometry_.toPlan({static_cast<double>(pos.x()), static_cast<double>(pos.y())});
    // While clicks are places, no point is hit-tested, so a click on a point still becomes a
    // place.
    const bool placesOnly = clicksArePlaces && clicksArePlaces();
    const auto hit =
        placesOnly ? std::nullopt : pointNear(store_->project(), floorId_, at, kHitPixels / geometry_.pixelsPerMetre());
    // The menu runs modally at the cursor, and the chosen action toggles or deletes the point
    // under it.
    if (button == MouseButton::Right && hit) {
        const SurveyPoint* p = store_->project().pointById(*hit);
        QMenu menu(this);
        QAction* toggle =
            menu.addAction(toQString(p->enabled ? uiText("survey", "地図から外す") : uiText("survey", "地図に戻す")));
        QAction* remove = menu.addAction(toQString(uiText("survey", "削除")));
        QAction* chosen = menu.exec(mapToGlobal(pos));
        if (chosen == toggle) togglePoint(*hit);
        if (chosen == remove) deletePoint(*hit);
        return;
    }
    if (button == MouseButton::Middle) {
        // The middle button pans at once, with no threshold, even over a point.
        pressedAt_ = lastPanAt_ = pos;
        panning_ = true;
        return;
    }
    if (button != MouseButton::Left) return;
    // A left press on a point only arms a drag; the point moves on release.
    if (hit) {
        dragged_ = hit;
        dragTo_.reset();
        return;
    }
    if (placesOnly) {
        // In this mode the click fires on press, not on release.
        if (onClick) onClick(at);
        return;
    }
    // A click once the mouse is let go where it was pressed; a pan if it moves.
    pressedAt_ = lastPanAt_ = pos;
    panning_ = false;
}

void PlanView::move(MouseButton button, QPoint pos) {
    if (pressedAt_ && button != MouseButton::None) {
        // For example, a press at (100,100) moved to (102,101) is 2.2 px away and stays a click.
        // Past 3 px it becomes a pan, and each move pans by the step since the last one.
        if (!panning_ && std::hypot(pos.x() - pressedAt_->x(), pos.y() - pressedAt_->y()) < kDragPixels) return;
        panning_ = true;
        const QPoint delta = pos - lastPanAt_;
        lastPanAt_ = pos;
        panBy(delta.x(), delta.y());
        return;
    }
    if (!dragged_ || button != MouseButton::Left || !store_) return;
    const SurveyPoint* p = store_->project().pointById(*dragged_);
    if (!p) return;
    const ViewPoint from = geometry_.toView(p->at);
    // The drag starts once the mouse is 3 px from the point's drawn place. Only the status text
    // follows the mouse; the point is not moved yet.
    if (!dragTo_ && std::hypot(from.x - pos.x(), from.y - pos.y()) < kDragPixels) return;
    dragTo_ = geometry_.toPlan({static_cast<double>(pos.x()), static_cast<double>(pos.y())});
    if (onStatus)
        onStatus(withArgs(uiText("survey", "点 %1 を (%2, %3 m) へ"),
                          {std::to_string(*dragged_), decimalText(dragTo_->xM, 1), decimalText(dragTo_->yM, 1)}));
}

void PlanView::release(MouseButton button, QPoint pos) {
    // A pan applies its last step and reports the view as settled. An unmoved left press fires
    // onClick at the place pressed, and an unmoved middle press does nothing.
    if (pressedAt_ && (button == MouseButton::Left || button == MouseButton::Middle)) {
        const QPoint pressed = *pressedAt_;
        const bool panned = panning_;
        pressedAt_.reset();
        panning_ = false;
        if (panned) {
            const QPoint delta = pos - lastPanAt_;
            geometry_.panBy(delta.x(), delta.y());
            viewChanged(true);
        } else if (button == MouseButton::Left && onClick) {
            onClick(geometry_.toPlan({static_cast<double>(pressed.x()), static_cast<double>(pressed.y())}));
        }
        return;
    }
    if (button != MouseButton::Left || !dragged_) return;
    const int64_t id = *dragged_;
    const auto to = dragTo_;
    // The drag state is cleared before the edit runs. A drag that never passed the threshold
    // leaves dragTo_ empty, so it moves nothing.
    dragged_.reset();
    dragTo_.reset();
    if (to) movePoint(id, *to);
}

// --- point edits ----------------------------------------------------------------

void PlanView::edit(const Status& status, const std::string& done) {
    // A failed edit sends only its error; onEdited is called only on success.
    if (!status.ok()) {
        if (onFailed) onFailed(status.error);
        return;
    }
    if (onEdited) onEdited(done);
}

void PlanView::togglePoint(int64_t pointId) {
    // The current state is read to choose both the opposite state and the message. setProject
    // makes editor_ whenever store_ is set.
    const SurveyPoint* p = store_ ? store_->project().pointById(pointId) : nullptr;
    if (!p) return;
    const bool enable = !p->enabled;
    edit(editor_->setEnabled(pointId, enable), withArgs(enable ? uiText("survey", "点 %1 を地図に戻しました")
                                                               : uiText("survey", "点 %1 を地図から外しました"),
                                                        {std::to_string(pointId)}));
}

void PlanView::deletePoint(int64_t pointId) {
    if (!editor_) return;
    edit(editor_->remove(pointId), withArgs(uiText("survey", "点 %1 を削除しました"), {std::to_string(pointId)}));
}

void PlanView::movePoint(int64_t pointId, PlanPoint to) {
    if (!editor_) return;
    edit(editor_->move(pointId, to), withArgs(uiText("survey", "点 %1 を動かしました"), {std::to_string(pointId)}));
}

void PlanView::undo() {
    // canUndo also checks that an editor exists.
    if (!canUndo()) return;
    edit(editor_->undo(), uiText("survey", "元に戻しました"));
}

}  // namespace nimbrela::survey
