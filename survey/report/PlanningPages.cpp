/*
 * Makes the planning pages of a floor's report. The first is a picture of the signal strength
 * predicted from the planned APs and walls, drawn like the survey maps with the design laid over
 * it. The second is a text page listing the model, each planned AP with its radios and, where the
 * RMSE can be computed, how far the prediction is from the measurements. Nothing is made without a
 * project, a floor and at least one AP or wall.
 */
#include "survey/report/PlanningPages.h"

#include <QPainter>
#include <cmath>

#include "base/UiText.h"
#include "survey/planning/Calibration.h"
#include "survey/report/NumberText.h"
#include "ui/QtText.h"

namespace nimbrela::survey {

namespace {

constexpr int kLegendWidth = 150;  // as the report's map pictures

// The walls and the planned APs over a picture that floorImage drew.
void drawDesign(QImage& image, const FloorDrawing& d, const FloorDesign& design, double pixelsPerMetre) {
    const FloorExtent extent = floorExtent(*d.project, d.floor->id, d.style.reachM);
    // The extent, the 8-pixel margins (hence +16) and the size must match those floorImage used,
    // or the walls and APs would be drawn off the map.
    const int planWidth = static_cast<int>(std::ceil(extent.widthM * pixelsPerMetre)) + 16;
    const int planHeight = static_cast<int>(std::ceil(extent.heightM * pixelsPerMetre)) + 16;
    const PlanGeometry g(extent.widthM, extent.heightM, planWidth, planHeight, 8);
    const auto at = [&g](PlanPoint p) {
        const ViewPoint v = g.toView(p);
        return QPointF(v.x, v.y);
    };
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const PlanWall& w : design.walls) {
        // A wall whose material index is out of range draws as lossless; the loss used is entry 1
        // of the material's table.
        const double loss = w.material < design.materials.size() ? design.materials[w.material].lossDb[1] : 0;
        // Grey darkens with the loss, clamped to 0..30 dB: 0 dB gives 150, 10 dB gives 110, and 30
        // dB or more gives 30; walls of 10 dB or more are drawn thicker.
        const int grey = 150 - static_cast<int>(4 * std::clamp(loss, 0.0, 30.0));
        p.setPen(QPen(QColor(grey, grey, grey), loss >= 10 ? 3 : 2));
        p.drawLine(at(w.a), at(w.b));
    }
    p.setPen(QPen(QColor(170, 30, 30), 2));
    for (const PlannedAp& ap : design.aps) {
        p.setBrush(QColor(170, 30, 30));
        p.drawEllipse(at(ap.at), 5, 5);
        p.drawText(at(ap.at) + QPointF(8, -8), toQString(ap.name));
    }
    p.drawText(QRectF(planWidth, image.height() - 40, kLegendWidth, 30), Qt::AlignCenter,
               toQString(uiText("planning", "予測 (計画 AP から計算)")));
}

}  // namespace

std::vector<PlanningPage> planningPages(const FloorDrawing& base, const FloorDesign& design, double pixelsPerMetre) {
    std::vector<PlanningPage> pages;
    if (!base.project || !base.floor || (design.aps.empty() && design.walls.empty())) return pages;
    const Project& project = *base.project;
    const Floor& floor = *base.floor;
    const FloorExtent extent = floorExtent(project, floor.id, base.style.reachM);
    PredictionRequest request;
    request.widthM = extent.widthM;
    request.heightM = extent.heightM;
    // One prediction cell per picture pixel: at 20 pixels per metre the cells are 0.05 m.
    request.cellM = 1.0 / pixelsPerMetre;
    SurveyMap predicted;
    predicted.grid = predictMap(design, ownAps(design), request);
    FloorDrawing d = base;
    d.map = &predicted;
    // The prediction picture shows no requirement and no measured APs, and uses the signal map's
    // default scale.
    d.requirement = nullptr;
    d.aps.clear();
    d.scale = defaultScale(MapKind::Signal);
    QImage image = floorImage(d, MapKind::Signal, pixelsPerMetre);
    drawDesign(image, d, design, pixelsPerMetre);
    pages.push_back({QString(uiText("planning", "階 %1 — 予測: %2 (計画 AP %3 台、壁 %4 枚)"))
                         .arg(toQString(floor.name), toQString(mapKindLabel(MapKind::Signal)))
                         .arg(design.aps.size())
                         .arg(design.walls.size()),
                     image,
                     {}});

    PlanningPage list{QString(uiText("planning", "階 %1 — 計画")).arg(toQString(floor.name)), {}, {}};
    list.lines << QString(uiText("planning", "モデル: 1 m まで自由空間、距離の指数 %1、壁ごとの損失"))
                      .arg(toQString(decimalText(design.model.exponent, 2)));
    for (const PlannedAp& ap : design.aps) {
        QString row = QString("%1 (%2, %3 m, %4 m)")
                          .arg(toQString(ap.name), toQString(decimalText(ap.at.xM, 1)),
                               toQString(decimalText(ap.at.yM, 1)), toQString(decimalText(ap.heightM, 1)));
        for (const PlannedRadio& r : ap.radios) {
            row += QString("  %1 ch%2/%3MHz %4 dBm")
                       .arg(toQString(bandText(r.band)))
                       .arg(r.ch)
                       .arg(r.widthMhz)
                       .arg(toQString(decimalText(r.eirpDbm(), 0)));
        }
        list.lines << row;
    }
    const std::vector<const SurveyPoint*> points = mapPoints(project, floor.id, {});
    // The RMSE line appears only when signalMapRmse gives a value; its count is of all the floor's
    // map points.
    if (const auto rmse = signalMapRmse(project, points, design)) {
        list.lines << ""
                   << QString(uiText("planning", "測定と予測の差 (信号強度の RMSE): %1 dB、測定点 %2"))
                          .arg(toQString(decimalText(*rmse, 1)))
                          .arg(points.size());
    }
    pages.push_back(std::move(list));
    return pages;
}

}  // namespace nimbrela::survey
