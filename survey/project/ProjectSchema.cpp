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

// Outdoor areas: how a floor's metres lie on the Earth, and the receiver's
// reports while recording there (wall clock of arrival and the receiver's time).
constexpr const char* kOutdoor = R"sql(
CREATE TABLE outdoor_area (
  floor_id INTEGER PRIMARY KEY REFERENCES floor(id),
  origin_lat REAL NOT NULL,
  origin_lon REAL NOT NULL,
  origin_x_m REAL NOT NULL,
  origin_y_m REAL NOT NULL,
  rotation_deg REAL NOT NULL
);
CREATE TABLE gps_fix (
  id INTEGER PRIMARY KEY,
  floor_id INTEGER NOT NULL REFERENCES floor(id),
  received_ms INTEGER NOT NULL,
  time_ms INTEGER NOT NULL,
  mode INTEGER NOT NULL,
  lat REAL NOT NULL,
  lon REAL NOT NULL,
  alt_m REAL,
  error_m REAL,
  speed_mps REAL
);
)sql";

// The planned design of each floor: its propagation model, its wall
// materials, its walls, and its planned APs with their radios. A floor has a
// design when it has a plan_model row.
constexpr const char* kPlanning = R"sql(
CREATE TABLE plan_model (
  floor_id INTEGER PRIMARY KEY REFERENCES floor(id),
  exponent REAL NOT NULL,
  floor_loss_24 REAL NOT NULL,
  floor_loss_5 REAL NOT NULL,
  floor_loss_6 REAL NOT NULL,
  client_height_m REAL NOT NULL,
  storey_m REAL NOT NULL
);
CREATE TABLE plan_material (
  floor_id INTEGER NOT NULL REFERENCES floor(id),
  idx INTEGER NOT NULL,
  name TEXT NOT NULL,
  loss_24 REAL NOT NULL,
  loss_5 REAL NOT NULL,
  loss_6 REAL NOT NULL,
  PRIMARY KEY (floor_id, idx)
) WITHOUT ROWID;
CREATE TABLE plan_wall (
  floor_id INTEGER NOT NULL REFERENCES floor(id),
  idx INTEGER NOT NULL,
  x1_m REAL NOT NULL,
  y1_m REAL NOT NULL,
  x2_m REAL NOT NULL,
  y2_m REAL NOT NULL,
  material INTEGER NOT NULL,
  PRIMARY KEY (floor_id, idx)
) WITHOUT ROWID;
CREATE TABLE plan_ap (
  floor_id INTEGER NOT NULL REFERENCES floor(id),
  idx INTEGER NOT NULL,
  name TEXT NOT NULL,
  x_m REAL NOT NULL,
  y_m REAL NOT NULL,
  height_m REAL NOT NULL,
  installed_bssid TEXT NOT NULL,
  PRIMARY KEY (floor_id, idx)
) WITHOUT ROWID;
CREATE TABLE plan_radio (
  floor_id INTEGER NOT NULL REFERENCES floor(id),
  ap_idx INTEGER NOT NULL,
  idx INTEGER NOT NULL,
  band TEXT NOT NULL,
  ch INTEGER NOT NULL,
  width_mhz INTEGER NOT NULL,
  tx_power_dbm REAL NOT NULL,
  antenna_gain_dbi REAL NOT NULL,
  PRIMARY KEY (floor_id, ap_idx, idx)
) WITHOUT ROWID;
)sql";

// Names of APs by BSSID pattern (common/ApNames.h), one row per pattern.
constexpr const char* kApNames = R"sql(
CREATE TABLE ap_name (
  pattern TEXT PRIMARY KEY,
  name TEXT NOT NULL
) WITHOUT ROWID;
)sql";

// The active survey: each test at a point (TCP down and up, UDP, latency)
// with its figures or the reason it failed, and the link that carried it;
// and the throughput and latency terms of the requirement profiles, which the
// user may change in the project.
constexpr const char* kThroughput = R"sql(
CREATE TABLE active_result (
  point_id INTEGER NOT NULL REFERENCES point(id),
  test TEXT NOT NULL,
  server TEXT NOT NULL,
  mbps REAL,
  jitter_ms REAL,
  loss_pct REAL,
  rtt_median_ms REAL,
  rtt_p95_ms REAL,
  rtt_method TEXT,
  rtt_probes INTEGER,
  failure TEXT,
  link_connected INTEGER NOT NULL,
  link_bssid TEXT,
  link_rssi_dbm INTEGER NOT NULL,
  link_rx_mbps REAL NOT NULL,
  link_tx_mbps REAL NOT NULL,
  PRIMARY KEY (point_id, test)
) WITHOUT ROWID;
CREATE TABLE requirement_term (
  profile TEXT NOT NULL,
  map TEXT NOT NULL,
  at_most INTEGER NOT NULL,
  limit_value REAL NOT NULL,
  PRIMARY KEY (profile, map)
) WITHOUT ROWID;
INSERT INTO requirement_term VALUES
  ('voice', 'jitter', 1, 30), ('voice', 'loss', 1, 1), ('voice', 'latency', 1, 150), ('data', 'tcp-down', 0, 20);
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

constexpr const char* kSteps[] = {kVersion1, kOutdoor, kPlanning, kApNames, kThroughput, kChannelUse};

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
