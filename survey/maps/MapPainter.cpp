/*
 * Paints floors and legends with Qt. drawFloor layers the plan picture scaled by its metres per
 * pixel, then the map or requirement overlay stretched over its grid, then the floor's points, the
 * walk and the estimated APs, all placed through PlanGeometry. drawLegend or drawRequirementLegend
 * fills a side area. floorImage sizes a picture from the floor's extent and puts the floor and the
 * legend side by side.
 */
#include "survey/maps/MapPainter.h"

#include "ui/QtText.h"

#include <QLinearGradient>
#include <cmath>

#include "survey/maps/MapLegend.h"
#include "survey/report/NumberText.h"
#include "ui/Fonts.h"
#include "base/UiText.h"

namespace nimbrela::survey {

namespace {

constexpr int kLegendWidth = 150;


QColor qColor(Rgb c) { return QColor(c.r, c.g, c.b); }

void drawPoints(QPainter& p, const PlanGeometry& g, const Project& project, int64_t floorId) {
    for (const SurveyPoint& pt : project.points) {
        if (pt.floorId != floorId) continue;
        const ViewPoint v = g.toView(pt.at);
        const QPointF c(v.x, v.y);
        if (pt.enabled) {
            p.setPen(QPen(Qt::white, 1.5));
            p.setBrush(QColor(30, 30, 30));
            p.drawEllipse(c, 4, 4);
        } else {
            // Kept, but left out of the maps.
            p.setPen(QPen(QColor(130, 130, 130), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 4, 4);
            p.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
        }
    }
}

void drawWalk(QPainter& p, const PlanGeometry& g, const std::vector<WalkMark>& walk) {
    // An empty walk draws nothing; a single mark gets only its dot, since the segments start at
    // the second mark.
    if (walk.empty()) return;
    p.setPen(QPen(QColor(20, 90, 200), 2, Qt::DashLine));
    for (size_t i = 1; i < walk.size(); ++i) {
        const ViewPoint a = g.toView(walk[i - 1].at), b = g.toView(walk[i].at);
        p.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 90, 200));
    for (const WalkMark& m : walk) {
        const ViewPoint v = g.toView(m.at);
        p.drawEllipse(QPointF(v.x, v.y), 3.5, 3.5);
    }
}

void drawAps(QPainter& p, const PlanGeometry& g, const std::vector<EstimatedAp>& aps, const ApNames& names) {
    p.setFont(windowFont(8));
    for (const EstimatedAp& ap : aps) {
        const ViewPoint v = g.toView(ap.at);
        const QPointF c(v.x, v.y);
        QPolygonF triangle;
        triangle << c + QPointF(0, -7) << c + QPointF(6, 5) << c + QPointF(-6, 5);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(40, 70, 160));
        p.drawPolygon(triangle);
        p.setPen(QColor(40, 70, 160));
        // The user's name for the AP, else its SSID.
        const std::string name = names.nameOf(ap.bssid);
        // When the SSID is empty as well, the BSSID's text is the label.
        p.drawText(c + QPointF(8, -4), toQString(!name.empty() ? name : ap.ssid.empty() ? ap.bssid.text() : ap.ssid));
    }
}

}  // namespace

QImage layerImage(const RgbaImage& layer) {
    if (layer.width <= 0 || layer.height <= 0) return {};
    // A null image for an empty layer. The QImage first wraps the buffer, then copy() makes it own
    // its pixels so it outlives `layer`; width·4 is the row length in bytes.
    return QImage(layer.pixels.data(), layer.width, layer.height, layer.width * 4, QImage::Format_RGBA8888).copy();
}

void drawFloor(QPainter& p, const PlanGeometry& g, const FloorDrawing& d) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Maps a rectangle in metres to the view through its two corners; the origin defaults to the
    // floor's (0, 0).
    const auto rectOf = [&](double widthM, double heightM, PlanPoint origin = {}) {
        const ViewPoint a = g.toView(origin), b = g.toView({origin.xM + widthM, origin.yM + heightM});
        return QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y));
    };
    // A plan's size in metres is its pixels times metres per pixel; without a picture the
    // painter's background shows.
    if (d.plan && !d.plan->image.isNull()) {
        p.drawImage(
            rectOf(d.plan->image.width() * d.plan->metresPerPixel, d.plan->image.height() * d.plan->metresPerPixel),
            d.plan->image);
    }
    if (d.map) {
        const GridSpec& spec = d.map->grid.spec;
        // A requirement's verdicts take the place of the map's colours on the map's own grid, so
        // they appear only when a map is present as well.
        const RgbaImage layer =
            d.requirement ? requirementLayer(*d.requirement, spec, d.style) : mapLayer(d.map->grid, d.scale, d.style);
        // One pixel per cell is stretched over columns·cell by rows·cell metres, smoothed by the
        // render hint set above.
        p.drawImage(rectOf(spec.columns * spec.cellM, spec.rows * spec.cellM, spec.origin), layerImage(layer));
    }
    if (d.project && d.floor) drawPoints(p, g, *d.project, d.floor->id);
    drawWalk(p, g, d.walk);
    drawAps(p, g, d.aps, d.project ? d.project->apNames : ApNames());
    p.restore();
}

void drawLegend(QPainter& p, const QRectF& area, MapKind kind, const ColourScale& scale, bool noiseAssumed) {
    const MapLegend legend = mapLegend(kind, scale, noiseAssumed);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(windowFont(9));
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.top(), area.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
               toQString(legend.title));
    // The bar gets the area's height less 70 px for the title and hatch rows, but at least 60 px:
    // a 300 px area gives a 230 px bar.
    const QRectF bar(area.left() + 4, area.top() + 26, MapLegend::kBarWidth, std::max(60.0, area.height() - 70));
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    constexpr int kStops = 16;
    // Seventeen stops from high at the top to low at the bottom come from the same legendValue as
    // the ticks, so the colours and the labels line up.
    for (int i = 0; i <= kStops; ++i) {
        gradient.setColorAt(static_cast<double>(i) / kStops, qColor(scale.colourOf(legendValue(scale, i, kStops))));
    }
    p.fillRect(bar, gradient);
    p.setPen(QColor(60, 60, 60));
    p.drawRect(bar);
    for (const LegendTick& tick : legend.ticks) {
        // Tick k of 4 sits at k/4 of the bar's height, where its value lies in the gradient.
        const double y = bar.top() + tick.offsetOn(bar.height());
        p.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + MapLegend::kTickLength, y));
        p.drawText(QRectF(bar.right() + 7, y - 9, area.width() - bar.width() - 12, 18),
                   Qt::AlignLeft | Qt::AlignVCenter, toQString(tick.text));
    }
    // Unknown places are hatched.
    const QRectF hatch(area.left() + 4, bar.bottom() + 10, MapLegend::kBarWidth, 14);
    // Qt's diagonal pattern in the grey of the layer's hatch stands for unknown places.
    p.fillRect(hatch, QBrush(QColor(110, 110, 110), Qt::BDiagPattern));
    p.drawRect(hatch);
    p.drawText(QRectF(hatch.right() + 7, hatch.top() - 2, area.width() - 30, 18), Qt::AlignLeft | Qt::AlignVCenter,
               toQString(legend.unknown));
    if (!legend.note.empty()) {
        p.drawText(QRectF(area.left(), hatch.bottom() + 4, area.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                   toQString(legend.note));
    }
    p.restore();
}

void drawRequirementLegend(QPainter& p, const QRectF& area, double passShare) {
    p.save();
    p.setFont(windowFont(9));
    // The swatches use the same colour values as the layer's pass and fail.
    const struct {
        QColor colour;
        const char* label;
    } rows[] = {{QColor(26, 150, 65), uiText("survey", "合格")}, {QColor(215, 25, 28), uiText("survey", "不合格")}};
    double y = area.top();
    for (const auto& r : rows) {
        p.fillRect(QRectF(area.left() + 4, y + 2, 22, 14), r.colour);
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left() + 33, y, area.width() - 33, 18), Qt::AlignLeft | Qt::AlignVCenter, r.label);
        y += 22;
    }
    p.fillRect(QRectF(area.left() + 4, y + 2, 22, 14), QBrush(QColor(110, 110, 110), Qt::BDiagPattern));
    p.drawText(QRectF(area.left() + 33, y, area.width() - 33, 18), Qt::AlignLeft | Qt::AlignVCenter,
               uiText("survey", "不明"));
    y += 26;
    p.drawText(QRectF(area.left(), y, area.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
               QString(uiText("survey", "合格 %1%")).arg(toQString(decimalText(passShare * 100, 1))));
    p.restore();
}

QImage floorImage(const FloorDrawing& d, MapKind kind, double pixelsPerMetre) {
    // Without a project and a floor, a 10 m by 10 m extent is used.
    const FloorExtent extent =
        d.project && d.floor ? floorExtent(*d.project, d.floor->id, d.style.reachM) : FloorExtent{10, 10};
    // 16 px beyond the floor's own width: 20 m at 10 px per metre gives ceil(200) + 16 = 216 px.
    const int planWidth = static_cast<int>(std::ceil(extent.widthM * pixelsPerMetre)) + 16;
    const int planHeight = static_cast<int>(std::ceil(extent.heightM * pixelsPerMetre)) + 16;
    // The legend's column is added to the width. The height is at least 320 px, so the legend's
    // area of up to 300 px, starting 8 px down, always fits.
    QImage image(planWidth + kLegendWidth, std::max(planHeight, 320), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawFloor(p, PlanGeometry(extent.widthM, extent.heightM, planWidth, planHeight, 8), d);
    const QRectF legend(planWidth + 8, 8, kLegendWidth - 16, std::min(image.height() - 16, 300));
    if (d.requirement) drawRequirementLegend(p, legend, d.requirement->passShare());
    else drawLegend(p, legend, kind, d.scale, d.map && d.map->points.noiseAssumed);
    return image;
}

}  // namespace nimbrela::survey
