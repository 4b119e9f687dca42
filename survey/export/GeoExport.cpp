/*
 * Turns a project's outdoor areas into geographic features and writes them as KML, GeoJSON or
 * WiGLE CSV text. collectGeoFeatures gathers, for each chosen area, its good GPS fixes, its
 * enabled survey points placed on the Earth, and one estimated position per access point, all
 * sharing one BSS list whose BSSIDs may be salted. exportGeo runs it first and stops on its error,
 * then hands the features to the chosen format's writer. For KML with an output path,
 * writeOverlays also renders each area's signal map to a PNG beside that path and records the box
 * it covers.
 */
#include "survey/export/GeoExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>

#include "base/UiText.h"
#include "gps/FixQuality.h"
#include "survey/export/Redaction.h"
#include "survey/maps/ApLocator.h"
#include "survey/maps/MapLayer.h"
#include "survey/maps/SurveyMap.h"
#include "survey/outdoor/AreaGeometry.h"
#include "survey/report/OutputFiles.h"

namespace nimbrela::survey {

std::string degreesText(double degrees) {
    char text[32];
    // Seven decimals, fixed point: 35.6812345 prints as "35.6812345" and 0.5 as "0.5000000".
    std::snprintf(text, sizeof text, "%.7f", degrees);
    return text;
}

std::string isoTimeText(SurveyTime time) {
    // The count is read as milliseconds since the epoch: 1500 gives second 1 and ".500".
    const auto ms = time.time_since_epoch().count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

namespace {

// The track shows every position, however coarse: it is where the surveyor went.
constexpr double kAnyError = 1e9;

// The good fix of the area nearest in time to `time`, for altitude and accuracy.
const gps::Fix* nearestFix(const std::vector<gps::Fix>& fixes, SurveyTime time) {
    // Returns null for an empty list. On a tie the earlier fix stays, since only a strictly
    // smaller gap replaces it.
    const gps::Fix* best = nullptr;
    for (const gps::Fix& f : fixes) {
        if (!best || std::abs((f.receivedAt - time).count()) < std::abs((best->receivedAt - time).count())) best = &f;
    }
    return best;
}

}  // namespace

Status collectGeoFeatures(const Project& project, const ExportOptions& options, GeoFeatures& out) {
    // The output is reset, so features from an earlier call never carry over.
    out = {};
    out.bsses = project.bsses;
    // Keyed by the BSSID's text. try_emplace leaves a found entry alone, and only a new entry is
    // filled with its hash.
    std::map<std::string, MacAddress> redacted;  // so that each BSSID is hashed once
    const auto shown = [&](const MacAddress& m) {
        // Without a salt each BSSID passes through unchanged.
        if (!options.redactSalt) return m;
        const auto [it, added] = redacted.try_emplace(m.text(), MacAddress{});
        if (added) it->second = redactedBssid(m, *options.redactSalt);
        return it->second;
    };
    for (BssInfo& b : out.bsses) b.bssid = shown(b.bssid);

    // Becomes true as soon as one area matches, even an area with no points or fixes.
    bool found = false;
    for (const OutdoorArea& area : project.outdoorAreas) {
        const Floor* floor = project.floorById(area.floorId);
        // Areas whose floor is gone are skipped, and so are other areas when a name was asked for.
        if (!floor || (!options.area.empty() && floor->name != options.area)) continue;
        found = true;
        GeoTrack track{floor->name, {}};
        for (const TrackFix& t : project.track) {
            if (t.floorId == area.floorId && gps::classify(t.fix, kAnyError) == gps::FixState::Good)
                track.fixes.push_back(t.fix);
        }
        std::vector<const SurveyPoint*> points;
        // Maps a BSS index to the time of the first enabled point, in project.points order, that
        // heard it. This is the first point recorded, which need not be the earliest time.
        std::map<uint32_t, SurveyTime> firstSeen;
        for (const SurveyPoint& p : project.points) {
            if (p.floorId != area.floorId || !p.enabled) continue;
            points.push_back(&p);
            GeoReadingPoint g{&p, floor->name, geoPointOf(area, p.at), {}, {}};
            // Each point takes its altitude and accuracy from the area's good fix nearest in time.
            // With no fix both stay empty.
            if (const gps::Fix* f = nearestFix(track.fixes, p.time)) {
                g.altitudeM = f->altitudeM;
                g.accuracyM = f->horizontalErrorM;
            }
            out.points.push_back(g);
            for (const Reading& r : p.readings) firstSeen.try_emplace(r.bss, p.time);
        }
        for (const EstimatedAp& e : estimateApPositions(project, points)) {
            // The BSS as first heard: its channel and security.
            const auto bss = std::find_if(firstSeen.begin(), firstSeen.end(), [&](const auto& kv) {
                return kv.first < project.bsses.size() && project.bsses[kv.first].bssid == e.bssid;
            });
            if (bss == firstSeen.end()) continue;
            GeoAp ap;
            // The BSS is taken from out.bsses, so a redacted export shows the hashed BSSID here
            // too.
            ap.bss = out.bsses[bss->first];
            ap.area = floor->name;
            ap.at = geoPointOf(area, e.at);
            ap.strongestDbm = e.strongestDbm;
            ap.firstSeen = bss->second;
            if (const gps::Fix* f = nearestFix(track.fixes, ap.firstSeen)) {
                ap.altitudeM = f->altitudeM;
                ap.accuracyM = f->horizontalErrorM;
            }
            out.aps.push_back(std::move(ap));
        }
        out.tracks.push_back(std::move(track));
    }
    // Failing here means no area matched: the project has none, or none has the asked name.
    if (!found) {
        return Status::failed(options.area.empty() ? std::string(uiText("survey", "屋外エリアがありません"))
                                                   : uiText("survey", "屋外エリアがありません: ") + options.area);
    }
    return {};
}

namespace {

// The signal map of each area as a picture beside `outPath`, with the box it covers.
Status writeOverlays(const Project& project, const ExportOptions& options, const std::string& outPath,
                     std::vector<GroundOverlay>& overlays) {
    const std::filesystem::path out(outPath);
    // Counts the pictures actually written, so files are numbered 1, 2, … with no gaps left by
    // skipped areas.
    int n = 0;
    for (const OutdoorArea& area : project.outdoorAreas) {
        const Floor* floor = project.floorById(area.floorId);
        if (!floor || (!options.area.empty() && floor->name != options.area)) continue;
        MapRequest request;
        request.floorId = area.floorId;
        request.options.kind = MapKind::Signal;
        request.cellM = 1.0;
        const SurveyMap map = buildMap(project, request);
        // An area with no measured values or an empty grid gets no overlay.
        if (map.points.values.empty() || map.grid.spec.columns <= 0 || map.grid.spec.rows <= 0) continue;
        // For outPath "/data/site.kml" the first picture is "/data/site-signal-1.png". The overlay
        // keeps only the bare file name, so its href is relative to the KML.
        const std::string file = out.stem().string() + "-signal-" + std::to_string(++n) + ".png";
        LayerStyle style;
        style.unknownAboveDb = request.unknownAboveDb;
        if (Status s = writePng((out.parent_path() / file).string(), mapLayer(map.grid, defaultScale(MapKind::Signal), style));
            !s.ok())
            return s;
        // The grid's corners on the Earth; the box is taken about the rotated grid's centre.
        const GridSpec& g = map.grid.spec;
        // The grid's centre in plan metres, e.g. origin (0,0) with 40×30 cells of 1 m gives
        // (20,15).
        const PlanPoint centre{g.origin.xM + g.columns * g.cellM / 2, g.origin.yM + g.rows * g.cellM / 2};
        const gps::GeoPoint mid = geoPointOf(area, centre);
        // The box is measured in metres from a projection centred on that point. With 40×30 cells
        // of 1 m it reaches 20 m east and west and 15 m north and south of the centre, before
        // rotation.
        const gps::LocalProjection local(mid);
        const double halfW = g.columns * g.cellM / 2;
        const double halfH = g.rows * g.cellM / 2;
        const gps::GeoPoint ne = local.toGeo({halfW, halfH});
        const gps::GeoPoint sw = local.toGeo({-halfW, -halfH});
        // The unrotated box is stored with the area's rotation, and KML turns it about its centre.
        overlays.push_back({floor->name, file, ne.latDeg, sw.latDeg, ne.lonDeg, sw.lonDeg, area.rotationDeg});
    }
    return {};
}

}  // namespace

ExportResult exportGeo(const Project& project, const std::string& format, const ExportOptions& options,
                       const std::string& outPath) {
    ExportResult result;
    GeoFeatures features;
    result.status = collectGeoFeatures(project, options, features);
    // A failure from collecting is returned before the format is looked at, so an unknown format
    // with no matching area reports the area error.
    if (!result.status.ok()) return result;
    if (format == "kml") {
        std::vector<GroundOverlay> overlays;
        // Without an output path, KML is written with no overlays. If writing a picture fails, the
        // text stays empty and the status carries the error.
        if (!outPath.empty()) result.status = writeOverlays(project, options, outPath, overlays);
        if (result.status.ok()) result.text = kmlDocument(features, overlays);
    } else if (format == "geojson") {
        result.text = geoJsonDocument(features);
    } else if (format == "wigle") {
        result.text = wigleCsv(features);
    } else {
        result.status = Status::failed(uiText("survey", "不明な書き出し形式です: ") + format);
    }
    return result;
}

}  // namespace nimbrela::survey
