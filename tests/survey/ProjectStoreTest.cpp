// The survey project file: what is written comes back, every change survives
// a reopening and a killed writer, and files that are not projects are
// refused without being touched.

#include <cstdio>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <signal.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cmath>
#include <limits>

#include "survey/project/ProjectLimits.h"
#include "survey/project/ProjectSchema.h"
#include "survey/project/ProjectStore.h"

namespace nimbrela::survey {
namespace {

namespace fs = std::filesystem;

// Every call describes the same BSS apart from the BSSID and the signal values, so two calls with
// one address name one BSS that the store should keep only once. The address is dereferenced
// unchecked, so callers pass only well-formed addresses. Noise is left empty unless given.
HeardBss heard(const std::string& bssid, int32_t rssi, std::optional<int32_t> noise = std::nullopt) {
    HeardBss h;
    h.bss = {*MacAddress::parse(bssid), "Office", Band::Ghz5, 36, 80, "WPA2-PSK(AES)", "11ax", 1201};
    h.rssiDbm = rssi;
    h.noiseDbm = noise;
    h.staCount = 3;
    h.chUtil = 12;
    return h;
}

// The time is fixed so that points built apart compare equal field by field. Callers that need
// distinct times shift it, as makeProject does by 30 s.
SurveyPoint pointAt(int64_t floorId, double x, double y) {
    SurveyPoint p;
    p.floorId = floorId;
    p.at = {x, y};
    p.time = SurveyTime(std::chrono::milliseconds(1'760'000'000'000));
    return p;
}

// Reads the file byte for byte so a test can compare it before and after an open. A missing file
// gives an empty string, because the stream fails and the iterator yields nothing.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs one SQL text on a file with SQLite directly, as another program would.
void rawSql(const fs::path& path, const char* sql) {
    // sqlite3_open uses the default flags, which create the file if it is missing. That is how
    // OtherSqliteFile and the first-version project get made from nothing.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // The SQLite message goes into the failure output. sqlite3_free ignores a null error, so the
    // success path needs no check.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Opens read-only, so querying a file never creates it. Returns the text of the first column of
// the first row, or an empty string when the statement cannot be prepared or yields no row.
std::string rawText(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    // Runs on both paths; finalising a null statement does nothing in SQLite.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

class ProjectStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the process id and the test name, so tests and concurrent runs
        // never share a project. Anything left from an earlier run is removed first.
        dir_ = fs::temp_directory_path() / ("nimbrela_project_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "office.nimsurvey";
    }
    // Removing the whole folder also removes any -wal or -shm file SQLite left beside the project.
    void TearDown() override { fs::remove_all(dir_); }

    // A project with one floor and two points; the store is closed again.
    Project makeProject() {
        // Creating the store makes a fresh file, so each test that calls this must start from an
        // empty folder, as SetUp ensures.
        auto created = ProjectStore::create(path_);
        EXPECT_TRUE(created.store) << created.error;
        ProjectStore& store = *created.store;
        Floor floor;
        floor.name = "3F";
        floor.planKind = PlanKind::Image;
        floor.planFormat = "png";
        // These are arbitrary bytes that only have to round-trip; nothing here treats them as an
        // image.
        floor.planBytes = {0x89, 'P', 'N', 'G', 0, 1, 2};
        floor.metresPerPixel = 0.05;
        floor.widthM = 40;
        floor.heightM = 25;
        // addFloor fills floor.id, and the points below refer to that id.
        EXPECT_TRUE(store.addFloor(floor).ok());
        SurveyPoint a = pointAt(floor.id, 1.5, 2.25);
        // The first point hears two BSSes: one with noise and one without. The second point hears
        // the ...:02 BSS again, so the store should end with two BSSes, not three.
        EXPECT_TRUE(store.recordPoint(a, {heard("02:00:00:00:00:01", -48, -92), heard("02:00:00:00:00:02", -71)}).ok());
        SurveyPoint b = pointAt(floor.id, 10, 4);
        // The 30 s shift keeps the two points apart in time as well as in place.
        b.time += std::chrono::seconds(30);
        EXPECT_TRUE(store.recordPoint(b, {heard("02:00:00:00:00:02", -60)}).ok());
        // Returns a copy because the store, and with it the open file, is destroyed when this
        // function returns.
        return store.project();
    }

    OpenResult reopen() { return ProjectStore::open(path_); }

    // A new project with one floor "1F" of no size and no points; the floor's id (0 on failure).
    int64_t makeEmptyFloor() {
        // Callers treat 0 as failure, so a failing create or addFloor is reported through the id
        // rather than an assertion.
        auto created = ProjectStore::create(path_);
        if (!created.store) return 0;
        Floor f;
        f.name = "1F";
        return created.store->addFloor(f).ok() ? f.id : 0;
    }

    // The per-test folder that holds the project; TearDown deletes it.
    fs::path dir_;
    // The project file inside that folder.
    fs::path path_;
};

TEST_F(ProjectStoreTest, EverythingWrittenComesBackAfterReopening) {
    const Project written = makeProject();
    ASSERT_EQ(written.points.size(), 2u);
    // The BSS heard at both points is stored once.
    EXPECT_EQ(written.bsses.size(), 2u);
    // The second point's only reading and the first point's last reading both come from ...:02, so
    // they must share one BSS entry.
    EXPECT_EQ(written.points[1].readings.front().bss, written.points[0].readings.back().bss);
    // Only the first reading was given a noise value, and it must survive the write.
    EXPECT_EQ(written.points[0].readings.front().noiseDbm, -92);

    const OpenResult opened = reopen();
    ASSERT_TRUE(opened.store) << opened.error;
    const Project& read = opened.store->project();
    // Whole-struct equality for floors, BSSes and points shows that every field survives the
    // reopening.
    EXPECT_EQ(read.floors, written.floors);
    EXPECT_EQ(read.bsses, written.bsses);
    EXPECT_EQ(read.points, written.points);
}

TEST_F(ProjectStoreTest, PointChangesAndUndoneDeletionsPersist) {
    makeProject();
    {
        OpenResult opened = reopen();
        ProjectStore& store = *opened.store;
        // The point is copied by value so that it can be handed back to restorePoint after it has
        // been deleted.
        const SurveyPoint first = store.project().points[0];
        const int64_t second = store.project().points[1].id;
        ASSERT_TRUE(store.movePoint(second, {12.5, 3}).ok());
        ASSERT_TRUE(store.setPointEnabled(second, false).ok());
        ASSERT_TRUE(store.deletePoint(first.id).ok());
        // A new point never takes the id of a deleted one, so the deletion can still be undone.
        SurveyPoint c = pointAt(first.floorId, 20, 20);
        // The new point is recorded after the deletion, which is the case where a reused id would
        // collide with an undo.
        ASSERT_TRUE(store.recordPoint(c, {heard("02:00:00:00:00:03", -80)}).ok());
        // The comparison is with `second`, the highest id before the deletion. Merely differing
        // from `first` would not prove the id is new.
        EXPECT_GT(c.id, second);
        // The first restore puts the point back under its old id. A second restore of the same
        // point must fail, because that id is now taken again.
        ASSERT_TRUE(store.restorePoint(first).ok());
        EXPECT_FALSE(store.restorePoint(first).ok());
        // The restored point comes back first, ahead of the points recorded after it, with every
        // field as it was.
        EXPECT_EQ(store.project().points.front(), first);
    }
    const OpenResult opened = reopen();
    ASSERT_TRUE(opened.store) << opened.error;
    const auto& points = opened.store->project().points;
    // There are three points: the restored one, the moved and disabled one, and `c`.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].readings.size(), 2u);
    EXPECT_EQ(points[1].at, (PlanPoint{12.5, 3}));
    EXPECT_FALSE(points[1].enabled);
    // The BSSes are ...:01, ...:02 and ...:03. The deletion and restore did not duplicate any of
    // them.
    EXPECT_EQ(opened.store->project().bsses.size(), 3u);
}

TEST_F(ProjectStoreTest, FloorNamesAreUnique) {
    makeProject();
    OpenResult opened = reopen();
    Floor again;
    again.name = "3F";
    // A floor named like an existing one is refused when added.
    EXPECT_FALSE(opened.store->addFloor(again).ok());
    Floor other;
    other.name = "4F";
    ASSERT_TRUE(opened.store->addFloor(other).ok());
    other.name = "3F";
    // Renaming into a name that is already taken is refused as well.
    EXPECT_FALSE(opened.store->updateFloor(other).ok());
    // A non-ASCII name is accepted and stored together with the new scale.
    other.name = "屋上";
    other.metresPerPixel = 0.1;
    ASSERT_TRUE(opened.store->updateFloor(other).ok());
    // Dropping the store closes the file, so the reopening reads what was committed rather than
    // shared memory.
    opened.store.reset();
    // The floor added last is listed last, with its rename and its new scale.
    EXPECT_EQ(reopen().store->project().floors.back(), other);
}

TEST_F(ProjectStoreTest, CreateRefusesAnExistingFile) {
    // Any existing file counts, even one that is not a project.
    std::ofstream(path_) << "notes";
    const OpenResult r = ProjectStore::create(path_);
    EXPECT_FALSE(r.store);
    EXPECT_NE(r.error.find("既にあります"), std::string::npos);
    // The refusal must leave the file's bytes untouched.
    EXPECT_EQ(readAll(path_), "notes");
}

// A project with one 40 × 25 m floor, one point and one reading, then `sql`
// run on it as another program would.
void projectThen(const fs::path& p, const char* sql) {
    {
        // The inner block closes the store before the raw SQL runs. An ASSERT failure here returns
        // from projectThen only, and the test then sees whatever file was left.
        auto s = ProjectStore::create(p);
        ASSERT_TRUE(s.store);
        Floor f;
        f.name = "1F";
        f.widthM = 40;
        f.heightM = 25;
        ASSERT_TRUE(s.store->addFloor(f).ok());
        SurveyPoint pt = pointAt(f.id, 3, 4);
        ASSERT_TRUE(s.store->recordPoint(pt, {heard("02:00:00:00:00:01", -50, -90)}).ok());
    }
    // The change is made by a separate SQLite connection, out of reach of the store's checks.
    rawSql(p, sql);
}

// How a bad file is made, and the words its refusal must contain.
struct BadFile {
    // Used as the suffix of the generated test name.
    const char* name;
    // Builds the bad file at the given path; a plain function pointer, so the table can hold
    // captureless lambdas.
    void (*make)(const fs::path& path);
    // A fragment the open error must contain.
    const char* says;
};

// Each row makes one kind of unusable file; the parameterised test below checks that opening it is
// refused and changes nothing.
const BadFile kBadFiles[] = {
    {"Missing", [](const fs::path&) {}, "見つかりません"},
    {"Empty", [](const fs::path& p) { std::ofstream(p, std::ios::binary); }, "ではありません"},
    {"Text", [](const fs::path& p) { std::ofstream(p) << std::string(300, 'x'); }, "ではありません"},
    {"OtherSqliteFile", [](const fs::path& p) { rawSql(p, "CREATE TABLE t(x); INSERT INTO t VALUES (1);"); },
     "ではありません"},
    {"NewerVersion",
     [](const fs::path& p) {
         // An ASSERT inside a lambda returns only from the lambda, so a failed create leaves no
         // file and the test then fails on the message instead.
         ASSERT_TRUE(ProjectStore::create(p).store);
         // A schema version higher than this program's must be refused rather than read.
         rawSql(p, "PRAGMA user_version = 99");
     },
     "新しい版"},
    {"DamagedPages",
     [](const fs::path& p) {
         {
             // 40 points of 30 readings each make the file large enough that its middle holds data
             // pages.
             auto s = ProjectStore::create(p);
             Floor f;
             f.name = "1F";
             ASSERT_TRUE(s.store->addFloor(f).ok());
             for (int i = 0; i < 40; ++i) {
                 SurveyPoint pt = pointAt(f.id, i, i);
                 std::vector<HeardBss> h;
                 // For b = 0 the address is ...:01:10 and for b = 29 it is ...:01:39. Both are
                 // valid two-digit octets, so each point hears 30 distinct BSSes.
                 for (int b = 0; b < 30; ++b) h.push_back(heard("02:00:00:00:01:" + std::to_string(10 + b), -50 - b));
                 ASSERT_TRUE(s.store->recordPoint(pt, h).ok());
             }
         }
         // Overwrite the middle of the file (after the last connection moved
         // everything out of the WAL into it).
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // The overwrite starts halfway through the file, away from the header.
         f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
         // 8 KiB of one repeated byte wipe out whatever pages lie there.
         const std::string junk(8192, '\x5A');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     },
     "壊れています"},
    {"NegativeVersion", [](const fs::path& p) { projectThen(p, "PRAGMA user_version = -100"); }, "壊れています"},
    {"VersionMinusOne", [](const fs::path& p) { projectThen(p, "PRAGMA user_version = -1"); }, "壊れています"},
    {"Trigger",
     [](const fs::path& p) {
         // The trigger would empty the reading table on every insert into point.
         projectThen(p, "CREATE TRIGGER wipe AFTER INSERT ON point BEGIN DELETE FROM reading; END");
     },
     "ものでない"},
    {"View", [](const fs::path& p) { projectThen(p, "CREATE VIEW v AS SELECT * FROM point"); }, "ものでない"},
    {"ExtraTable", [](const fs::path& p) { projectThen(p, "CREATE TABLE notes(t TEXT)"); }, "ものでない"},
    {"ExtraIndex", [](const fs::path& p) { projectThen(p, "CREATE INDEX px ON point(x_m)"); }, "ものでない"},
    {"InfiniteX", [](const fs::path& p) { projectThen(p, "UPDATE point SET x_m = 9e999"); }, "範囲外"},
    {"MinusInfiniteY", [](const fs::path& p) { projectThen(p, "UPDATE point SET y_m = -9e999"); }, "範囲外"},
    {"PointOffTheFloor", [](const fs::path& p) { projectThen(p, "UPDATE point SET x_m = 20000"); }, "範囲外"},
    {"NegativeY", [](const fs::path& p) { projectThen(p, "UPDATE point SET y_m = -1"); }, "範囲外"},
    {"PointOfNoFloor", [](const fs::path& p) { projectThen(p, "UPDATE point SET floor_id = 99"); }, "範囲外"},
    {"HugeFloor", [](const fs::path& p) { projectThen(p, "UPDATE floor SET width_m = 1e5"); }, "範囲外"},
    {"FloorOfAGigametre", [](const fs::path& p) { projectThen(p, "UPDATE floor SET height_m = 1e9"); }, "範囲外"},
    {"NegativeScale", [](const fs::path& p) { projectThen(p, "UPDATE floor SET metres_per_px = -0.05"); }, "範囲外"},
    {"UnknownPlanFormat",
     [](const fs::path& p) { projectThen(p, "UPDATE floor SET plan_kind = 2, plan_format = 'exe'"); },
     "範囲外"},
    {"HugeRssi", [](const fs::path& p) { projectThen(p, "UPDATE reading SET rssi_dbm = 2147483647"); }, "範囲外"},
    {"HugeNoise", [](const fs::path& p) { projectThen(p, "UPDATE reading SET noise_dbm = -2147483648"); }, "範囲外"},
    {"HugeChannel", [](const fs::path& p) { projectThen(p, "UPDATE bss SET ch = 1000000000"); }, "範囲外"},
    {"NegativeWidth", [](const fs::path& p) { projectThen(p, "UPDATE bss SET width_mhz = -20"); }, "範囲外"},
    {"ReadingOfAnUnknownBss", [](const fs::path& p) { projectThen(p, "UPDATE reading SET bss_id = 42"); },
     "壊れています"},
    {"Directory", [](const fs::path& p) { fs::create_directory(p); }, "普通のファイルではありません"},
    {"BlobForACoordinate", [](const fs::path& p) { projectThen(p, "UPDATE point SET x_m = x'00ff'"); }, "範囲外"},
    {"TextForAPlanKind", [](const fs::path& p) { projectThen(p, "UPDATE floor SET plan_kind = 'abc'"); }, "範囲外"},
    {"RealForAChannel", [](const fs::path& p) { projectThen(p, "UPDATE bss SET ch = 36.5"); }, "範囲外"},
};

// Combines the fixture's per-test folder with one BadFile row as the parameter.
class BadProjectFile : public ProjectStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadProjectFile, IsRefusedWithAClearMessageAndLeftAsItWas) {
    GetParam().make(path_);
    // Recorded because some rows leave no file at all and one leaves a folder, and the open must
    // not change either state.
    const bool existed = fs::exists(path_);
    // Only a regular file has bytes to compare; the folder case gets an empty string.
    const std::string before = fs::is_regular_file(path_) ? readAll(path_) : std::string();
    const OpenResult r = ProjectStore::open(path_);
    EXPECT_FALSE(r.store);
    EXPECT_NE(r.error.find(GetParam().says), std::string::npos) << r.error;
    // The message must also name the file, so the user knows which one was refused.
    EXPECT_NE(r.error.find(path_.string()), std::string::npos) << r.error;
    EXPECT_EQ(fs::exists(path_), existed);
    if (existed && fs::is_regular_file(path_)) EXPECT_EQ(readAll(path_), before);
    // Nothing is made beside it either.
    EXPECT_FALSE(fs::exists(path_.string() + "-wal"));
    EXPECT_FALSE(fs::exists(path_.string() + "-shm"));
}

TEST_F(ProjectStoreTest, ConnectionsRunNoTriggerOrViewAFileBrings) {
    projectThen(path_, "CREATE TRIGGER wipe AFTER INSERT ON point BEGIN DELETE FROM reading; END;"
                       "CREATE VIEW v AS SELECT 1");
    std::string error;
    // Opens with the lower-level Database directly, to check what any connection of the program
    // does with a tampered file.
    auto db = Database::open(path_, Database::Mode::ReadWrite, error);
    ASSERT_TRUE(db) << error;
    // This insert would fire the planted trigger and empty the reading table.
    ASSERT_TRUE(db->exec("INSERT INTO point (floor_id, x_m, y_m, time_ms, enabled) VALUES (1, 1, 1, 0, 1)").ok());
    // The one reading from projectThen is still there, so the trigger did not run.
    EXPECT_EQ(db->queryInt("SELECT COUNT(*) FROM reading"), 1);
    // The planted view yields no count, or zero, through this connection.
    EXPECT_FALSE(db->queryInt("SELECT COUNT(*) FROM v"));
}

TEST_F(ProjectStoreTest, ValuesOutOfBoundsAreNotRecorded) {
    makeProject();
    OpenResult opened = reopen();
    ProjectStore& store = *opened.store;
    // The floor from makeProject is 40 × 25 m.
    const int64_t floorId = store.project().floors[0].id;
    // The floor is 40 × 25 m.
    for (const PlanPoint at : {PlanPoint{20000, 20000}, PlanPoint{-0.5, 3}, PlanPoint{3, 25.5},
                               PlanPoint{std::numeric_limits<double>::infinity(), 1}, PlanPoint{std::nan(""), 1}}) {
        SurveyPoint p = pointAt(floorId, at.xM, at.yM);
        const Status s = store.recordPoint(p, {heard("02:00:00:00:00:09", -50)});
        EXPECT_NE(s.error.find("階の外"), std::string::npos) << at.xM << "," << at.yM << ": " << s.error;
        EXPECT_FALSE(store.movePoint(store.project().points[0].id, at).ok());
    }
    // The exact corner (40, 25) is accepted, so the bounds include the floor's edges.
    SurveyPoint p = pointAt(floorId, 40, 25);
    EXPECT_TRUE(store.recordPoint(p, {heard("02:00:00:00:00:09", -50)}).ok());
    SurveyPoint loud = pointAt(floorId, 1, 1);
    // An RSSI of INT32_MAX is refused.
    EXPECT_FALSE(store.recordPoint(loud, {heard("02:00:00:00:00:09", 2147483647)}).ok());
    HeardBss farChannel = heard("02:00:00:00:00:09", -50);
    farChannel.bss.ch = 1000000000;
    // So is a channel of 10^9, even though the signal values are ordinary.
    EXPECT_FALSE(store.recordPoint(loud, {farChannel}).ok());

    Floor huge;
    huge.name = "B1";
    // The widths 10^5 and 10^9, a negative scale and a NaN width are each refused with the
    // out-of-range wording.
    for (const auto& [w, mpp] : {std::pair{1e5, 0.05}, {1e9, 0.05}, {10.0, -1.0}, {std::nan(""), 0.05}}) {
        huge.widthM = w;
        huge.heightM = 10;
        huge.metresPerPixel = mpp;
        EXPECT_NE(store.addFloor(huge).error.find("範囲外"), std::string::npos) << w;
    }
    // After closing and reopening, only the two original points and the corner point are there;
    // none of the refused writes reached the file.
    opened.store.reset();
    const OpenResult again = reopen();
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_EQ(again.store->project().points.size(), 3u);
}

// Runs `check` in a child process that cannot write the project nor its
// folder (as another user when the tests run as root), and gives its exit status.
int asReader(const fs::path& dir, const fs::path& file, int (*check)(const fs::path&)) {
    // Forks a child that loses write access before it runs `check`. The parent waits, then
    // restores owner permissions so TearDown can delete the folder.
    const pid_t child = fork();
    if (child == 0) {
        // Root ignores permission bits, so the child has to become a different user for the
        // read-only case to happen at all.
        if (geteuid() == 0) {
            // As root, the folder and file stay readable by others so the unprivileged child can
            // still open the project.
            fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::others_read);
            // Supplementary groups and the group id are dropped before the user id, since they can
            // no longer be changed once the user id is no longer root. Exit code 90 marks a failed
            // drop.
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
        } else {
            // As a normal user, removing the owner's write bits is enough.
            fs::permissions(file, fs::perms::owner_read);
            fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        }
        // _exit skips atexit handlers and static destructors, so the child does not run the test
        // framework's shutdown a second time.
        _exit(check(file));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Write access to the folder and file comes back here, for TearDown and later tests.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // -1 when the child died from a signal instead of exiting.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ProjectStoreTest, AReadOnlyProjectOpensAndSaysSoWhenChanged) {
    makeProject();
    const std::string before = readAll(path_);
    // Each return code names the check that failed: 1 for the open, 2 for the read-only flag or
    // point count, 3 for recordPoint and 4 for setPointEnabled.
    const int status = asReader(dir_, path_, [](const fs::path& file) {
        OpenResult opened = ProjectStore::open(file);
        if (!opened.store) return 1;
        ProjectStore& store = *opened.store;
        // The project must open, report itself read-only, and still show both points.
        if (!store.readOnly() || store.project().points.size() != 2) return 2;
        SurveyPoint p = pointAt(store.project().floors[0].id, 1, 1);
        const Status s = store.recordPoint(p, {heard("02:00:00:00:00:09", -50)});
        // A refused change has to say that the project is read-only, not just fail.
        if (s.error.find("読み取り専用") == std::string::npos) return 3;
        if (store.setPointEnabled(store.project().points[0].id, false).error.find("読み取り専用") == std::string::npos)
            return 4;
        return 0;
    });
    EXPECT_EQ(status, 0);
    // The reader left the file byte-identical and made no WAL or shared-memory file beside it.
    EXPECT_EQ(readAll(path_), before);
    EXPECT_FALSE(fs::exists(path_.string() + "-wal"));
    EXPECT_FALSE(fs::exists(path_.string() + "-shm"));
}

// SQLite's own file system with every write failing as on a full disk
// (SQLITE_FULL is what SQLite makes of ENOSPC), made the default while it lives.
class FullDisk {
public:
    // Copies the current default VFS, renames the copy, and widens szOsFile so that each file
    // buffer holds a Wrapped followed by the real file. Only xOpen is replaced. The copy is
    // registered as the new default.
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "nimbrela-full-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(Wrapped)) + real_->szOsFile;
        vfs_.xOpen = &openFile;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Makes the real VFS the default again; connections opened after this write normally.
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }

private:
    // The wrapped file's methods, then the real file.
    struct Wrapped {
        // Must stay the first member, so that SQLite's sqlite3_file pointer can be used as a
        // Wrapped pointer.
        sqlite3_file base;
        // Points into the same buffer, just past the Wrapped part.
        sqlite3_file* real;
    };
    // Static because SQLite calls plain function pointers that cannot capture the object, so only
    // one FullDisk may exist at a time.
    static inline sqlite3_vfs* real_ = nullptr;
    // One method table shared by every wrapped file, rebuilt from the real file's table on each
    // open.
    static inline sqlite3_io_methods methods_{};

    // The real file lives in the buffer SQLite already allocated, right after Wrapped, so no
    // separate allocation is needed.
    static int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* w = reinterpret_cast<Wrapped*>(file);
        w->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(Wrapped));
        const int rc = real_->xOpen(real_, name, w->real, flags, outFlags);
        // On failure, pMethods is left null so SQLite treats the file as never opened.
        if (rc != SQLITE_OK || w->real->pMethods == nullptr) {
            file->pMethods = nullptr;
            return rc;
        }
        // The copy brings along the real table's version and any member not overridden below.
        methods_ = *w->real->pMethods;
        methods_.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), b, n, at);
        };
        // Every write fails as a full disk would, while reads still work, so an existing project
        // still opens.
        methods_.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        methods_.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
        methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        methods_.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return real(f)->pMethods->xCheckReservedLock(real(f), r);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return real(f)->pMethods->xFileControl(real(f), op, a);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        methods_.xShmMap = [](sqlite3_file* f, int i, int n, int e, void volatile** p) {
            return real(f)->pMethods->xShmMap(real(f), i, n, e, p);
        };
        methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return real(f)->pMethods->xShmLock(real(f), o, n, fl);
        };
        // xShmBarrier returns nothing, unlike the other forwarded methods.
        methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
            return real(f)->pMethods->xFetch(real(f), at, n, p);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), at, p);
        };
        // From here on, SQLite calls the wrappers for this file.
        file->pMethods = &methods_;
        return SQLITE_OK;
    }
    // Finds the real file that belongs to a wrapped one.
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Wrapped*>(f)->real; }

    // A member so that its registration ends in the destructor, before the struct goes away.
    sqlite3_vfs vfs_{};
};

TEST_F(ProjectStoreTest, AFullDiskIsCalledSo) {
    // The project is written before the disk "fills", so its creation is unaffected.
    makeProject();
    const FullDisk full;
    OpenResult opened = reopen();
    ASSERT_TRUE(opened.store) << opened.error;
    SurveyPoint p = pointAt(opened.store->project().floors[0].id, 1, 1);
    const Status s = opened.store->recordPoint(p, {heard("02:00:00:00:00:09", -50)});
    // The failed write must report that the disk is full, not a generic error.
    EXPECT_NE(s.error.find("ディスクがいっぱい"), std::string::npos) << s.error;
}

TEST_F(ProjectStoreTest, TwoRecordersSharingAFileLoseNothing) {
    // Both recorders write to this one floor.
    const int64_t floorId = makeEmptyFloor();
    ASSERT_NE(floorId, 0);
    constexpr int kPoints = 15;
    std::vector<pid_t> children;
    for (int who = 0; who < 2; ++who) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // Each child opens its own store on the same file, as two separate programs would.
        if (child == 0) {
            auto opened = ProjectStore::open(path_);
            if (!opened.store) {
                std::fprintf(stderr, "recorder %d: %s\n", who, opened.error.c_str());
                _exit(1);
            }
            for (int i = 0; i < kPoints; ++i) {
                // Recorder 0 records at x = 1 and recorder 1 at x = 11, with y running from 0 to
                // 14.
                SurveyPoint p = pointAt(floorId, who * 10 + 1, i);
                // Each hears a BSS of its own and one the other hears too.
                const std::string own = "02:00:00:00:0" + std::to_string(who) + ":" + std::to_string(10 + i);
                // Exit code 2 means a write failed under contention.
                if (!opened.store->recordPoint(p, {heard(own, -50), heard("02:00:00:00:09:99", -60)}).ok()) _exit(2);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // Each recorder must have finished all of its points.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const OpenResult opened = reopen();
    ASSERT_TRUE(opened.store) << opened.error;
    const Project& project = opened.store->project();
    // Neither recorder's points overwrote or hid the other's: 2 × 15 = 30 points.
    EXPECT_EQ(project.points.size(), 2u * kPoints);
    // 30 own BSSes plus the shared one make 31. The shared BSS must be stored once, even though
    // both processes wrote it.
    EXPECT_EQ(project.bsses.size(), 2u * kPoints + 1);
    // Every point keeps both of its readings.
    for (const SurveyPoint& p : project.points) EXPECT_EQ(p.readings.size(), 2u) << p.id;
}

// Each case is named after its row, for example
// Files/BadProjectFile.IsRefusedWithAClearMessageAndLeftAsItWas/Missing.
INSTANTIATE_TEST_SUITE_P(Files, BadProjectFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectStoreTest, AnOlderFileIsUpgradedInOneStep) {
    // A file of the first version only, opened by a program that knows one more.
    static constexpr const char* kFirst[] = {"CREATE TABLE a(x)"};
    static constexpr const char* kBoth[] = {"CREATE TABLE a(x)",
                                            "ALTER TABLE a ADD COLUMN y DEFAULT 7; INSERT INTO a(x) VALUES (1)"};
    static constexpr const char* kBroken[] = {"CREATE TABLE a(x)", "INSERT INTO a(x) VALUES (2); THIS IS NOT SQL"};
    std::string error;
    // A bare database with no project schema, so migrate is tested on its own.
    auto db = Database::open(path_, Database::Mode::Create, error);
    // Starting from version 0, the single step runs and the version becomes 1.
    ASSERT_TRUE(migrate(*db, 0, kFirst).ok());
    EXPECT_EQ(db->queryInt("PRAGMA user_version"), 1);
    // A failing step leaves the file at its old version with none of the step's changes.
    EXPECT_FALSE(migrate(*db, 1, kBroken).ok());
    EXPECT_EQ(db->queryInt("PRAGMA user_version"), 1);
    // The inserted 2 was rolled back together with the failed step.
    EXPECT_EQ(db->queryInt("SELECT COUNT(*) FROM a"), 0);
    // Only the second step runs; rerunning CREATE TABLE a would have failed on the existing table.
    // It adds y with default 7 and inserts one row.
    ASSERT_TRUE(migrate(*db, 1, kBoth).ok());
    EXPECT_EQ(db->queryInt("PRAGMA user_version"), 2);
    EXPECT_EQ(db->queryInt("SELECT y FROM a"), 7);
}

TEST_F(ProjectStoreTest, AFileOfTheFirstVersionGainsApNamesAndKeepsThem) {
    // A project as the first version wrote it: its tables, one floor, one point.
    rawSql(path_, schemaSteps()[0]);
    // The floor row is given positionally in version 1's column order: a 40 × 25 m floor named 1F.
    rawSql(path_,
           "INSERT INTO floor VALUES (1, '1F', 0, '', x'', 0, 0, 40, 25);"
           "INSERT INTO point (id, floor_id, x_m, y_m, time_ms, enabled) VALUES (1, 1, 5, 5, 1760000000000, 1);"
           "PRAGMA user_version = 1;");
    // Without the project's application id, the open would refuse the file as foreign.
    rawSql(path_, ("PRAGMA application_id = " + std::to_string(kProjectApplicationId)).c_str());
    {
        const OpenResult opened = reopen();
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_EQ(opened.store->project().points.size(), 1u);
        // The upgrade adds the AP-name table empty.
        EXPECT_TRUE(opened.store->project().apNames.empty());
        // One wildcard rule over ...:00:* and one rule for exactly ...:00:02.
        const ApNames names({{*ApNamePattern::parse("02:00:00:00:00:*"), "会議室の箱"},
                             {ApNamePattern::of(*MacAddress::parse("02:00:00:00:00:02")), "Lab"}});
        ASSERT_TRUE(opened.store->setApNames(names).ok());
        EXPECT_EQ(opened.store->project().apNames, names);
    }
    // Closing the store left the file at the program's current schema version, so the upgrade was
    // committed.
    EXPECT_EQ(std::stoi(rawText(path_, "PRAGMA user_version")), currentSchemaVersion());
    const OpenResult again = reopen();
    ASSERT_TRUE(again.store) << again.error;
    const ApNames& names = again.store->project().apNames;
    EXPECT_EQ(names.rules().size(), 2u);
    // ...:07 matches only the wildcard rule.
    EXPECT_EQ(names.nameOf(*MacAddress::parse("02:00:00:00:00:07")), "会議室の箱");
    // ...:02 matches both rules, and the exact rule's name is expected.
    EXPECT_EQ(names.nameOf(*MacAddress::parse("02:00:00:00:00:02")), "Lab");
    // Replacing the table replaces it whole.
    ASSERT_TRUE(again.store->setApNames(ApNames()).ok());
    EXPECT_TRUE(reopen().store->project().apNames.empty());
}

TEST_F(ProjectStoreTest, AKilledWriterLeavesEveryPointItFinished) {
    const int64_t floorId = makeEmptyFloor();
    ASSERT_NE(floorId, 0);
    // The child reports each finished point's id through this pipe.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The surveyor: records points as fast as it can and says which are done.
        close(pipeFds[0]);
        auto opened = ProjectStore::open(path_);
        if (!opened.store) _exit(1);
        // The loop ends only when the parent kills the child.
        for (int i = 0;; ++i) {
            // The coordinates cycle, so the loop can run for any length of time.
            SurveyPoint p = pointAt(floorId, i % 40, i % 25);
            std::vector<HeardBss> h;
            // 60 readings per point make each recordPoint a sizeable write, so the kill can land
            // inside one.
            for (int b = 0; b < 60; ++b) h.push_back(heard("02:00:00:00:02:" + std::to_string(10 + b), -40 - b));
            if (!opened.store->recordPoint(p, h).ok()) _exit(2);
            const int64_t id = p.id;
            // An id is sent only after recordPoint succeeded, so every id the parent reads belongs
            // to a completed point.
            if (write(pipeFds[1], &id, sizeof id) != sizeof id) _exit(3);
        }
    }
    // With its own write end closed, the parent's read returns 0 if the child dies early, which
    // ends the loop.
    close(pipeFds[1]);
    std::vector<int64_t> finished;
    int64_t id = 0;
    while (finished.size() < 25 && read(pipeFds[0], &id, sizeof id) == sizeof id) finished.push_back(id);
    // SIGKILL gives the child no chance to close the store or finish its current write.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    // Fewer ids means the child stopped before it had finished 25 points.
    ASSERT_EQ(finished.size(), 25u);

    // SQLite answers "ok" only when it finds no damage in the file.
    EXPECT_EQ(rawText(path_, "PRAGMA integrity_check"), "ok");
    const OpenResult opened = reopen();
    ASSERT_TRUE(opened.store) << opened.error;
    for (int64_t done : finished) {
        // Each point that was reported finished must be present, with all 60 readings.
        const SurveyPoint* p = opened.store->project().pointById(done);
        ASSERT_NE(p, nullptr) << done;
        EXPECT_EQ(p->readings.size(), 60u);
    }
}

}  // namespace
}  // namespace nimbrela::survey
