// A valid survey project with its values changed by the input: each
// mutation sets one field of one row (to a whole number, a real, a text, a
// blob or NULL), the file's version, or adds an object of its own. Opening
// it either refuses it with a message or gives a project whose maps, CSV
// export and point changes all work within their bounds.

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzFolder.h"
#include "survey/maps/SurveyMap.h"
#include "survey/project/ProjectStore.h"
#include "survey/report/SurveyCsv.h"

using namespace nimbrela;
using namespace nimbrela::survey;

namespace {

// Made once in LLVMFuzzerInitialize and reused by every input; each input works on its own case
// file inside it.
std::string g_folder;
// Written back over the case file before each input, so mutations never pile up from one input to
// the next.
std::string g_valid;  // the bytes of the valid project

// One mutable cell: the table and the column that an UPDATE in mutate sets.
struct Field {
    const char* table;
    const char* column;
};

// The columns mutate may set; a pick from here is 8 of the 10 outcomes of its first choice, the
// other two being the version and kObjects.
const Field kFields[] = {
    {"floor", "name"},          {"floor", "plan_kind"},   {"floor", "plan_format"}, {"floor", "plan_bytes"},
    {"floor", "plan_page"},     {"floor", "metres_per_px"}, {"floor", "width_m"},   {"floor", "height_m"},
    {"floor", "id"},            {"bss", "id"},            {"bss", "bssid"},         {"bss", "ssid"},
    {"bss", "band"},            {"bss", "ch"},            {"bss", "width_mhz"},     {"bss", "security"},
    {"bss", "phy"},             {"bss", "max_rate_mbps"}, {"point", "id"},          {"point", "floor_id"},
    {"point", "x_m"},           {"point", "y_m"},         {"point", "time_ms"},     {"point", "enabled"},
    {"reading", "point_id"},    {"reading", "bss_id"},    {"reading", "rssi_dbm"},  {"reading", "noise_dbm"},
    {"reading", "sta_count"},   {"reading", "ch_util"},
};

// Schema changes run as they stand; a statement that fails, such as dropping a table that is
// already gone, leaves the file unchanged.
const char* const kObjects[] = {
    "CREATE TRIGGER t AFTER INSERT ON point BEGIN DELETE FROM reading; END",
    "CREATE VIEW v AS SELECT * FROM point",
    "CREATE TABLE extra(x)",
    "CREATE INDEX i ON point(x_m)",
    "DROP TABLE reading",
};

// A BSS heard at rssi, with n from 0 to 3 naming 02:00:00:00:00:00 to :03; odd n is 5 GHz channel
// 36, even n is 2.4 GHz channel 6, and n divisible by 3 has no noise value.
HeardBss heard(int n, int rssi) {
    HeardBss h;
    h.bss.bssid = *MacAddress::parse("02:00:00:00:00:0" + std::to_string(n));
    h.bss.ssid = "Office";
    h.bss.band = n % 2 ? Band::Ghz5 : Band::Ghz2_4;
    h.bss.ch = n % 2 ? 36 : 6;
    h.bss.widthMhz = 20;
    h.bss.security = "WPA2-PSK(AES)";
    h.bss.phy = "11ax";
    h.bss.maxRateMbps = 287;
    h.rssiDbm = rssi;
    h.noiseDbm = n % 3 ? std::optional<int32_t>(-92) : std::nullopt;
    return h;
}

// One 40 × 25 m demo floor with six points along a diagonal, (3, 2) to (33, 17), each with two
// readings: point 0 hears BSS 0 at −40 and BSS 1 at −60 dBm, and point 5 hears BSS 1 at −75 and
// BSS 2 at −65. Any failure aborts, since every input starts from this file.
void makeValidProject(const std::string& path) {
    auto created = ProjectStore::create(path);
    if (!created.store) std::abort();
    Floor f;
    f.name = "1F";
    f.planKind = PlanKind::Demo;
    f.widthM = 40;
    f.heightM = 25;
    if (!created.store->addFloor(f).ok()) std::abort();
    for (int i = 0; i < 6; ++i) {
        SurveyPoint p;
        p.floorId = f.id;
        p.at = {3.0 + 6 * i, 2.0 + 3 * i};
        if (!created.store->recordPoint(p, {heard(i % 4, -40 - 7 * i), heard((i + 1) % 4, -60 - i)}).ok())
            std::abort();
    }
}

void mutate(const std::string& path, FuzzedDataProvider& in) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    // Between one and six changes per input, stopping early when the input runs out.
    const int mutations = in.ConsumeIntegralInRange(1, 6);
    for (int m = 0; m < mutations && in.remaining_bytes() > 0; ++m) {
        const int what = in.ConsumeIntegralInRange(0, 9);
        if (what == 8) {
            const std::string sql = "PRAGMA user_version = " + std::to_string(in.ConsumeIntegral<int32_t>());
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            continue;
        }
        if (what == 9) {
            sqlite3_exec(db, in.PickValueInArray(kObjects), nullptr, nullptr, nullptr);
            continue;
        }
        const Field& field = in.PickValueInArray(kFields);
        // The second parameter, bound to 0..12, picks one of the first 13 rows; past the last row
        // the subquery is NULL and the UPDATE changes nothing.
        const std::string sql = std::string("UPDATE ") + field.table + " SET " + field.column +
                                " = ? WHERE rowid = (SELECT rowid FROM " + field.table + " LIMIT 1 OFFSET ?)";
        sqlite3_stmt* stmt = nullptr;
        if (std::string(field.table) == "reading") {
            // A table without rowid: its rows by their key.
            const std::string keyed = std::string("UPDATE reading SET ") + field.column +
                                      " = ? WHERE (point_id, bss_id) = (SELECT point_id, bss_id FROM reading "
                                      "LIMIT 1 OFFSET ?)";
            sqlite3_prepare_v2(db, keyed.c_str(), -1, &stmt, nullptr);
        } else {
            sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        }
        // A column missing from the table, or a table dropped by an earlier change, fails to
        // prepare, and that change is skipped.
        if (!stmt) continue;
        switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0: sqlite3_bind_int64(stmt, 1, in.ConsumeIntegral<int64_t>()); break;
        case 1: sqlite3_bind_double(stmt, 1, in.ConsumeFloatingPoint<double>()); break;
        case 2: {
            const std::string text = in.ConsumeRandomLengthString(64);
            // SQLITE_TRANSIENT makes SQLite copy the value, so the local string may end with its
            // block before sqlite3_step.
            sqlite3_bind_text(stmt, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = in.ConsumeRandomLengthString(256);
            sqlite3_bind_blob(stmt, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default: sqlite3_bind_null(stmt, 1); break;
        }
        sqlite3_bind_int(stmt, 2, in.ConsumeIntegralInRange(0, 12));
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_folder = fuzz::makeFuzzFolder();
    const std::string valid = g_folder + "/valid.nimsurvey";
    makeValidProject(valid);
    std::ifstream in(valid, std::ios::binary);
    g_valid.assign(std::istreambuf_iterator<char>(in), {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = g_folder + "/case.nimsurvey";
    std::error_code ec;
    // The WAL and shared-memory files of the last input are removed too, so SQLite does not replay
    // them onto the fresh copy.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
    std::ofstream(path, std::ios::binary) << g_valid;
    FuzzedDataProvider in(data, size);
    mutate(path, in);

    OpenResult opened = ProjectStore::open(path);
    if (!opened.store) {
        // A refused project must say why.
        if (opened.error.empty()) std::abort();
        return 0;
    }
    const Project project = opened.store->project();
    for (const Floor& floor : project.floors) {
        for (const MapKind kind : {MapKind::Signal, MapKind::Snr, MapKind::Overlap}) {
            MapRequest request;
            request.floorId = floor.id;
            request.options.kind = kind;
            request.cellM = 0.5;
            const SurveyMap map = buildMap(project, request);
            // The grid may exceed kMaxGridCells only by 2·kMaxGridSide + 1, which is what one more
            // cell on each side adds when both sides are within kMaxGridSide: (a + 1)(b + 1) − ab
            // = a + b + 1.
            if (map.grid.spec.cellCount() > kMaxGridCells + 2 * static_cast<size_t>(kMaxGridSide) + 1) std::abort();
        }
        (void)readingsCsv(project, floor.id);
        SurveyPoint p;
        p.floorId = floor.id;
        p.at = {0, 0};
        (void)opened.store->recordPoint(p, {heard(1, -50)});
    }
    return 0;
}
