// The outdoor part of the project store: areas with their georeference and
// the receiver's track, read with the rest of the project and written each in
// one transaction.

#include <algorithm>
#include <cmath>

#include "base/UiText.h"
#include "survey/project/ProjectStore.h"

namespace nimbrela::survey {

namespace {

// Latitude within ±90 and longitude within ±180 degrees, both finite; the bounds are inclusive, so
// a pole or the antimeridian passes.
bool validGeo(gps::GeoPoint p) {
    return std::isfinite(p.latDeg) && std::isfinite(p.lonDeg) && std::abs(p.latDeg) <= 90 &&
           std::abs(p.lonDeg) <= 180;
}

// An absent optional value passes; a present one must be finite.
bool finiteOrEmpty(std::optional<double> v) { return !v || std::isfinite(*v); }

// The first field of an area out of its bounds.
std::optional<std::string> areaProblem(const OutdoorArea& a) {
    // Returns the column names of the first bad field, so both the load and the setter can put
    // them into their message.
    if (!validGeo(a.origin)) return "origin";
    if (!std::isfinite(a.originOnPlan.xM) || !std::isfinite(a.originOnPlan.yM)) return "origin_x_m, origin_y_m";
    // Rotation must lie in [-360, 360] degrees, so 370 is refused, not wrapped.
    if (!std::isfinite(a.rotationDeg) || std::abs(a.rotationDeg) > 360) return "rotation_deg";
    return std::nullopt;
}

std::optional<std::string> fixProblem(const gps::Fix& f) {
    // The mode is compared with the ends of the enumeration first, so a value cast from an integer
    // outside it is caught.
    if (f.mode < gps::FixMode::None || f.mode > gps::FixMode::ThreeD) return "mode";
    // A report without a fix carries no position to check.
    if (f.mode != gps::FixMode::None && !validGeo(f.at)) return "lat, lon";
    if (!finiteOrEmpty(f.altitudeM) || !finiteOrEmpty(f.horizontalErrorM) || !finiteOrEmpty(f.speedMps))
        return "alt_m, error_m, speed_mps";
    return std::nullopt;
}

// msOf and timeOf convert between a GpsTime and the integer held in the *_ms columns.
int64_t msOf(gps::GpsTime t) { return t.time_since_epoch().count(); }
gps::GpsTime timeOf(int64_t ms) { return gps::GpsTime(std::chrono::milliseconds(ms)); }

}  // namespace

// Areas are read before fixes, because every fix must belong to an area already in p and every
// area to a floor already read; the first row out of bounds refuses the whole load.
Status ProjectStore::loadOutdoor(Project& p) {
    const auto failed = [&]() {
        return Status::failed(uiText("survey", "プロジェクトを読めません: ") + path_ + " (" + db_->lastError() + ")");
    };
    const auto outOfBounds = [&](const char* table, int64_t id, const std::string& field) {
        return Status::failed(withArgs(uiText("survey", "プロジェクトに範囲外の値があります: %1 (%2 %3 %4)"),
                                       {path_, table, std::to_string(id), field}));
    };
    Statement areas = db_->prepare(
        "SELECT floor_id, origin_lat, origin_lon, origin_x_m, origin_y_m, rotation_deg FROM outdoor_area "
        "ORDER BY floor_id");
    if (!areas.valid()) return failed();
    while (areas.step()) {
        // Storage classes are checked before reading, so text in a number column is refused
        // instead of being read as a number.
        if (!areas.columnsAre("irrrrr")) return outOfBounds("outdoor_area", areas.integer(0), "type");
        OutdoorArea a;
        a.floorId = areas.integer(0);
        a.origin = {areas.real(1), areas.real(2)};
        a.originOnPlan = {areas.real(3), areas.real(4)};
        a.rotationDeg = areas.real(5);
        if (!p.floorById(a.floorId)) return outOfBounds("outdoor_area", a.floorId, "floor_id");
        if (const auto field = areaProblem(a)) return outOfBounds("outdoor_area", a.floorId, *field);
        p.outdoorAreas.push_back(a);
    }
    if (!areas.done()) return failed();

    Statement fixes = db_->prepare(
        "SELECT id, floor_id, received_ms, time_ms, mode, lat, lon, alt_m, error_m, speed_mps FROM gps_fix ORDER BY id");
    if (!fixes.valid()) return failed();
    while (fixes.step()) {
        const int64_t id = fixes.integer(0);
        if (!fixes.columnsAre("iiiiirrmmm")) return outOfBounds("gps_fix", id, "type");
        TrackFix t;
        t.floorId = fixes.integer(1);
        t.fix.receivedAt = timeOf(fixes.integer(2));
        t.fix.time = timeOf(fixes.integer(3));
        const int64_t mode = fixes.integer(4);
        // Only modes 1 to 3 are accepted from the file, and the check comes before the cast so no
        // out-of-range enumerator is made.
        if (mode < 1 || mode > 3) return outOfBounds("gps_fix", id, "mode");
        t.fix.mode = static_cast<gps::FixMode>(mode);
        t.fix.at = {fixes.real(5), fixes.real(6)};
        t.fix.altitudeM = fixes.optionalReal(7);
        t.fix.horizontalErrorM = fixes.optionalReal(8);
        t.fix.speedMps = fixes.optionalReal(9);
        if (!p.outdoorArea(t.floorId)) return outOfBounds("gps_fix", id, "floor_id");
        if (const auto field = fixProblem(t.fix)) return outOfBounds("gps_fix", id, *field);
        p.track.push_back(t);
    }
    if (!fixes.done()) return failed();
    return {};
}

// One INSERT OR REPLACE with no Transaction guard writes or overwrites the floor's area; the
// mirror follows the same rule, and only after the write is done.
Status ProjectStore::setOutdoorArea(const OutdoorArea& area) {
    if (Status s = refuseChange(nullptr); !s.ok()) return s;
    if (!project_.floorById(area.floorId)) return Status::failed(uiText("survey", "階がありません"));
    if (const auto field = areaProblem(area))
        return Status::failed(withArgs(uiText("survey", "屋外エリアの値が範囲外です: %1"), {*field}));
    Statement s = db_->prepare(
        "INSERT OR REPLACE INTO outdoor_area (floor_id, origin_lat, origin_lon, origin_x_m, origin_y_m, rotation_deg) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    if (!s.valid()) return writeFailed();
    s.bind(1, area.floorId).bind(2, area.origin.latDeg).bind(3, area.origin.lonDeg);
    s.bind(4, area.originOnPlan.xM).bind(5, area.originOnPlan.yM).bind(6, area.rotationDeg);
    s.step();
    if (!s.done()) return writeFailed();
    const auto it = std::find_if(project_.outdoorAreas.begin(), project_.outdoorAreas.end(),
                                 [&](const OutdoorArea& a) { return a.floorId == area.floorId; });
    if (it != project_.outdoorAreas.end()) *it = area;
    else project_.outdoorAreas.push_back(area);
    return {};
}

Status ProjectStore::recordFixes(int64_t floorId, const std::vector<gps::Fix>& fixes) {
    // An empty batch succeeds at once, before even the read-only check.
    if (fixes.empty()) return {};
    if (Status s = refuseChange(nullptr); !s.ok()) return s;
    if (!project_.outdoorArea(floorId)) return Status::failed(uiText("survey", "屋外エリアではありません"));
    // Every fix is checked before the transaction begins, so one bad report in a batch gets none
    // of them written.
    for (const gps::Fix& f : fixes) {
        if (const auto field = fixProblem(f))
            return Status::failed(withArgs(uiText("survey", "GPS の値が範囲外です: %1"), {*field}));
    }
    Transaction t(*db_);
    if (!t.begun()) return writeFailed();
    Statement s = db_->prepare(
        "INSERT INTO gps_fix (floor_id, received_ms, time_ms, mode, lat, lon, alt_m, error_m, speed_mps) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!s.valid()) return writeFailed();
    // One prepared statement is reused for each fix; if any step fails, the guard rolls back the
    // rows already inserted.
    for (const gps::Fix& f : fixes) {
        s.reset();
        s.bind(1, floorId).bind(2, msOf(f.receivedAt)).bind(3, msOf(f.time));
        s.bind(4, int64_t{static_cast<int64_t>(f.mode)});
        // A report without a position keeps zeros: its mode says there is none.
        const bool placed = f.mode != gps::FixMode::None;
        s.bind(5, placed ? f.at.latDeg : 0.0).bind(6, placed ? f.at.lonDeg : 0.0);
        s.bind(7, f.altitudeM).bind(8, f.horizontalErrorM).bind(9, f.speedMps);
        s.step();
        if (!s.done()) return writeFailed();
    }
    if (Status st = t.commit(); !st.ok()) return writeFailed();
    // The mirror's track grows only after the commit, in the order given.
    for (const gps::Fix& f : fixes) project_.track.push_back({floorId, f});
    return {};
}

// Linear search by floor id; the pointer points into outdoorAreas and is invalidated when that
// vector reallocates, for example on the push_back in setOutdoorArea.
const OutdoorArea* Project::outdoorArea(int64_t floorId) const {
    const auto it = std::find_if(outdoorAreas.begin(), outdoorAreas.end(),
                                 [&](const OutdoorArea& a) { return a.floorId == floorId; });
    return it == outdoorAreas.end() ? nullptr : &*it;
}

}  // namespace nimbrela::survey
