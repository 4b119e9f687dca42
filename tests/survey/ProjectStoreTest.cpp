// The survey project file: what is written comes back, every change survives
// a reopening and a killed writer, and files that are not projects are
// refused without being touched.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "survey/project/ProjectSchema.h"
#include "survey/project/ProjectStore.h"

namespace nimbrela::survey {
namespace {

namespace fs = std::filesystem;

HeardBss heard(const std::string& bssid, int32_t rssi, std::optional<int32_t> noise = std::nullopt) {
    HeardBss h;
    h.bss = {*MacAddress::parse(bssid), "Office", Band::Ghz5, 36, 80, "WPA2-PSK(AES)", "11ax", 1201};
    h.rssiDbm = rssi;
    h.noiseDbm = noise;
    h.staCount = 3;
    h.chUtil = 12;
    return h;
}

SurveyPoint pointAt(int64_t floorId, double x, double y) {
    SurveyPoint p;
    p.floorId = floorId;
    p.at = {x, y};
    p.time = SurveyTime(std::chrono::milliseconds(1'760'000'000'000));
    return p;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs one SQL text on a file with SQLite directly, as another program would.
void rawSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string rawText(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

class ProjectStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("nimbrela_project_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "office.nimsurvey";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A project with one floor and two points; the store is closed again.
    Project makeProject() {
        auto created = ProjectStore::create(path_);
        EXPECT_TRUE(created.store) << created.error;
        ProjectStore& store = *created.store;
        Floor floor;
        floor.name = "3F";
        floor.planKind = PlanKind::Image;
        floor.planFormat = "png";
        floor.planBytes = {0x89, 'P', 'N', 'G', 0, 1, 2};
        floor.metresPerPixel = 0.05;
        floor.widthM = 40;
        floor.heightM = 25;
        EXPECT_TRUE(store.addFloor(floor).ok());
        SurveyPoint a = pointAt(floor.id, 1.5, 2.25);
        EXPECT_TRUE(store.recordPoint(a, {heard("02:00:00:00:00:01", -48, -92), heard("02:00:00:00:00:02", -71)}).ok());
        SurveyPoint b = pointAt(floor.id, 10, 4);
        b.time += std::chrono::seconds(30);
        EXPECT_TRUE(store.recordPoint(b, {heard("02:00:00:00:00:02", -60)}).ok());
        return store.project();
    }

    OpenResult reopen() { return ProjectStore::open(path_); }

    fs::path dir_;
    fs::path path_;
};

TEST_F(ProjectStoreTest, EverythingWrittenComesBackAfterReopening) {
    const Project written = makeProject();
    ASSERT_EQ(written.points.size(), 2u);
    // The BSS heard at both points is stored once.
    EXPECT_EQ(written.bsses.size(), 2u);
    EXPECT_EQ(written.points[1].readings.front().bss, written.points[0].readings.back().bss);
    EXPECT_EQ(written.points[0].readings.front().noiseDbm, -92);

    const OpenResult opened = reopen();
    ASSERT_TRUE(opened.store) << opened.error;
    const Project& read = opened.store->project();
    EXPECT_EQ(read.floors, written.floors);
    EXPECT_EQ(read.bsses, written.bsses);
    EXPECT_EQ(read.points, written.points);
}

TEST_F(ProjectStoreTest, PointChangesAndUndoneDeletionsPersist) {
    makeProject();
    {
        OpenResult opened = reopen();
        ProjectStore& store = *opened.store;
        const SurveyPoint first = store.project().points[0];
        const int64_t second = store.project().points[1].id;
        ASSERT_TRUE(store.movePoint(second, {12.5, 3}).ok());
        ASSERT_TRUE(store.setPointEnabled(second, false).ok());
        ASSERT_TRUE(store.deletePoint(first.id).ok());
        // A new point never takes the id of a deleted one, so the deletion can still be undone.
        SurveyPoint c = pointAt(first.floorId, 20, 20);
        ASSERT_TRUE(store.recordPoint(c, {heard("02:00:00:00:00:03", -80)}).ok());
        EXPECT_GT(c.id, second);
        ASSERT_TRUE(store.restorePoint(first).ok());
        EXPECT_FALSE(store.restorePoint(first).ok());
        EXPECT_EQ(store.project().points.front(), first);
    }
    const OpenResult opened = reopen();
    ASSERT_TRUE(opened.store) << opened.error;
    const auto& points = opened.store->project().points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].readings.size(), 2u);
    EXPECT_EQ(points[1].at, (PlanPoint{12.5, 3}));
    EXPECT_FALSE(points[1].enabled);
    EXPECT_EQ(opened.store->project().bsses.size(), 3u);
}

TEST_F(ProjectStoreTest, FloorNamesAreUnique) {
    makeProject();
    OpenResult opened = reopen();
    Floor again;
    again.name = "3F";
    EXPECT_FALSE(opened.store->addFloor(again).ok());
    Floor other;
    other.name = "4F";
    ASSERT_TRUE(opened.store->addFloor(other).ok());
    other.name = "3F";
    EXPECT_FALSE(opened.store->updateFloor(other).ok());
    other.name = "屋上";
    other.metresPerPixel = 0.1;
    ASSERT_TRUE(opened.store->updateFloor(other).ok());
    opened.store.reset();
    EXPECT_EQ(reopen().store->project().floors.back(), other);
}

TEST_F(ProjectStoreTest, CreateRefusesAnExistingFile) {
    std::ofstream(path_) << "notes";
    const OpenResult r = ProjectStore::create(path_);
    EXPECT_FALSE(r.store);
    EXPECT_NE(r.error.find("既にあります"), std::string::npos);
    EXPECT_EQ(readAll(path_), "notes");
}

// How a bad file is made, and the words its refusal must contain.
struct BadFile {
    const char* name;
    void (*make)(const fs::path& path);
    const char* says;
};

const BadFile kBadFiles[] = {
    {"Missing", [](const fs::path&) {}, "見つかりません"},
    {"Empty", [](const fs::path& p) { std::ofstream(p, std::ios::binary); }, "ではありません"},
    {"Text", [](const fs::path& p) { std::ofstream(p) << std::string(300, 'x'); }, "ではありません"},
    {"OtherSqliteFile", [](const fs::path& p) { rawSql(p, "CREATE TABLE t(x); INSERT INTO t VALUES (1);"); },
     "ではありません"},
    {"NewerVersion",
     [](const fs::path& p) {
         ASSERT_TRUE(ProjectStore::create(p).store);
         rawSql(p, "PRAGMA user_version = 99");
     },
     "新しい版"},
    {"DamagedPages",
     [](const fs::path& p) {
         {
             auto s = ProjectStore::create(p);
             Floor f;
             f.name = "1F";
             ASSERT_TRUE(s.store->addFloor(f).ok());
             for (int i = 0; i < 40; ++i) {
                 SurveyPoint pt = pointAt(f.id, i, i);
                 std::vector<HeardBss> h;
                 for (int b = 0; b < 30; ++b) h.push_back(heard("02:00:00:00:01:" + std::to_string(10 + b), -50 - b));
                 ASSERT_TRUE(s.store->recordPoint(pt, h).ok());
             }
         }
         // Overwrite the middle of the file (after the last connection moved
         // everything out of the WAL into it).
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
         const std::string junk(8192, '\x5A');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     },
     "壊れています"},
};

class BadProjectFile : public ProjectStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadProjectFile, IsRefusedWithAClearMessageAndLeftAsItWas) {
    GetParam().make(path_);
    const bool existed = fs::exists(path_);
    const std::string before = existed ? readAll(path_) : std::string();
    const OpenResult r = ProjectStore::open(path_);
    EXPECT_FALSE(r.store);
    EXPECT_NE(r.error.find(GetParam().says), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(path_.string()), std::string::npos) << r.error;
    EXPECT_EQ(fs::exists(path_), existed);
    if (existed) EXPECT_EQ(readAll(path_), before);
}

INSTANTIATE_TEST_SUITE_P(Files, BadProjectFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectStoreTest, AnOlderFileIsUpgradedInOneStep) {
    // A file of the first version only, opened by a program that knows one more.
    static constexpr const char* kFirst[] = {"CREATE TABLE a(x)"};
    static constexpr const char* kBoth[] = {"CREATE TABLE a(x)",
                                            "ALTER TABLE a ADD COLUMN y DEFAULT 7; INSERT INTO a(x) VALUES (1)"};
    static constexpr const char* kBroken[] = {"CREATE TABLE a(x)", "INSERT INTO a(x) VALUES (2); THIS IS NOT SQL"};
    std::string error;
    auto db = Database::open(path_, Database::Mode::Create, error);
    ASSERT_TRUE(migrate(*db, 0, kFirst).ok());
    EXPECT_EQ(db->queryInt("PRAGMA user_version"), 1);
    // A failing step leaves the file at its old version with none of the step's changes.
    EXPECT_FALSE(migrate(*db, 1, kBroken).ok());
    EXPECT_EQ(db->queryInt("PRAGMA user_version"), 1);
    EXPECT_EQ(db->queryInt("SELECT COUNT(*) FROM a"), 0);
    ASSERT_TRUE(migrate(*db, 1, kBoth).ok());
    EXPECT_EQ(db->queryInt("PRAGMA user_version"), 2);
    EXPECT_EQ(db->queryInt("SELECT y FROM a"), 7);
}

TEST_F(ProjectStoreTest, AKilledWriterLeavesEveryPointItFinished) {
    int64_t floorId = 0;
    {
        auto created = ProjectStore::create(path_);
        Floor f;
        f.name = "1F";
        ASSERT_TRUE(created.store->addFloor(f).ok());
        floorId = f.id;
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The surveyor: records points as fast as it can and says which are done.
        close(pipeFds[0]);
        auto opened = ProjectStore::open(path_);
        if (!opened.store) _exit(1);
        for (int i = 0;; ++i) {
            SurveyPoint p = pointAt(floorId, i % 40, i % 25);
            std::vector<HeardBss> h;
            for (int b = 0; b < 60; ++b) h.push_back(heard("02:00:00:00:02:" + std::to_string(10 + b), -40 - b));
            if (!opened.store->recordPoint(p, h).ok()) _exit(2);
            const int64_t id = p.id;
            if (write(pipeFds[1], &id, sizeof id) != sizeof id) _exit(3);
        }
    }
    close(pipeFds[1]);
    std::vector<int64_t> finished;
    int64_t id = 0;
    while (finished.size() < 25 && read(pipeFds[0], &id, sizeof id) == sizeof id) finished.push_back(id);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_EQ(finished.size(), 25u);

    EXPECT_EQ(rawText(path_, "PRAGMA integrity_check"), "ok");
    const OpenResult opened = reopen();
    ASSERT_TRUE(opened.store) << opened.error;
    for (int64_t done : finished) {
        const SurveyPoint* p = opened.store->project().pointById(done);
        ASSERT_NE(p, nullptr) << done;
        EXPECT_EQ(p->readings.size(), 60u);
    }
}

}  // namespace
}  // namespace nimbrela::survey
