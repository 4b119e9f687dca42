/*
 * Reads and writes a floor's planned design across the five plan_ tables. loadDesign reads the
 * model row, then materials, walls, APs and radios in idx order inside one read transaction, and
 * it stops at the first value that does not fit. The order matters, because a wall names a
 * material by position and a radio names an AP by position. saveDesign deletes the floor's rows
 * and inserts the design again in one transaction. It writes each vector position as idx, so a
 * later load rebuilds the same order and the same cross-references.
 */
#include "survey/project/DesignStore.h"

#include <algorithm>
#include <cmath>

#include "base/UiText.h"

namespace nimbrela::survey {

namespace {

// These are all the tables that hold a floor's design; saveDesign clears the floor's rows in each
// before inserting, so rows for a removed wall or AP do not survive a save.
constexpr const char* kTables[] = {"plan_model", "plan_material", "plan_wall", "plan_ap", "plan_radio"};

// What a stored design may hold: places and heights within a kilometre,
// losses and powers within reason.
constexpr double kMaxPlaceM = 1000;
constexpr double kMaxDb = 200;

// NaN and infinities fail along with values outside the closed range, so within(NaN, 0, 10) is
// false while within(10, 0, 10) is true.
bool within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// Every load fault gives this one message with the file's path, so the caller learns that the
// design is damaged but not which row.
std::string damaged(const ProjectStore& store) {
    return uiText("planning", "計画のデータが壊れています: ") + store.path();
}

}  // namespace

DesignRead loadDesign(ProjectStore& store, int64_t floorId) {
    Database& db = store.database();
    DesignRead out;
    const auto fail = [&]() {
        out.design.reset();
        out.error = damaged(store);
        return out;
    };
    // A read transaction keeps all five queries on one state of the file; if it cannot begin, the
    // design counts as damaged.
    Transaction snapshot(db, Transaction::Kind::Read);
    if (!snapshot.begun()) return fail();
    FloorDesign design;
    {
        Statement s = db.prepare(
            "SELECT exponent, floor_loss_24, floor_loss_5, floor_loss_6, client_height_m, storey_m FROM plan_model "
            "WHERE floor_id = ?");
        if (!s.valid()) return fail();
        s.bind(1, floorId);
        // No model row means the floor has no design yet, and the result carries neither a design
        // nor an error; a step that stops for any other reason is a fault.
        if (!s.step()) return s.done() ? out : fail();
        if (!s.columnsAre("rrrrrr")) return fail();
        design.model.exponent = s.real(0);
        // Band b's floor loss comes from column 1 + b, so the band order follows floor_loss_24,
        // floor_loss_5, floor_loss_6, and client height sits after them in column 4.
        for (int b = 0; b < kBandCount; ++b) design.model.floorLossDb[b] = s.real(1 + b);
        design.model.clientHeightM = s.real(4);
        design.model.storeyM = s.real(5);
        if (!within(design.model.exponent, 0, 10) || !within(design.model.clientHeightM, 0, 100) ||
            !within(design.model.storeyM, 0, 100))
            return fail();
        for (const double loss : design.model.floorLossDb) {
            if (!within(loss, 0, kMaxDb)) return fail();
        }
    }
    design.materials.clear();
    {
        Statement s = db.prepare(
            "SELECT name, loss_24, loss_5, loss_6 FROM plan_material WHERE floor_id = ? ORDER BY idx");
        if (!s.valid()) return fail();
        s.bind(1, floorId);
        while (s.step()) {
            if (!s.columnsAre("trrr")) return fail();
            WallMaterial m{s.text(0), {s.real(1), s.real(2), s.real(3)}};
            for (const double loss : m.lossDb) {
                if (!within(loss, 0, kMaxDb)) return fail();
            }
            design.materials.push_back(std::move(m));
        }
        // A step returning false is either the end of the rows (done) or an error; only the end
        // lets the load go on.
        if (!s.done()) return fail();
    }
    {
        Statement s = db.prepare(
            "SELECT x1_m, y1_m, x2_m, y2_m, material FROM plan_wall WHERE floor_id = ? ORDER BY idx");
        if (!s.valid()) return fail();
        s.bind(1, floorId);
        while (s.step()) {
            if (!s.columnsAre("rrrri")) return fail();
            const PlanWall w{{s.real(0), s.real(1)}, {s.real(2), s.real(3)}, static_cast<uint32_t>(s.integer(4))};
            // The raw integer is checked as well as the cast, and the index must name a material
            // already read, which is why materials load before walls; a wall with material 3 on a
            // floor of three materials fails.
            if (s.integer(4) < 0 || w.material >= design.materials.size()) return fail();
            for (const double v : {w.a.xM, w.a.yM, w.b.xM, w.b.yM}) {
                if (!within(v, -kMaxPlaceM, kMaxPlaceM)) return fail();
            }
            design.walls.push_back(w);
        }
        if (!s.done()) return fail();
    }
    {
        Statement s = db.prepare(
            "SELECT name, x_m, y_m, height_m, installed_bssid FROM plan_ap WHERE floor_id = ? ORDER BY idx");
        if (!s.valid()) return fail();
        s.bind(1, floorId);
        while (s.step()) {
            if (!s.columnsAre("trrrt")) return fail();
            PlannedAp ap;
            ap.name = s.text(0);
            ap.at = {s.real(1), s.real(2)};
            ap.heightM = s.real(3);
            if (!within(ap.at.xM, -kMaxPlaceM, kMaxPlaceM) || !within(ap.at.yM, -kMaxPlaceM, kMaxPlaceM) ||
                !within(ap.heightM, 0, 100))
                return fail();
            const std::string bssid = s.text(4);
            // An empty BSSID means no installed AP; any other text must parse as a MAC address or
            // the load fails.
            if (!bssid.empty()) {
                ap.installed = MacAddress::parse(bssid);
                if (!ap.installed) return fail();
            }
            design.aps.push_back(std::move(ap));
        }
        if (!s.done()) return fail();
    }
    {
        Statement s = db.prepare(
            "SELECT ap_idx, band, ch, width_mhz, tx_power_dbm, antenna_gain_dbi FROM plan_radio WHERE floor_id = ? "
            "ORDER BY ap_idx, idx");
        if (!s.valid()) return fail();
        s.bind(1, floorId);
        while (s.step()) {
            if (!s.columnsAre("itiirr")) return fail();
            const int64_t ap = s.integer(0);
            // ap_idx must name an AP read above: 2 with three APs is fine, 3 is a fault; radios
            // are appended to that AP in idx order.
            if (ap < 0 || static_cast<size_t>(ap) >= design.aps.size()) return fail();
            PlannedRadio r;
            r.band = bandFromText(s.text(1));
            // An out-of-range channel or width is clamped, not refused: a stored channel 300
            // becomes 255, and a width of -20 becomes 0.
            r.ch = static_cast<int32_t>(std::clamp<int64_t>(s.integer(2), 0, 255));
            r.widthMhz = static_cast<int32_t>(std::clamp<int64_t>(s.integer(3), 0, 320));
            r.txPowerDbm = s.real(4);
            r.antennaGainDbi = s.real(5);
            // An unreadable band text is a fault, as is any power or gain out of range.
            if (r.band == Band::Unknown || !within(r.txPowerDbm, -kMaxDb, kMaxDb) ||
                !within(r.antennaGainDbi, -kMaxDb, kMaxDb))
                return fail();
            design.aps[static_cast<size_t>(ap)].radios.push_back(r);
        }
        if (!s.done()) return fail();
    }
    out.design = std::move(design);
    return out;
}

Status saveDesign(ProjectStore& store, int64_t floorId, const FloorDesign& design) {
    // A read-only store is refused before the database is touched. Commit is reached only after
    // every delete and insert reports done.
    if (store.readOnly()) return Status::failed(uiText("planning", "読み取り専用のため保存できません: ") + store.path());
    Database& db = store.database();
    const auto failed = [&]() {
        return Status::failed(uiText("planning", "計画を保存できません: ") + store.path() + " (" + db.lastError() + ")");
    };
    Transaction t(db);
    if (!t.begun()) return failed();
    for (const char* table : kTables) {
        const std::string sql = std::string("DELETE FROM ") + table + " WHERE floor_id = ?";
        Statement s = db.prepare(sql.c_str());
        if (!s.valid()) return failed();
        s.bind(1, floorId);
        s.step();
        if (!s.done()) return failed();
    }
    // Steps one insert, then resets the statement so it can be bound and run again for the next
    // row; every parameter is bound anew before each run.
    const auto run = [&](Statement& s) {
        s.step();
        const bool ok = s.done();
        s.reset();
        return ok;
    };
    Statement model = db.prepare(
        "INSERT INTO plan_model (floor_id, exponent, floor_loss_24, floor_loss_5, floor_loss_6, client_height_m, "
        "storey_m) VALUES (?, ?, ?, ?, ?, ?, ?)");
    Statement material = db.prepare(
        "INSERT INTO plan_material (floor_id, idx, name, loss_24, loss_5, loss_6) VALUES (?, ?, ?, ?, ?, ?)");
    Statement wall = db.prepare(
        "INSERT INTO plan_wall (floor_id, idx, x1_m, y1_m, x2_m, y2_m, material) VALUES (?, ?, ?, ?, ?, ?, ?)");
    Statement ap = db.prepare(
        "INSERT INTO plan_ap (floor_id, idx, name, x_m, y_m, height_m, installed_bssid) VALUES (?, ?, ?, ?, ?, ?, ?)");
    Statement radio = db.prepare(
        "INSERT INTO plan_radio (floor_id, ap_idx, idx, band, ch, width_mhz, tx_power_dbm, antenna_gain_dbi) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    if (!model.valid() || !material.valid() || !wall.valid() || !ap.valid() || !radio.valid()) return failed();
    model.bind(1, floorId).bind(2, design.model.exponent);
    for (int b = 0; b < kBandCount; ++b) model.bind(3 + b, design.model.floorLossDb[b]);
    model.bind(6, design.model.clientHeightM).bind(7, design.model.storeyM);
    if (!run(model)) return failed();
    for (size_t i = 0; i < design.materials.size(); ++i) {
        const WallMaterial& m = design.materials[i];
        // idx is the vector position, so loading ORDER BY idx restores the order that wall
        // material indexes and radio ap_idx values refer to.
        material.bind(1, floorId).bind(2, static_cast<int64_t>(i)).bind(3, std::string_view(m.name));
        for (int b = 0; b < kBandCount; ++b) material.bind(4 + b, m.lossDb[b]);
        if (!run(material)) return failed();
    }
    for (size_t i = 0; i < design.walls.size(); ++i) {
        const PlanWall& w = design.walls[i];
        wall.bind(1, floorId).bind(2, static_cast<int64_t>(i)).bind(3, w.a.xM).bind(4, w.a.yM).bind(5, w.b.xM);
        wall.bind(6, w.b.yM).bind(7, static_cast<int64_t>(w.material));
        if (!run(wall)) return failed();
    }
    for (size_t i = 0; i < design.aps.size(); ++i) {
        const PlannedAp& a = design.aps[i];
        // When there is no installed AP, an empty text is stored, and loadDesign reads it back as
        // none.
        const std::string bssid = a.installed ? a.installed->text() : std::string();
        ap.bind(1, floorId).bind(2, static_cast<int64_t>(i)).bind(3, std::string_view(a.name)).bind(4, a.at.xM);
        ap.bind(5, a.at.yM).bind(6, a.heightM).bind(7, std::string_view(bssid));
        if (!run(ap)) return failed();
        for (size_t r = 0; r < a.radios.size(); ++r) {
            const PlannedRadio& x = a.radios[r];
            radio.bind(1, floorId).bind(2, static_cast<int64_t>(i)).bind(3, static_cast<int64_t>(r));
            radio.bind(4, bandText(x.band)).bind(5, static_cast<int64_t>(x.ch)).bind(6, static_cast<int64_t>(x.widthMhz));
            radio.bind(7, x.txPowerDbm).bind(8, x.antennaGainDbi);
            if (!run(radio)) return failed();
        }
    }
    if (Status s = t.commit(); !s.ok()) return failed();
    return {};
}

}  // namespace nimbrela::survey
