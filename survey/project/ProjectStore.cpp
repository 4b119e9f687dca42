/*
 * Keeps a survey project in memory (project_) as a copy of an SQLite file, and writes each change
 * to the file before it changes that copy. Opening a file takes several steps: a raw check of the
 * header, then a read-only check of the content (version, integrity, unknown objects), then a
 * connection in read-write or read-only mode, then configuration and migration, and finally a load
 * of every table inside one read transaction. load() builds a whole Project, refuses rows of the
 * wrong type or out of range, and records data_version so that catchUp() can reload when another
 * connection has committed. Each change first passes refuseChange(). recordPoint takes the write
 * lock and catches up before it picks ids for new BSSs.
 */
#include "survey/project/ProjectStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "survey/project/ChannelUseRows.h"
#include "survey/project/ProjectLimits.h"
#include "survey/project/ProjectSchema.h"
#include "base/UiText.h"
#include "survey/report/NumberText.h"

namespace nimbrela::survey {

namespace {

// These are the primary SQLite result codes, as Database::open() and lastCode() report them.
// failureText turns them into messages.
constexpr int kSqliteBusy = 5;       // SQLITE_BUSY
constexpr int kSqliteReadOnly = 8;   // SQLITE_READONLY
constexpr int kSqliteCorrupt = 11;   // SQLITE_CORRUPT
constexpr int kSqliteFull = 13;      // SQLITE_FULL
constexpr int kSqliteCantOpen = 14;  // SQLITE_CANTOPEN
constexpr int kSqliteNotADb = 26;    // SQLITE_NOTADB

std::string notAProject(const std::string& path) {
    return uiText("survey", "Nimbrela の調査プロジェクトではありません: ") + path;
}

std::string damaged(const std::string& path, const std::string& detail) {
    return uiText("survey", "プロジェクトファイルが壊れています: ") + path + " (" + detail + ")";
}

std::string readOnlyText(const std::string& path) {
    return uiText("survey", "プロジェクトは読み取り専用です: ") + path;
}

// Whether this program may change the file: the file and its folder (where
// SQLite keeps the -wal and -shm files) must both be writable.
bool writable(const std::string& path) {
    // absolute() gives a bare name like "p.nmb" the working directory as its parent. Without it,
    // parent_path() would be empty and access() on it would fail.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
    return !ec && access(path.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK) == 0;
}

// The real cause of a failure, in words for the user: `what` says what was
// being done ("cannot read", "cannot write") when the cause is none of the known ones.
std::string failureText(const std::string& path, int code, int systemError, const std::string& detail,
                        const char* what) {
    // Disk-full causes are tested first, then read-only, busy and damage. For example, SQLITE_FULL
    // or ENOSPC reports a full disk, and EACCES from the system reports read-only. A code none of
    // these match, with an errno none of them match, ends at the last line as `what` + path +
    // detail.
    if (code == kSqliteFull || systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG)
        return uiText("survey", "ディスクがいっぱいです: ") + path;
    if (code == kSqliteReadOnly || systemError == EROFS || systemError == EACCES || systemError == EPERM)
        return readOnlyText(path);
    if (code == kSqliteBusy) return uiText("survey", "プロジェクトは別のプログラムが使っています: ") + path;
    if (code == kSqliteCorrupt || code == kSqliteNotADb) return damaged(path, detail);
    return what + path + " (" + detail + ")";
}

// This overload takes the result code, system errno and message from the connection's last
// failure, so it belongs right after the call that failed.
std::string failureText(const std::string& path, const Database& db, const char* what) {
    return failureText(path, db.lastCode(), db.lastSystemError(), db.lastError(), what);
}

// The first look, before SQLite opens the file: SQLite would take an empty
// file for a new database, and an unknown one is never handed to it at all.
std::string checkHeader(const std::string& path) {
    // Not blocking on a FIFO; only a regular file is read on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing file gets its own message. Any other open() failure carries the system's strerror
    // text.
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT) return uiText("survey", "ファイルが見つかりません: ") + path;
        return uiText("survey", "ファイルを開けません: ") + path + " (" + std::strerror(e) + ")";
    }
    // st starts zeroed. If fstat fails, st_mode stays 0, S_ISREG is false, and the file is
    // reported as not regular.
    struct stat st {};
    unsigned char header[100];
    ssize_t got = -1;
    // got stays -1 unless a regular file was read. A file shorter than the 100-byte header, such
    // as an empty one that gives 0, fails the check below.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) got = pread(fd, header, sizeof header, 0);
    ::close(fd);
    if (!S_ISREG(st.st_mode)) return uiText("survey", "普通のファイルではありません: ") + path;
    // sizeof kMagic counts the terminating zero, so all 16 bytes that open an SQLite header are
    // compared.
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    if (got < static_cast<ssize_t>(sizeof header) || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return notAProject(path);
    // Bytes 68 to 71 of the SQLite header hold the application id, big-endian. The bytes are
    // joined as unsigned values and then cast to the signed type of kProjectApplicationId.
    const int32_t appId = static_cast<int32_t>((uint32_t{header[68]} << 24) | (uint32_t{header[69]} << 16) |
                                               (uint32_t{header[70]} << 8) | uint32_t{header[71]});
    if (appId != kProjectApplicationId) return notAProject(path);
    // An empty string means the header passed.
    return {};
}

// The checks that need SQLite, on a read-only connection that cannot change
// the file nor make files beside it. Gives the version of the file.
std::string checkContent(const std::string& path, int& version) {
    std::string error;
    int code = 0;
    auto db = Database::open(path, Database::Mode::ReadOnly, error, code);
    // open() hands back a result code but no system error, so 0 is passed.
    if (!db) return failureText(path, code, 0, error, uiText("survey", "ファイルを開けません: "));
    const auto v = db->queryInt("PRAGMA user_version");
    if (!v) return failureText(path, *db, uiText("survey", "プロジェクトを読めません: "));
    // A version above the number of steps this build knows is refused. For example, user_version 7
    // with 5 steps names both numbers in the message.
    if (*v > currentSchemaVersion()) {
        return withArgs(
            uiText("survey", "このプロジェクトは新しい版の Nimbrela で作られています (形式 %1、この版は %2 まで): %3"),
            {std::to_string(*v), std::to_string(currentSchemaVersion()), path});
    }
    // migrate only ever sets step counts, so a negative version is reported as damage.
    if (*v < 0) return damaged(path, "user_version " + std::to_string(*v));
    // quick_check gives the single row "ok" for a sound file. Otherwise only the text of its first
    // row is shown.
    Statement check = db->prepare("PRAGMA quick_check");
    if (!check.valid() || !check.step()) return failureText(path, *db, uiText("survey", "プロジェクトを読めません: "));
    if (const std::string verdict = check.text(0); verdict != "ok") return damaged(path, verdict);
    // The version is stored before the foreign-object check, because that check needs it to know
    // which layout the steps build.
    version = static_cast<int>(*v);
    if (const std::string foreign = foreignObject(*db, version, schemaSteps()); !foreign.empty()) {
        return withArgs(uiText("survey", "プロジェクトに Nimbrela のものでないオブジェクトがあります: %1 (%2)"),
                        {path, foreign});
    }
    return {};
}

// The floor's fields as parameters 1 to 8, in the order of the floor table.
void bindFloor(Statement& s, const Floor& floor) {
    // Parameter order must match the column lists in addFloor's INSERT and updateFloor's UPDATE.
    // updateFloor binds the id as parameter 9.
    s.bind(1, floor.name).bind(2, int64_t{static_cast<int64_t>(floor.planKind)}).bind(3, floor.planFormat);
    s.bindBlob(4, floor.planBytes).bind(5, int64_t{floor.planPage}).bind(6, floor.metresPerPixel);
    s.bind(7, floor.widthM).bind(8, floor.heightM);
}

// Every field of a BSS is joined with the 0x1F separator, so BSSs that differ in any field get
// different keys. The numeric tail for channel 36, 80 MHz, 866 Mbps is "36/80/866". bssByKey_ maps
// these keys to indices in project_.bsses.
std::string bssKey(const BssInfo& b) {
    std::string key = b.bssid.text() + '\x1F' + b.ssid + '\x1F' + std::string(bandText(b.band)) + '\x1F';
    for (const std::string* part : {&b.security, &b.phy}) {
        key += *part;
        key += '\x1F';
    }
    key += std::to_string(b.ch) + '/' + std::to_string(b.widthMhz) + '/' + std::to_string(b.maxRateMbps);
    return key;
}

}  // namespace

// The store takes ownership of the connection. readOnly_ is set afterwards by open().
ProjectStore::ProjectStore(std::unique_ptr<Database> db, std::string path)
    : db_(std::move(db)), path_(std::move(path)) {}

// No file reaches a writable connection before checkHeader and checkContent have both passed.
OpenResult ProjectStore::open(const std::string& path) {
    if (std::string e = checkHeader(path); !e.empty()) return {nullptr, e};
    int version = 0;
    std::string refused = checkContent(path, version);
    // The first look reads the file without locks when no program had it
    // open; one that opened it meanwhile may have been writing: look again,
    // with the locks of its WAL.
    std::error_code ec;
    // The second look runs only when a -wal file lies beside the project. Its result, and its
    // version, replace the first.
    if (!refused.empty() && std::filesystem::exists(path + "-wal", ec)) refused = checkContent(path, version);
    if (!refused.empty()) return {nullptr, refused};
    // A project on a read-only medium, or of another user, is still shown and
    // exported; a change to it says why it cannot be made.
    const bool readOnlyFile = !writable(path);
    // A file that cannot be written also cannot be migrated. So only a file already at the current
    // version opens read-only; an older one is refused with the reason.
    if (readOnlyFile && version != currentSchemaVersion())
        return {nullptr, readOnlyText(path) + " (" + uiText("survey", "古い形式のため書き換えが要ります") + ")"};
    std::string error;
    int code = 0;
    auto db = Database::open(path, readOnlyFile ? Database::Mode::ReadOnly : Database::Mode::ReadWrite, error, code);
    if (!db) return {nullptr, failureText(path, code, 0, error, uiText("survey", "ファイルに書き込めません: "))};
    std::unique_ptr<ProjectStore> store(new ProjectStore(std::move(db), path));
    store->readOnly_ = readOnlyFile;
    // Switching the journal mode and migrating both write, so they run only on a writable
    // connection. At the current version, migrate has no steps left to run.
    if (!readOnlyFile) {
        if (Status s = store->configure(); !s.ok()) return {nullptr, s.error};
        if (Status s = migrate(*store->db_, version, schemaSteps()); !s.ok()) {
            return {nullptr,
                    uiText("survey", "プロジェクトを新しい形式にできませんでした: ") + path + " (" + s.error + ")"};
        }
    }
    {
        // One snapshot for every table: another program may be recording meanwhile.
        Transaction snapshot(*store->db_, Transaction::Kind::Read);
        if (!snapshot.begun())
            return {nullptr, failureText(path, *store->db_, uiText("survey", "プロジェクトを読めません: "))};
        if (Status s = store->load(); !s.ok()) return {nullptr, s.error};
    }
    return {std::move(store), {}};
}

OpenResult ProjectStore::create(const std::string& path) {
    std::error_code ec;
    // An existing path is refused, and so is one whose existence cannot be checked (ec set).
    if (std::filesystem::exists(path, ec) || ec) return {nullptr, uiText("survey", "ファイルが既にあります: ") + path};
    std::string error;
    auto db = Database::open(path, Database::Mode::Create, error);
    if (!db) return {nullptr, uiText("survey", "ファイルを作れません: ") + path + " (" + error + ")"};
    // The application id goes in before the file turns to WAL, so that it is
    // in the main file's header from the first moment on.
    const std::string appId = "PRAGMA application_id = " + std::to_string(kProjectApplicationId);
    Status s = db->exec(appId.c_str());
    // Each step runs only if the one before it succeeded. Migrating from 0 builds the whole layout
    // and sets user_version.
    if (s.ok()) s = migrate(*db, 0, schemaSteps());
    std::unique_ptr<ProjectStore> store(new ProjectStore(std::move(db), path));
    if (s.ok()) s = store->configure();
    // The store, and with it the connection, is released before the half-built file is removed.
    if (!s.ok()) {
        store.reset();
        std::filesystem::remove(path, ec);
        return {nullptr, uiText("survey", "ファイルを作れません: ") + path + " (" + s.error + ")"};
    }
    return {std::move(store), {}};
}

OpenResult ProjectStore::openOrCreate(const std::string& path) {
    std::error_code ec;
    // When exists() fails it returns false, so create() runs. Its own exists() check then refuses
    // the path.
    return std::filesystem::exists(path, ec) ? open(path) : create(path);
}

Status ProjectStore::configure() {
    // FULL: a transaction is on the disk when COMMIT returns, so a pulled
    // battery loses at most the point being recorded.
    for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"}) {
        if (Status s = db_->exec(pragma); !s.ok())
            return Status::failed(failureText(path_, *db_, uiText("survey", "プロジェクトを開けません: ")));
    }
    return {};
}

// Everything is read into a local Project. project_ is replaced only at the end, so a failure
// anywhere leaves the copy in memory as it was.
Status ProjectStore::load() {
    Project p;
    const auto failed = [&]() {
        return Status::failed(failureText(path_, *db_, uiText("survey", "プロジェクトを読めません: ")));
    };
    // A value out of its bounds, by table, row and field.
    const auto outOfBounds = [&](const char* table, int64_t id, const std::string& field) {
        return Status::failed(withArgs(uiText("survey", "プロジェクトに範囲外の値があります: %1 (%2 %3 %4)"),
                                       {path_, table, std::to_string(id), field}));
    };

    Statement floors = db_->prepare(
        "SELECT id, name, plan_kind, plan_format, plan_bytes, plan_page, metres_per_px, width_m, height_m "
        "FROM floor ORDER BY id");
    if (!floors.valid()) return failed();
    while (floors.step()) {
        // A row whose stored types do not fit the expected pattern is reported against its id as
        // the field "type", before any value is read.
        if (!floors.columnsAre("ititbirrr"))
            return outOfBounds("floor", floors.integer(0), "type");
        Floor f;
        f.id = floors.integer(0);
        f.name = floors.text(1);
        const int64_t kind = floors.integer(2);
        // The kind is cast to PlanKind only once it lies between 0 and the value of
        // PlanKind::Image.
        if (kind < 0 || kind > static_cast<int64_t>(PlanKind::Image))
            return Status::failed(damaged(path_, "floor.plan_kind"));
        f.planKind = static_cast<PlanKind>(kind);
        f.planFormat = floors.text(3);
        const auto bytes = floors.blob(4);
        f.planBytes.assign(bytes.begin(), bytes.end());
        f.planPage = static_cast<int>(floors.integer(5));
        f.metresPerPixel = floors.real(6);
        f.widthM = floors.real(7);
        f.heightM = floors.real(8);
        if (const auto field = floorProblem(f)) return outOfBounds("floor", f.id, *field);
        p.floors.push_back(std::move(f));
    }
    // step() returns false both at the end of the rows and on an error. done() tells the two
    // apart.
    if (!floors.done()) return failed();

    // This maps each bss row id to its index in p.bsses, which is the number a Reading holds.
    std::unordered_map<int64_t, uint32_t> bssIndexById;
    Statement bsses =
        db_->prepare("SELECT id, bssid, ssid, band, ch, width_mhz, security, phy, max_rate_mbps FROM bss ORDER BY id");
    if (!bsses.valid()) return failed();
    while (bsses.step()) {
        if (!bsses.columnsAre("itttiitti")) return outOfBounds("bss", bsses.integer(0), "type");
        BssInfo b;
        const auto bssid = MacAddress::parse(bsses.text(1));
        if (!bssid) return Status::failed(damaged(path_, "bss.bssid"));
        b.bssid = *bssid;
        b.ssid = bsses.text(2);
        b.band = bandFromText(bsses.text(3));
        b.ch = static_cast<int32_t>(bsses.integer(4));
        b.widthMhz = static_cast<int32_t>(bsses.integer(5));
        b.security = bsses.text(6);
        b.phy = bsses.text(7);
        b.maxRateMbps = static_cast<int32_t>(bsses.integer(8));
        if (const auto field = bssProblem(b)) return outOfBounds("bss", bsses.integer(0), *field);
        bssIndexById[bsses.integer(0)] = static_cast<uint32_t>(p.bsses.size());
        p.bsses.push_back(std::move(b));
    }
    if (!bsses.done()) return failed();

    Statement points = db_->prepare("SELECT id, floor_id, x_m, y_m, time_ms, enabled FROM point ORDER BY id");
    if (!points.valid()) return failed();
    while (points.step()) {
        if (!points.columnsAre("iirrii")) return outOfBounds("point", points.integer(0), "type");
        SurveyPoint pt;
        pt.id = points.integer(0);
        pt.floorId = points.integer(1);
        pt.at = {points.real(2), points.real(3)};
        pt.time = SurveyTime(std::chrono::milliseconds(points.integer(4)));
        pt.enabled = points.integer(5) != 0;
        // Floors load first, so a point whose floor_id names no loaded floor can be refused here.
        const Floor* floor = p.floorById(pt.floorId);
        if (!floor) return outOfBounds("point", pt.id, "floor_id");
        if (!onFloor(*floor, pt.at)) return outOfBounds("point", pt.id, "x_m, y_m");
        p.points.push_back(std::move(pt));
    }
    if (!points.done()) return failed();

    // Both lists are ordered by point id, so one pass pairs them.
    Statement readings = db_->prepare(
        "SELECT point_id, bss_id, rssi_dbm, noise_dbm, sta_count, ch_util FROM reading ORDER BY point_id, bss_id");
    if (!readings.valid()) return failed();
    size_t at = 0;
    while (readings.step()) {
        const int64_t pointId = readings.integer(0);
        if (!readings.columnsAre("iiinii")) return outOfBounds("reading", pointId, "type");
        while (at < p.points.size() && p.points[at].id < pointId) ++at;
        const auto bss = bssIndexById.find(readings.integer(1));
        if (at == p.points.size() || p.points[at].id != pointId || bss == bssIndexById.end()) {
            return Status::failed(damaged(path_, "reading"));
        }
        Reading r;
        // r.bss is an index into p.bsses, not the row id.
        r.bss = bss->second;
        r.rssiDbm = static_cast<int32_t>(readings.integer(2));
        // noise_dbm may be NULL, so it is read as an optional value.
        r.noiseDbm = readings.optionalInt(3);
        r.staCount = static_cast<int32_t>(readings.integer(4));
        r.chUtil = static_cast<int32_t>(readings.integer(5));
        if (const auto field = readingProblem(r)) return outOfBounds("reading", pointId, *field);
        p.points[at].readings.push_back(r);
    }
    if (!readings.done()) return failed();
    // loadOutdoor and loadActive read their tables in the same snapshot and return their own
    // status.
    if (Status s = loadOutdoor(p); !s.ok()) return s;

    Statement names = db_->prepare("SELECT pattern, name FROM ap_name ORDER BY pattern");
    if (!names.valid()) return failed();
    std::vector<ApName> rules;
    while (names.step()) {
        // ap_name rows carry no id, so 0 stands in the message.
        if (!names.columnsAre("tt")) return outOfBounds("ap_name", 0, "type");
        const auto pattern = ApNamePattern::parse(names.text(0));
        if (!pattern) return Status::failed(damaged(path_, "ap_name.pattern"));
        rules.push_back({*pattern, names.text(1)});
    }
    if (!names.done()) return failed();
    p.apNames = ApNames(rules);
    if (Status s = loadActive(p); !s.ok()) return s;
    bool channelUseFailed = false;
    // readChannelUse reports a bad row through its return value and a failed read through
    // channelUseFailed.
    if (const auto fault = readChannelUse(*db_, p.points, channelUseFailed))
        return outOfBounds("channel_use", fault->pointId, fault->field);
    if (channelUseFailed) return failed();

    project_ = std::move(p);
    // data_version changes when another connection commits. catchUp compares against this value.
    dataVersion_ = db_->queryInt("PRAGMA data_version").value_or(0);
    bssByKey_.clear();
    // The key index is rebuilt from the new BSS list, so bssIndex finds every loaded BSS.
    for (uint32_t i = 0; i < project_.bsses.size(); ++i) bssByKey_[bssKey(project_.bsses[i])] = i;
    return {};
}

Status ProjectStore::writeFailed() const {
    return Status::failed(failureText(path_, *db_, uiText("survey", "プロジェクトに書き込めませんでした: ")));
}

// Read-only is checked first. A floor, when given, must also have every field in bounds.
Status ProjectStore::refuseChange(const Floor* floor) const {
    if (readOnly_) return Status::failed(readOnlyText(path_));
    if (floor) {
        if (const auto field = floorProblem(*floor))
            return Status::failed(withArgs(uiText("survey", "階の値が範囲外です: %1 (%2)"), {floor->name, *field}));
    }
    return {};
}

// The message shows the floor's width and height. A side that is 0 or less is shown as
// kMaxFloorSideM.
Status ProjectStore::refusePlace(const Floor& floor, PlanPoint at) const {
    if (onFloor(floor, at)) return {};
    return Status::failed(withArgs(uiText("survey", "点が階の外です: %1, %2 m (階「%3」は %4 × %5 m)"),
                                   {decimalText(at.xM, 2), decimalText(at.yM, 2), floor.name,
                                    decimalText(floor.widthM > 0 ? floor.widthM : kMaxFloorSideM, 2),
                                    decimalText(floor.heightM > 0 ? floor.heightM : kMaxFloorSideM, 2)}));
}

Status ProjectStore::catchUp() {
    const auto version = db_->queryInt("PRAGMA data_version");
    if (!version) return writeFailed();
    if (*version == dataVersion_) return {};
    return load();
}

Status ProjectStore::addFloor(Floor& floor) {
    if (Status s = refuseChange(&floor); !s.ok()) return s;
    // Names must be unique among the floors in memory.
    if (project_.floorNamed(floor.name))
        return Status::failed(uiText("survey", "同じ名前の階があります: ") + floor.name);
    Statement s = db_->prepare(
        "INSERT INTO floor (name, plan_kind, plan_format, plan_bytes, plan_page, metres_per_px, width_m, height_m) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    if (!s.valid()) return writeFailed();
    bindFloor(s, floor);
    s.step();
    if (!s.done()) return writeFailed();
    // The new row id is written back into the caller's floor before the copy is stored, so both
    // hold it.
    floor.id = db_->lastInsertId();
    project_.floors.push_back(floor);
    return {};
}

Status ProjectStore::updateFloor(const Floor& floor) {
    if (Status s = refuseChange(&floor); !s.ok()) return s;
    const auto it =
        std::find_if(project_.floors.begin(), project_.floors.end(), [&](const Floor& f) { return f.id == floor.id; });
    if (it == project_.floors.end()) return Status::failed(uiText("survey", "階がありません: ") + floor.name);
    // Another floor with the same name is refused; keeping the floor's own name is allowed.
    if (const Floor* same = project_.floorNamed(floor.name); same && same->id != floor.id) {
        return Status::failed(uiText("survey", "同じ名前の階があります: ") + floor.name);
    }
    Statement s = db_->prepare(
        "UPDATE floor SET name = ?, plan_kind = ?, plan_format = ?, plan_bytes = ?, plan_page = ?, "
        "metres_per_px = ?, width_m = ?, height_m = ? WHERE id = ?");
    if (!s.valid()) return writeFailed();
    bindFloor(s, floor);
    s.bind(9, floor.id);
    s.step();
    if (!s.done()) return writeFailed();
    *it = floor;
    return {};
}

// Gives the index a BSS will have. A known BSS is found by key. A new one is placed after the
// loaded list, in the order added. For example, with 10 known BSSs, a new BSS gets 10, the same
// BSS again gets 10 through the loop, and another new one gets 11.
uint32_t ProjectStore::bssIndex(const BssInfo& bss, std::vector<BssInfo>& added) const {
    const std::string key = bssKey(bss);
    if (const auto it = bssByKey_.find(key); it != bssByKey_.end()) return it->second;
    for (size_t i = 0; i < added.size(); ++i) {
        if (added[i] == bss) return static_cast<uint32_t>(project_.bsses.size() + i);
    }
    added.push_back(bss);
    return static_cast<uint32_t>(project_.bsses.size() + added.size() - 1);
}

// This must run inside the caller's transaction. All three statements are prepared before anything
// is written.
Status ProjectStore::insertPoint(SurveyPoint& point, const std::vector<BssInfo>& addedBsses) {
    Statement bss = db_->prepare(
        "INSERT INTO bss (id, bssid, ssid, band, ch, width_mhz, security, phy, max_rate_mbps) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement pt =
        db_->prepare("INSERT INTO point (id, floor_id, x_m, y_m, time_ms, enabled) VALUES (?, ?, ?, ?, ?, ?)");
    Statement reading = db_->prepare(
        "INSERT INTO reading (point_id, bss_id, rssi_dbm, noise_dbm, sta_count, ch_util) VALUES (?, ?, ?, ?, ?, ?)");
    if (!bss.valid() || !pt.valid() || !reading.valid()) return writeFailed();
    // A BSS's row id is its index in the mirror plus one.
    int64_t nextBssId = static_cast<int64_t>(project_.bsses.size()) + 1;
    // With 10 BSSs in memory and two added, the rows get ids 11 and 12, which match the indices 10
    // and 11 that bssIndex gave.
    for (const BssInfo& b : addedBsses) {
        bss.reset();
        bss.bind(1, nextBssId++)
            .bind(2, b.bssid.text())
            .bind(3, b.ssid)
            .bind(4, bandText(b.band))
            .bind(5, int64_t{b.ch});
        bss.bind(6, int64_t{b.widthMhz}).bind(7, b.security).bind(8, b.phy).bind(9, int64_t{b.maxRateMbps});
        bss.step();
        if (!bss.done()) return writeFailed();
    }
    // A positive id (as in restorePoint) is kept. NULL lets SQLite choose a new row id.
    if (point.id > 0) pt.bind(1, point.id);
    else pt.bindNull(1);
    pt.bind(2, point.floorId).bind(3, point.at.xM).bind(4, point.at.yM);
    pt.bind(5, int64_t{point.time.time_since_epoch().count()}).bind(6, int64_t{point.enabled ? 1 : 0});
    pt.step();
    if (!pt.done()) return writeFailed();
    point.id = db_->lastInsertId();
    for (const Reading& r : point.readings) {
        reading.reset();
        // bss_id is the reading's index plus one, the same rule used for BSS rows above.
        reading.bind(1, point.id).bind(2, int64_t{r.bss} + 1).bind(3, int64_t{r.rssiDbm}).bind(4, r.noiseDbm);
        reading.bind(5, int64_t{r.staCount}).bind(6, int64_t{r.chUtil});
        reading.step();
        if (!reading.done()) return writeFailed();
    }
    // The channel use and active results are stored under the same new point id.
    if (!writeChannelUse(*db_, point.id, point.channelUse)) return writeFailed();
    return insertActive(point.id, point.active);
}

// Values are checked before the write lock is taken, so a bad point never waits on another
// program.
Status ProjectStore::recordPoint(SurveyPoint& point, const std::vector<HeardBss>& heard) {
    if (Status s = refuseChange(nullptr); !s.ok()) return s;
    if (!project_.floorById(point.floorId)) return Status::failed(uiText("survey", "階がありません"));
    if (Status s = refusePlace(*project_.floorById(point.floorId), point.at); !s.ok()) return s;
    for (const HeardBss& h : heard) {
        const Reading r{0, h.rssiDbm, h.noiseDbm, h.staCount, h.chUtil};
        // The BSS's own fault, if it has one, is reported; otherwise the reading's. The index 0
        // only fills the Reading for this check.
        if (const auto field = bssProblem(h.bss) ? bssProblem(h.bss) : readingProblem(r))
            return Status::failed(withArgs(uiText("survey", "測った値が範囲外です: %1 (%2)"), {h.bss.bssid.text(), *field}));
    }
    for (const ChannelUse& u : point.channelUse) {
        if (const auto field = channelUseProblem(u))
            return Status::failed(withArgs(uiText("survey", "測った値が範囲外です: %1 (%2)"), {std::to_string(u.freqMhz), *field}));
    }

    // Another program may have recorded into the file since it was read: the
    // write lock is taken first, then the mirror catches up, so the new
    // BSSs get ids that are free in the file.
    Transaction t(*db_);
    if (!t.begun()) return writeFailed();
    // catchUp may have read the floors again, so the point's floor is looked up once more.
    if (Status s = catchUp(); !s.ok()) return s;
    if (!project_.floorById(point.floorId)) return Status::failed(uiText("survey", "階がありません"));
    std::vector<BssInfo> added;
    std::vector<Reading> readings;
    readings.reserve(heard.size());
    for (const HeardBss& h : heard) {
        const uint32_t index = bssIndex(h.bss, added);
        // The same BSS twice in one point keeps its first reading.
        if (std::any_of(readings.begin(), readings.end(), [&](const Reading& r) { return r.bss == index; })) continue;
        readings.push_back({index, h.rssiDbm, h.noiseDbm, h.staCount, h.chUtil});
    }
    // In the order they come back from the file.
    std::sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) { return a.bss < b.bss; });
    SurveyPoint stored = point;
    stored.readings = std::move(readings);
    // Id 0 makes insertPoint bind NULL, so the file picks the id.
    stored.id = 0;
    if (Status s = insertPoint(stored, added); !s.ok()) return s;
    if (Status s = t.commit(); !s.ok()) return writeFailed();

    // The copy in memory changes only after commit. project_.bsses has not changed since bssIndex
    // ran, so each added BSS lands at the index its readings already use.
    for (BssInfo& b : added) {
        bssByKey_[bssKey(b)] = static_cast<uint32_t>(project_.bsses.size());
        project_.bsses.push_back(std::move(b));
    }
    project_.points.push_back(stored);
    // The caller's point receives the new id and the merged, sorted readings.
    point = std::move(stored);
    return {};
}

SurveyPoint* ProjectStore::findPoint(int64_t pointId) {
    const auto it = std::find_if(project_.points.begin(), project_.points.end(),
                                 [&](const SurveyPoint& p) { return p.id == pointId; });
    return it == project_.points.end() ? nullptr : &*it;
}

Status ProjectStore::movePoint(int64_t pointId, PlanPoint at) {
    if (Status s = refuseChange(nullptr); !s.ok()) return s;
    SurveyPoint* p = findPoint(pointId);
    if (!p) return Status::failed(uiText("survey", "点がありません: ") + std::to_string(pointId));
    // A point whose floor is not in memory is moved without the place check.
    if (const Floor* floor = project_.floorById(p->floorId)) {
        if (Status s = refusePlace(*floor, at); !s.ok()) return s;
    }
    Statement s = db_->prepare("UPDATE point SET x_m = ?, y_m = ? WHERE id = ?");
    if (!s.valid()) return writeFailed();
    s.bind(1, at.xM).bind(2, at.yM).bind(3, pointId);
    s.step();
    if (!s.done()) return writeFailed();
    p->at = at;
    return {};
}

Status ProjectStore::setPointEnabled(int64_t pointId, bool enabled) {
    if (Status s = refuseChange(nullptr); !s.ok()) return s;
    SurveyPoint* p = findPoint(pointId);
    if (!p) return Status::failed(uiText("survey", "点がありません: ") + std::to_string(pointId));
    Statement s = db_->prepare("UPDATE point SET enabled = ? WHERE id = ?");
    if (!s.valid()) return writeFailed();
    s.bind(1, int64_t{enabled ? 1 : 0}).bind(2, pointId);
    s.step();
    if (!s.done()) return writeFailed();
    p->enabled = enabled;
    return {};
}

Status ProjectStore::deletePoint(int64_t pointId) {
    if (Status s = refuseChange(nullptr); !s.ok()) return s;
    if (!findPoint(pointId)) return Status::failed(uiText("survey", "点がありません: ") + std::to_string(pointId));
    Transaction t(*db_);
    if (!t.begun()) return writeFailed();
    // Each statement takes the point id as its one parameter, kDeleteChannelUse included. The
    // point row is deleted last, after the rows that name it.
    for (const char* sql : {kDeleteChannelUse, "DELETE FROM reading WHERE point_id = ?",
                            "DELETE FROM active_result WHERE point_id = ?", "DELETE FROM point WHERE id = ?"}) {
        Statement s = db_->prepare(sql);
        if (!s.valid()) return writeFailed();
        s.bind(1, pointId);
        s.step();
        if (!s.done()) return writeFailed();
    }
    if (Status s = t.commit(); !s.ok()) return writeFailed();
    std::erase_if(project_.points, [&](const SurveyPoint& p) { return p.id == pointId; });
    return {};
}

// This puts back a point with its own id, as deletePoint removed it. No BSS is added, so every
// reading must name an index already in memory.
Status ProjectStore::restorePoint(const SurveyPoint& point) {
    if (findPoint(point.id)) return Status::failed(uiText("survey", "点が既にあります: ") + std::to_string(point.id));
    if (Status s = refuseChange(nullptr); !s.ok()) return s;
    if (!project_.floorById(point.floorId)) return Status::failed(uiText("survey", "階がありません"));
    if (Status s = refusePlace(*project_.floorById(point.floorId), point.at); !s.ok()) return s;
    for (const Reading& r : point.readings) {
        if (r.bss >= project_.bsses.size()) return Status::failed(uiText("survey", "点の記録が合いません"));
    }
    Transaction t(*db_);
    if (!t.begun()) return writeFailed();
    SurveyPoint stored = point;
    if (Status s = insertPoint(stored, {}); !s.ok()) return s;
    if (Status s = t.commit(); !s.ok()) return writeFailed();
    // Back in recording order.
    const auto at = std::find_if(project_.points.begin(), project_.points.end(),
                                 [&](const SurveyPoint& p) { return p.id > point.id; });
    project_.points.insert(at, point);
    return {};
}

// Lookups are linear and return the first match, or null when there is none.
const Floor* Project::floorNamed(const std::string& name) const {
    const auto it = std::find_if(floors.begin(), floors.end(), [&](const Floor& f) { return f.name == name; });
    return it == floors.end() ? nullptr : &*it;
}

const Floor* Project::floorById(int64_t id) const {
    const auto it = std::find_if(floors.begin(), floors.end(), [&](const Floor& f) { return f.id == id; });
    return it == floors.end() ? nullptr : &*it;
}

const SurveyPoint* Project::pointById(int64_t id) const {
    const auto it = std::find_if(points.begin(), points.end(), [&](const SurveyPoint& p) { return p.id == id; });
    return it == points.end() ? nullptr : &*it;
}

// All rules are replaced in one transaction. The copy in memory changes only after the commit
// succeeds.
Status ProjectStore::setApNames(const ApNames& names) {
    if (Status s = refuseChange(nullptr); !s.ok()) return s;
    Transaction t(*db_);
    if (!t.begun()) return writeFailed();
    if (!db_->exec("DELETE FROM ap_name").ok()) return writeFailed();
    Statement insert = db_->prepare("INSERT INTO ap_name (pattern, name) VALUES (?, ?)");
    if (!insert.valid()) return writeFailed();
    for (const ApName& r : names.rules()) {
        insert.reset();
        insert.bind(1, r.pattern.text()).bind(2, r.name);
        insert.step();
        if (!insert.done()) return writeFailed();
    }
    if (Status s = t.commit(); !s.ok()) return writeFailed();
    project_.apNames = names;
    return {};
}

}  // namespace nimbrela::survey
