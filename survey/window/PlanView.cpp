#include "survey/window/PlanView.h"

#include <QMenu>
#include <QtMath>
#include <cmath>

#include "base/UiText.h"
#include "survey/report/NumberText.h"
#include "ui/QtText.h"

namespace nimbrela::survey {

namespace {

constexpr int kLegendWidth = 150;
constexpr double kHitPixels = 8;
constexpr double kDragPixels = 3;

}  // namespace

PlanView::PlanView(QWidget* parent) : Surface(parent) {
    setMinimumSize(320, 220);
    onMouseDown = [this](MouseButton b, int x, int y) { press(b, QPoint(x, y)); };
    onMouseMove = [this](MouseButton b, int x, int y) { move(b, QPoint(x, y)); };
    onMouseUp = [this](MouseButton b, int, int) { release(b); };
}

PlanView::~PlanView() = default;

void PlanView::setProject(ProjectStore* store) {
    editor_.reset();
    store_ = store;
    if (store_) editor_ = std::make_unique<PointEditor>(*store_);
    dragged_.reset();
    dragTo_.reset();
}

void PlanView::fitPlan(double widthM, double heightM) {
    geometry_ = PlanGeometry(widthM, heightM, std::max(1, width() - kLegendWidth), height());
}

void PlanView::draw(const FloorDrawing& d, MapKind kind, std::optional<PlanPoint> measuringAt) {
    const QSize area = size();
    // Drawn at the screen's pixel density, so plans and maps stay sharp on a high-density screen.
    const qreal ratio = devicePixelRatioF();
    QImage picture(std::max(1, qCeil(area.width() * ratio)), std::max(1, qCeil(area.height() * ratio)),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter p(&picture);
    drawFloor(p, geometry_, d);
    if (measuringAt) {
        const ViewPoint v = geometry_.toView(*measuringAt);
        p.setPen(QPen(QColor(20, 90, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(v.x, v.y), 8, 8);
    }
    const QRectF legend(area.width() - kLegendWidth + 8, 8, kLegendWidth - 16, std::min(320, area.height() - 16));
    if (d.map && d.requirement) drawRequirementLegend(p, legend, d.requirement->passShare());
    else if (d.map) drawLegend(p, legend, kind, d.scale, d.map->points.noiseAssumed);
    p.end();
    canvas().drawImage(0, 0, picture);
    update();
}

// --- the mouse ----------------------------------------------------------------

void PlanView::press(MouseButton button, QPoint pos) {
    if (!store_) return;
    const PlanPoint at = geometry_.toPlan({static_cast<double>(pos.x()), static_cast<double>(pos.y())});
    const bool placesOnly = clicksArePlaces && clicksArePlaces();
    const auto hit =
        placesOnly ? std::nullopt : pointNear(store_->project(), floorId_, at, kHitPixels / geometry_.pixelsPerMetre());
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
    if (button != MouseButton::Left) return;
    if (hit) {
        dragged_ = hit;
        dragTo_.reset();
        return;
    }
    if (onClick) onClick(at);
}

void PlanView::move(MouseButton button, QPoint pos) {
    if (!dragged_ || button != MouseButton::Left || !store_) return;
    const SurveyPoint* p = store_->project().pointById(*dragged_);
    if (!p) return;
    const ViewPoint from = geometry_.toView(p->at);
    if (!dragTo_ && std::hypot(from.x - pos.x(), from.y - pos.y()) < kDragPixels) return;
    dragTo_ = geometry_.toPlan({static_cast<double>(pos.x()), static_cast<double>(pos.y())});
    if (onStatus)
        onStatus(withArgs(uiText("survey", "点 %1 を (%2, %3 m) へ"),
                          {std::to_string(*dragged_), decimalText(dragTo_->xM, 1), decimalText(dragTo_->yM, 1)}));
}

void PlanView::release(MouseButton button) {
    if (button != MouseButton::Left || !dragged_) return;
    const int64_t id = *dragged_;
    const auto to = dragTo_;
    dragged_.reset();
    dragTo_.reset();
    if (to) movePoint(id, *to);
}

// --- point edits ----------------------------------------------------------------

void PlanView::edit(const Status& status, const std::string& done) {
    if (!status.ok()) {
        if (onFailed) onFailed(status.error);
        return;
    }
    if (onEdited) onEdited(done);
}

void PlanView::togglePoint(int64_t pointId) {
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
    if (!canUndo()) return;
    edit(editor_->undo(), uiText("survey", "元に戻しました"));
}

}  // namespace nimbrela::survey
