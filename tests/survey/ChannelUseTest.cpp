// The busy share per channel recorded with each survey point: written and
// read back, upgraded into a file of the first version, refused when a file
// holds values out of bounds, and measured by stop and go.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"
#include "survey/project/ChannelUseRows.h"
#include "survey/project/ProjectSchema.h"
#include "survey/project/ProjectStore.h"
#include "survey/recording/StopAndGo.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela::survey {
namespace {

namespace fs = std::filesystem;

// Rows written into the file as another program would.
void writeRows(const fs::path& path, const std::string& sql) {
    std::string error;
    const auto db = Database::open(path, Database::Mode::ReadWrite, error);
    ASSERT_TRUE(db) << error;
    const Status s = db->exec(sql.c_str());
    EXPECT_TRUE(s.ok()) << s.error;
}

HeardBss heardOne() {
    HeardBss h;
    h.bss = {*MacAddress::parse("02:00:00:00:00:01"), "Office", Band::Ghz5, 36, 80, "WPA2-PSK(AES)", "11ax", 1201};
    h.rssiDbm = -50;
    return h;
}

const std::vector<ChannelUse> kUse{{2412, 650, -91}, {5180, std::nullopt, -95}, {5955, 120, std::nullopt}};

class ChannelUseTest : public ::testing::Test {
protected:

    // A project with one 40 × 25 m floor and one point measured with `use`; the floor's id.
    int64_t projectWith(const std::vector<ChannelUse>& use) {
        auto created = ProjectStore::create(path_);
        EXPECT_TRUE(created.store) << created.error;
        Floor f;
        f.name = "1F";
        f.widthM = 40;
        f.heightM = 25;
        EXPECT_TRUE(created.store->addFloor(f).ok());
        SurveyPoint p;
        EXPECT_TRUE(storePoint(*created.store, f.id, {3, 4}, SurveyTime{}, {heardOne()}, p, use).ok());
        return f.id;
    }

    TempFolder folder_;
    fs::path path_ = folder_ / "office.nimsurvey";
};

TEST_F(ChannelUseTest, ComesBackWithItsPointAndGoesWithIt) {
    projectWith(kUse);
    OpenResult opened = ProjectStore::open(path_);
    ASSERT_TRUE(opened.store) << opened.error;
    ProjectStore& store = *opened.store;
    ASSERT_EQ(store.project().points.size(), 1u);
    const SurveyPoint first = store.project().points[0];
    EXPECT_EQ(first.channelUse, kUse);
    // Deleted and undone, the point keeps its channels.
    ASSERT_TRUE(store.deletePoint(first.id).ok());
    ASSERT_TRUE(store.restorePoint(first).ok());
    const OpenResult again = ProjectStore::open(path_);
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_EQ(again.store->project().points.at(0).channelUse, kUse);
}

// A file written before channel use was kept opens, is upgraded to the
// current version, and records it from then on.
TEST_F(ChannelUseTest, AFileOfTheFirstVersionIsUpgraded) {
    {
        std::string error;
        auto db = Database::open(path_, Database::Mode::Create, error);
        ASSERT_TRUE(db) << error;
        const std::string appId = "PRAGMA application_id = " + std::to_string(kProjectApplicationId);
        ASSERT_TRUE(db->exec(appId.c_str()).ok());
        ASSERT_TRUE(migrate(*db, 0, schemaSteps().first(1)).ok());
    }
    writeRows(path_,
              "INSERT INTO floor VALUES (1, '1F', 0, '', x'', 0, 0, 40, 25);"
              "INSERT INTO point VALUES (1, 1, 3, 4, 0, 1);");
    OpenResult opened = ProjectStore::open(path_);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->project().points.at(0).channelUse, std::vector<ChannelUse>{});
    SurveyPoint p;
    ASSERT_TRUE(storePoint(*opened.store, 1, {5, 5}, SurveyTime{}, {heardOne()}, p, kUse).ok());
    opened.store.reset();
    std::string error;
    auto db = Database::open(path_, Database::Mode::ReadOnly, error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(db->queryInt("PRAGMA user_version"), currentSchemaVersion());
    EXPECT_EQ(db->queryInt("SELECT COUNT(*) FROM channel_use"), 3);
}

TEST_F(ChannelUseTest, ValuesOutOfBoundsAreRefused) {
    // At recording.
    const int64_t floorId = projectWith({});
    {
        OpenResult opened = ProjectStore::open(path_);
        ASSERT_TRUE(opened.store);
        for (const ChannelUse& bad : {ChannelUse{99999, 10, -90}, ChannelUse{2412, 1001, -90}, ChannelUse{2412, -1, -90},
                                      ChannelUse{2412, 10, 5}, ChannelUse{0, std::nullopt, std::nullopt}}) {
            SurveyPoint p;
            const Status s = storePoint(*opened.store, floorId, {5, 5}, SurveyTime{}, {heardOne()}, p, {bad});
            EXPECT_NE(s.error.find("範囲外"), std::string::npos) << bad.freqMhz << ": " << s.error;
        }
        EXPECT_EQ(opened.store->project().points.size(), 1u);
    }
    // In a file: each row is refused with the table, the point and the field.
    const struct {
        const char* row;
        const char* field;
    } rows[] = {{"(1, 2412, 1001, -90)", "busy_permille"},
                {"(1, 2412, 4294967796, -90)", "busy_permille"},  // 2^32 + 500 is not 500
                {"(1, 2412, 500, 'x')", "type"},
                {"(1, 2412, 500, -151)", "noise_dbm"},
                {"(1, 100000, 500, -90)", "freq_mhz"},
                {"(1, 2412.5, 500, -90)", "type"},
                {"(77, 2412, 500, -90)", "point_id"}};
    const auto pointId = ProjectStore::open(path_).store->project().points.at(0).id;
    ASSERT_EQ(pointId, 1);
    for (const auto& r : rows) {
        writeRows(path_, std::string("DELETE FROM channel_use; INSERT INTO channel_use VALUES ") + r.row);
        const OpenResult opened = ProjectStore::open(path_);
        EXPECT_FALSE(opened.store) << r.row;
        EXPECT_NE(opened.error.find("channel_use"), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(r.field), std::string::npos) << r.row << ": " << opened.error;
    }
}

TEST(ChannelUseOf, PerMilleOfTheLastShareWithTheNoise) {
    EXPECT_EQ(channelUseOf({{2412, 0.6504, 0.5, -91}, {5180, std::nullopt, std::nullopt, -95}, {0, 0.5, 0.5, -90}}),
              (std::vector<ChannelUse>{{2412, 650, -91}, {5180, std::nullopt, -95}}));  // no frequency: left out
}

// Stop and go reads the survey data after each scan; from the second scan on
// the channels have a share.
TEST(ChannelUseOf, StopAndGoMeasuresItWithTheDemoAdapter) {
    DemoService service(7);
    WlanClient client(service);
    client.pickBestInterface();
    StopAndGo s({2, 8000});
    s.takeAll(client, {1, 1}, {});
    const std::vector<ChannelUse> use = s.channelUse();
    ASSERT_GE(use.size(), 10u);
    size_t withShare = 0;
    for (const ChannelUse& u : use) {
        EXPECT_FALSE(channelUseProblem(u)) << u.freqMhz;
        EXPECT_TRUE(u.noiseDbm) << u.freqMhz;
        if (u.freqMhz > 5925) EXPECT_FALSE(u.busyPermille) << u.freqMhz;  // the demo's 6 GHz: no busy time
        if (u.busyPermille) ++withShare;
    }
    EXPECT_GE(withShare, 5u);
}

}  // namespace
}  // namespace nimbrela::survey
