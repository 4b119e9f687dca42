/*
 * Writes the survey report. buildFloor first gathers, per floor, the maps, requirement results,
 * estimated APs and point counts, before any page is drawn. writeSurveyReport then lays out,
 * through PdfPages, a summary page and, per floor, map pages, requirement pages, the AP table,
 * planning pages and failed points. It saves a PNG of each map beside the PDF and writes a CSV of
 * all readings last. writeMapPdf uses the same drawing path for a single map page, and
 * fileNamePart keeps floor names usable in the PNG paths.
 */
#include "survey/report/SurveyReport.h"

#include "ui/QtText.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <set>

#include "survey/maps/ActiveMap.h"
#include "survey/maps/ApLocator.h"
#include "survey/maps/MapPainter.h"
#include "survey/report/ActiveSummary.h"
#include "survey/report/NumberText.h"
#include "survey/report/OutputFiles.h"
#include "survey/report/PlanningPages.h"
#include "survey/maps/Requirements.h"
#include "survey/report/SurveyCsv.h"
#include "ui/Fonts.h"
#include "base/UiText.h"

namespace nimbrela::survey {

namespace {

// At 150 dots per inch, an A4 landscape page less its 12 mm margins is about 1612 by 1098 device
// units, the units every page rectangle below is in.
constexpr int kDotsPerInch = 150;
// Map images are drawn at this scale, and buildFloor sets the grid cell to its inverse, 0.05 m, so
// one cell matches one image pixel.
constexpr double kMapPixelsPerMetre = 20;


std::string selectionText(const BssSelection& s) {
    // A BSSID selection names only the BSSID; the band is shown only for SSID or all-network
    // selections.
    if (s.bssid) return "BSSID " + s.bssid->text();
    std::string out = s.ssid.empty() ? uiText("survey", "すべてのネットワーク") : "SSID " + s.ssid;
    if (s.band) out += " / " + std::string(bandText(*s.band));
    return out;
}

std::string conditionText(const Condition& c) {
    return std::string(mapKindLabel(c.kind)) + (c.atMost ? " ≤ " : " ≥ ") + decimalText(c.limit, 1) + " " +
           std::string(mapUnit(c.kind));
}

// A PDF being written page by page, with a title line on each page.
class PdfPages {
public:
    // Page size, orientation, margins and resolution are set before the painter begins, because
    // beginning opens the first page with them.
    PdfPages(const std::string& path, const QString& documentTitle) : writer_(QString::fromStdString(path)) {
        writer_.setPageSize(QPageSize(QPageSize::A4));
        writer_.setPageOrientation(QPageLayout::Landscape);
        writer_.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        writer_.setResolution(kDotsPerInch);
        writer_.setCreator("Nimbrela");
        writer_.setTitle(documentTitle);
        painter_.begin(&writer_);
    }
    // False when QPainter::begin failed on the writer, in which case nothing can be drawn.
    bool ok() const { return painter_.isActive(); }
    QPainter& painter() { return painter_; }
    QRectF page() const { return QRectF(0, 0, writer_.width(), writer_.height()); }

    // Starts a page (the first one is there already) and writes its title; gives the area below it.
    QRectF beginPage(const QString& title) {
        // QPainter::begin already opened the first page, so only later calls add one.
        if (pages_++ > 0) writer_.newPage();
        painter_.setFont(windowFont(14, true));
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(0, 0, page().width(), 40), Qt::AlignLeft | Qt::AlignVCenter, title);
        painter_.setFont(windowFont(10));
        // The title band is 40 high and the body starts 12 below it, at 52; the body font is left
        // set for callers.
        return QRectF(0, 52, page().width(), page().height() - 52);
    }
    // Ending the painter completes the PDF; false means it could not be completed.
    bool finish() { return painter_.end(); }

private:
    QPdfWriter writer_;
    QPainter painter_;
    int pages_ = 0;
};

// "階 3F — 信号強度   推定誤差 ±2.6 dB"
QString mapPageTitle(const Floor& floor, MapKind kind, const SurveyMap& map) {
    QString title = QString(uiText("survey", "階 %1 — %2")).arg(toQString(floor.name), toQString(mapKindLabel(kind)));
    // The error part is added only when the map has an estimated error.
    if (map.errorDb)
        title += QString(uiText("survey", "   推定誤差 ±%1 %2"))
                     .arg(toQString(decimalText(*map.errorDb, 1)), toQString(mapErrorUnit(kind)));
    return title;
}

// The floor's picture fitted into `area`.
void drawImageInto(QPainter& p, const QImage& image, const QRectF& area) {
    // The smaller ratio keeps the aspect ratio: an 800×400 image in a 1600×1000 area scales by 2
    // to 1600×800, anchored at the top left.
    const double scale = std::min(area.width() / image.width(), area.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    p.drawImage(QRectF(area.topLeft(), size), image);
}

QStringList lines(std::initializer_list<QString> items) { return QStringList(items); }

// Each row gets a fixed band, counting down from the area's top.
void drawLines(QPainter& p, const QRectF& area, const QStringList& rows, double lineHeight) {
    double y = area.top();
    for (const QString& row : rows) {
        p.drawText(QRectF(area.left(), y, area.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, row);
        y += lineHeight;
    }
}

// Everything one floor contributes to the report, built once by buildFloor and then read by the
// page writers.
struct FloorMaps {
    const Floor* floor;
    PlanPicture plan;
    std::map<MapKind, SurveyMap> maps;
    // Each pair points at an entry of profiles and holds the result for that profile's kept
    // conditions.
    std::vector<std::pair<const RequirementProfile*, RequirementResult>> requirements;
    // Only the APs whose BSSID belongs to a BSS that matches the report's selection.
    std::vector<EstimatedAp> aps;
    size_t enabledPoints = 0;
    size_t disabledPoints = 0;
    // The requirement profiles with the project's throughput and latency
    // terms of the maps this floor has (owned here, pointed to above).
    std::vector<std::unique_ptr<RequirementProfile>> profiles;
};

FloorMaps buildFloor(const Project& project, const Floor& floor, const ReportSettings& settings) {
    FloorMaps f{&floor, planPicture(floor), {}, {}, {}, 0, 0, {}};
    MapRequest request;
    request.floorId = floor.id;
    request.options.selection = settings.selection;
    request.interpolation = settings.interpolation;
    request.cellM = 1.0 / kMapPixelsPerMetre;
    for (MapKind kind : kAllMapKinds) {
        request.options.kind = kind;
        // Every kind in kAllMapKinds gets a map, even one with no values.
        f.maps.emplace(kind, buildMap(project, request));
    }
    // The active tests' maps where the floor has such tests.
    for (MapKind kind : kActiveMapKinds) {
        request.options.kind = kind;
        SurveyMap map = buildMap(project, request);
        // Active-test maps are kept only when they have measured points, so a floor without active
        // tests gets no pages for them.
        if (!map.points.values.empty()) f.maps.emplace(kind, std::move(map));
    }
    for (RequirementProfile profile : projectProfiles(project)) {
        // Conditions on kinds the floor lacks are dropped, so the maps.at lookups below cannot
        // throw, and grids lines up with conditions index by index.
        std::erase_if(profile.conditions, [&](const Condition& c) { return !f.maps.contains(c.kind); });
        // Held by unique_ptr so that the address stored in requirements stays valid as profiles
        // grows and FloorMaps is moved.
        f.profiles.push_back(std::make_unique<RequirementProfile>(std::move(profile)));
        const RequirementProfile& kept = *f.profiles.back();
        std::vector<const MapGrid*> grids;
        for (const Condition& c : kept.conditions) grids.push_back(&f.maps.at(c.kind).grid);
        f.requirements.emplace_back(&kept, evaluateRequirement(kept, grids));
    }
    // AP positions are estimated from all of the floor's points with default options, and only
    // afterwards filtered by the selection.
    std::vector<const SurveyPoint*> points = mapPoints(project, floor.id, {});
    for (const EstimatedAp& ap : estimateApPositions(project, points)) {
        const bool selected = std::any_of(project.bsses.begin(), project.bsses.end(), [&](const BssInfo& b) {
            return b.bssid == ap.bssid && settings.selection.matches(b);
        });
        if (selected) f.aps.push_back(ap);
    }
    // Disabled points are counted too, for the disabled count on the summary page.
    for (const SurveyPoint& p : project.points) {
        if (p.floorId != floor.id) continue;
        (p.enabled ? f.enabledPoints : f.disabledPoints)++;
    }
    return f;
}

ColourScale scaleFor(const ReportSettings& settings, MapKind kind) {
    const auto it = settings.scales.find(kind);
    // Kinds the settings give no scale for fall back to defaultScale.
    return it == settings.scales.end() ? defaultScale(kind) : it->second;
}

FloorDrawing drawingOf(const Project& project, const FloorMaps& f, const ReportSettings& settings) {
    // Map, scale, requirement and APs are left unset; each page sets them.
    FloorDrawing d;
    d.project = &project;
    d.floor = f.floor;
    d.plan = &f.plan;
    d.style.opacity = settings.opacity;
    d.style.reachM = settings.interpolation.reachM;
    return d;
}

// The table of the APs heard on a floor, as many pages as it needs.
void writeApTable(PdfPages& pdf, const Project& project, const FloorMaps& f) {
    struct Row {
        const BssInfo* bss;
        const EstimatedAp* ap;
    };
    // One row per BSSID: seen skips an AP or BSS entry whose BSSID already has a row, so the first
    // BSS found is kept.
    std::vector<Row> rows;
    std::set<MacAddress> seen;
    for (const EstimatedAp& ap : f.aps) {
        for (const BssInfo& b : project.bsses) {
            if (b.bssid == ap.bssid && seen.insert(b.bssid).second) rows.push_back({&b, &ap});
        }
    }
    // Strongest first, so an AP at -42 dBm comes before one at -70.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.ap->strongestDbm > b.ap->strongestDbm; });
    const QString title =
        QString(uiText("survey", "階 %1 — 受信した AP (%2)")).arg(toQString(f.floor->name)).arg(rows.size());
    // The names the user gave the APs, in a column of their own when there are any.
    const bool named = !project.apNames.empty();
    // Left edges as fractions of the width. A column ends at the next edge, or at the area's right
    // for the last one; in the plain table, for example, BSSID spans 0.30 to 0.50.
    static constexpr double kPlainColumns[] = {0, 0.30, 0.50, 0.58, 0.65, 0.78, 1};
    static constexpr double kNamedColumns[] = {0, 0.20, 0.38, 0.55, 0.63, 0.69, 0.80};
    const double* kColumns = named ? kNamedColumns : kPlainColumns;
    const int columns = named ? 7 : 6;
    const char* headers[] = {"SSID",
                             "BSSID",
                             uiText("survey", "帯域"),
                             "CH",
                             uiText("survey", "最強 (dBm)"),
                             uiText("survey", "推定位置 (m)"),
                             uiText("survey", "名前")};
    size_t next = 0;
    // A do-while loop, so even an empty table gets one page with its headers.
    do {
        QRectF area = pdf.beginPage(title);
        QPainter& p = pdf.painter();
        p.setFont(windowFont(9));
        const double lineHeight = 26;
        // Each cell is drawn 8 units narrower than its column and elided with an ellipsis, so text
        // does not run into the next column.
        const auto cell = [&](int column, double y, const QString& value) {
            const double left = area.left() + kColumns[column] * area.width();
            const double right =
                column + 1 < columns ? area.left() + kColumns[column + 1] * area.width() : area.right();
            p.drawText(QRectF(left, y, right - left - 8, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(value, Qt::ElideRight, static_cast<int>(right - left - 8)));
        };
        p.setFont(windowFont(9, true));
        // The header is repeated at the top of every page.
        for (int c = 0; c < columns; ++c) cell(c, area.top(), headers[c]);
        p.setFont(windowFont(9));
        double y = area.top() + lineHeight;
        // Rows are added while a whole line still fits, and next carries over so the following
        // page resumes where this one stopped. With an area 1046 high, the header plus 39 rows
        // fit.
        for (; next < rows.size() && y + lineHeight <= area.bottom(); ++next, y += lineHeight) {
            const Row& r = rows[next];
            cell(0, y, toQString(r.bss->ssid));
            cell(1, y, toQString(r.bss->bssid.text()));
            cell(2, y, toQString(bandText(r.bss->band)));
            cell(3, y, QString::number(r.bss->ch));
            cell(4, y, QString::number(r.ap->strongestDbm));
            cell(5, y, toQString(decimalText(r.ap->at.xM, 1) + ", " + decimalText(r.ap->at.yM, 1)));
            if (named) cell(6, y, toQString(project.apNames.nameOf(r.bss->bssid)));
        }
    } while (next < rows.size());
}

// The points of a floor where an active test failed, with the reasons; no page when there is none.
void writeFailedPoints(PdfPages& pdf, const Project& project, const FloorMaps& f) {
    // The title counts failed points, while the rows are the lines failedPointLines gives; an
    // empty list writes no page at all.
    const std::vector<std::string> failures = failedPointLines(project, f.floor->id);
    const QString title = QString(uiText("survey", "階 %1 — 測定失敗の点 (%2)"))
                              .arg(toQString(f.floor->name))
                              .arg(failedPoints(project, f.floor->id).size());
    const double lineHeight = 26;
    for (size_t next = 0; next < failures.size();) {
        const QRectF area = pdf.beginPage(title);
        // beginPage leaves size 10 set, so the smaller font is set again for each page.
        pdf.painter().setFont(windowFont(9));
        QStringList rows;
        // Same fitting rule as the AP table: a line is taken only if it ends within the area.
        for (double y = area.top(); next < failures.size() && y + lineHeight <= area.bottom(); ++next, y += lineHeight)
            rows << toQString(failures[next]);
        drawLines(pdf.painter(), area, rows, lineHeight);
    }
}

}  // namespace

std::string fileNamePart(const std::string& name) {
    std::string out;
    for (unsigned char c : name)
        out += (c < 0x20 || std::string_view("/\\:*?\"<>| ").find(static_cast<char>(c)) != std::string_view::npos)
                   ? '_'
                   : static_cast<char>(c);
    // An empty name gives "_", so the PNG name keeps its shape.
    return out.empty() ? "_" : out;
}

ReportFiles writeSurveyReport(const Project& project, const std::string& projectName, const std::string& pdfPath,
                              const ReportSettings& settings) {
    ReportFiles out;
    const QFileInfo info(QString::fromStdString(pdfPath));
    // Only the last extension is dropped: "/out/site.v2.pdf" gives "/out/site.v2", and the PNG and
    // CSV names are built from that stem.
    const std::string stem = (info.absolutePath() + "/" + info.completeBaseName()).toStdString();
    std::vector<FloorMaps> floors;
    // The floors must outlive the page loop, because each drawing points into its FloorMaps.
    for (const Floor& floor : project.floors) floors.push_back(buildFloor(project, floor, settings));

    PdfPages pdf(pdfPath, uiText("survey", "サイト調査レポート — ") + toQString(projectName));
    if (!pdf.ok()) {
        // Nothing has been written yet, so written stays empty.
        out.status = Status::failed(uiText("survey", "PDF を書けませんでした: ") + pdfPath);
        return out;
    }
    // Summary.
    {
        QRectF area = pdf.beginPage(uiText("survey", "サイト調査レポート — ") + toQString(projectName));
        QStringList rows = lines({uiText("survey", "対象: ") + toQString(selectionText(settings.selection)),
                                  QString(uiText("survey", "推定: AP ごとの距離減衰モデルとクリギング、標準誤差 %1 dB を超える所は不明"))
                                      .arg(toQString(decimalText(MapRequest{}.unknownAboveDb, 1))),
                                  ""});
        for (const FloorMaps& f : floors) {
            rows << QString(uiText("survey", "階 %1: 測定点 %2 (無効 %3)、AP %4"))
                        .arg(toQString(f.floor->name))
                        .arg(f.enabledPoints)
                        .arg(f.disabledPoints)
                        .arg(f.aps.size());
            for (const auto& [kind, map] : f.maps) {
                if (!map.errorDb) continue;
                rows << QString(uiText("survey", "    %1 の推定誤差 ±%2 %3"))
                            .arg(toQString(mapKindLabel(kind)), toQString(decimalText(*map.errorDb, 1)),
                                 toQString(mapErrorUnit(kind)));
            }
            // How each BSS of the signal map was estimated, the ones heard most.
            const std::vector<std::string> fits = fitLines(f.maps.at(MapKind::Signal));
            // At most five fit lines, the first ones fitLines returns.
            for (size_t i = 0; i < std::min<size_t>(fits.size(), 5); ++i) rows << "      " + toQString(fits[i]);
            for (const std::string& line : activeSummaryLines(project, f.floor->id)) rows << "    " + toQString(line);
            for (const auto& [profile, result] : f.requirements) {
                QStringList conditions;
                for (const Condition& c : profile->conditions) conditions << toQString(conditionText(c));
                rows << QString(uiText("survey", "    要件「%1」(%2): 合格 %3%"))
                            .arg(toQString(profile->name), conditions.join(uiText("survey", "、")),
                                 toQString(decimalText(result.passShare() * 100, 1)));
            }
        }
        drawLines(pdf.painter(), area, rows, 30);
    }
    for (const FloorMaps& f : floors) {
        FloorDrawing d = drawingOf(project, f, settings);
        // Pages follow the std::map order of MapKind. d is reused, so every field that varies
        // between pages is reset here.
        for (const auto& [kind, map] : f.maps) {
            d.map = &map;
            d.requirement = nullptr;
            d.scale = scaleFor(settings, kind);
            // Only the signal map shows APs, one per device.
            d.aps = kind == MapKind::Signal ? onePerDevice(f.aps) : std::vector<EstimatedAp>{};
            const QImage image = floorImage(d, kind, kMapPixelsPerMetre);
            drawImageInto(pdf.painter(), image, pdf.beginPage(mapPageTitle(*f.floor, kind, map)));
            const std::string png =
                stem + "_" + fileNamePart(f.floor->name) + "_" + std::string(mapKindName(kind)) + ".png";
            // On a PNG failure the PDF is ended, and the result lists only the PNGs saved so far,
            // without the PDF.
            if (!image.save(QString::fromStdString(png), "PNG")) {
                out.status = Status::failed(uiText("survey", "PNG を書けませんでした: ") + png);
                pdf.finish();
                return out;
            }
            out.written.push_back(png);
        }
        for (const auto& [profile, result] : f.requirements) {
            // Requirement pages draw the signal map with the result laid over it and no APs.
            d.map = &f.maps.at(MapKind::Signal);
            d.requirement = &result;
            d.aps.clear();
            const QImage image = floorImage(d, MapKind::Signal, kMapPixelsPerMetre);
            drawImageInto(pdf.painter(), image,
                          pdf.beginPage(QString(uiText("survey", "階 %1 — 要件「%2」 合格 %3%"))
                                            .arg(toQString(f.floor->name), toQString(profile->name),
                                                 toQString(decimalText(result.passShare() * 100, 1)))));
        }
        writeApTable(pdf, project, f);
        if (const auto design = settings.designs.find(f.floor->id); design != settings.designs.end()) {
            // Planning pages get a fresh drawing, with no map, requirement or APs set.
            for (const PlanningPage& page : planningPages(drawingOf(project, f, settings), design->second,
                                                          kMapPixelsPerMetre)) {
                const QRectF area = pdf.beginPage(page.title);
                // A page with an image shows only the image; otherwise it shows its text lines.
                if (!page.image.isNull()) drawImageInto(pdf.painter(), page.image, area);
                else drawLines(pdf.painter(), area, page.lines, 30);
            }
        }
        writeFailedPoints(pdf, project, f);
    }
    // If ending fails, the result lists the PNGs but not the PDF.
    if (!pdf.finish()) {
        out.status = Status::failed(uiText("survey", "PDF を書けませんでした: ") + pdfPath);
        return out;
    }
    // The PDF is put first in written, and only once it is complete.
    out.written.insert(out.written.begin(), pdfPath);
    const std::string csv = stem + "_readings.csv";
    // The CSV covers every floor. Its write status replaces the status, which until here is the
    // default.
    out.status = writeTextFile(csv, readingsCsv(project));
    if (out.status.ok()) out.written.push_back(csv);
    return out;
}

Status writeMapPdf(const std::string& path, const Project& project, const Floor& floor, const SurveyMap& map,
                   MapKind kind, const ColourScale& scale) {
    PdfPages pdf(path, QString(uiText("survey", "階 %1 — %2")).arg(toQString(floor.name), toQString(mapKindLabel(kind))));
    if (!pdf.ok()) return Status::failed(uiText("survey", "PDF を書けませんでした: ") + path);
    const PlanPicture plan = planPicture(floor);
    FloorDrawing d;
    d.project = &project;
    d.floor = &floor;
    d.plan = &plan;
    d.map = &map;
    d.scale = scale;
    // The drawing keeps FloorDrawing's default style and has no APs or requirement; plan lives in
    // this frame until drawing ends.
    drawImageInto(pdf.painter(), floorImage(d, kind, kMapPixelsPerMetre),
                  pdf.beginPage(mapPageTitle(floor, kind, map)));
    if (!pdf.finish()) return Status::failed(uiText("survey", "PDF を書けませんでした: ") + path);
    // A default-constructed Status stands for success.
    return {};
}

}  // namespace nimbrela::survey
