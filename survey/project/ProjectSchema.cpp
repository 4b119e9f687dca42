#include "survey/project/ProjectSchema.h"

#include <set>
#include <string>
#include <tuple>

namespace nimbrela::survey {

namespace {

// Version 1. A BSS is stored once per identity (its fields as heard), and a
// reading refers to it, so a point of a hundred BSSs is a hundred short rows.
// Point ids are never reused, so an undone deletion gets its own id back.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE floor (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  plan_kind INTEGER NOT NULL,
  plan_format TEXT NOT NULL,
  plan_bytes BLOB NOT NULL,
  plan_page INTEGER NOT NULL,
  metres_per_px REAL NOT NULL,
  width_m REAL NOT NULL,
  height_m REAL NOT NULL
);
CREATE TABLE bss (
  id INTEGER PRIMARY KEY,
  bssid TEXT NOT NULL,
  ssid TEXT NOT NULL,
  band TEXT NOT NULL,
  ch INTEGER NOT NULL,
  width_mhz INTEGER NOT NULL,
  security TEXT NOT NULL,
  phy TEXT NOT NULL,
  max_rate_mbps INTEGER NOT NULL
);
CREATE TABLE point (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  floor_id INTEGER NOT NULL REFERENCES floor(id),
  x_m REAL NOT NULL,
  y_m REAL NOT NULL,
  time_ms INTEGER NOT NULL,
  enabled INTEGER NOT NULL
);
CREATE TABLE reading (
  point_id INTEGER NOT NULL REFERENCES point(id),
  bss_id INTEGER NOT NULL REFERENCES bss(id),
  rssi_dbm INTEGER NOT NULL,
  noise_dbm INTEGER,
  sta_count INTEGER NOT NULL,
  ch_util INTEGER NOT NULL,
  PRIMARY KEY (point_id, bss_id)
) WITHOUT ROWID;
)sql";

// The adapter's busy share and noise of each channel at a point.
constexpr const char* kChannelUse = R"sql(
CREATE TABLE channel_use (
  point_id INTEGER NOT NULL REFERENCES point(id),
  freq_mhz INTEGER NOT NULL,
  busy_permille INTEGER,
  noise_dbm INTEGER,
  PRIMARY KEY (point_id, freq_mhz)
) WITHOUT ROWID;
)sql";

constexpr const char* kSteps[] = {kVersion1, kChannelUse};

}  // namespace

std::span<const char* const> schemaSteps() { return kSteps; }

namespace {

using SchemaObject = std::tuple<std::string, std::string, std::string, std::string>;

std::set<SchemaObject> schemaObjects(Database& db) {
    std::set<SchemaObject> out;
    Statement s = db.prepare("SELECT type, name, tbl_name, sql FROM sqlite_schema");
    while (s.valid() && s.step()) out.emplace(s.text(0), s.text(1), s.text(2), s.text(3));
    return out;
}

}  // namespace

std::string foreignObject(Database& db, int version, std::span<const char* const> steps) {
    std::string error;
    const auto reference = Database::open(":memory:", Database::Mode::Create, error);
    if (!reference) return "?";
    for (int v = 0; v < version && v < static_cast<int>(steps.size()); ++v) {
        if (!reference->exec(steps[static_cast<size_t>(v)]).ok()) return "?";
    }
    const std::set<SchemaObject> expected = schemaObjects(*reference);
    for (const SchemaObject& o : schemaObjects(db)) {
        if (!expected.contains(o)) return std::get<1>(o);
    }
    return {};
}

Status migrate(Database& db, int fromVersion, std::span<const char* const> steps) {
    const int target = static_cast<int>(steps.size());
    if (fromVersion >= target) return {};
    Transaction t(db);
    if (!t.begun()) return Status::failed(db.lastError());
    for (int v = fromVersion; v < target; ++v) {
        if (Status s = db.exec(steps[static_cast<size_t>(v)]); !s.ok()) return s;
    }
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(target);
    if (Status s = db.exec(setVersion.c_str()); !s.ok()) return s;
    return t.commit();
}

}  // namespace nimbrela::survey
