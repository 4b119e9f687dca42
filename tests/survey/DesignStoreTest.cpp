/*
 * Checks that a floor design saved into a project file is read back unchanged. Each test saves
 * through `saveDesign` and reads through `loadDesign` against one `ProjectStore`, or reopens the
 * file so values come from disk. The tests cover three cases: designs kept apart per floor, a
 * first-version file upgraded by `ProjectStore::open`, and damaged design rows that `loadDesign`
 * refuses with a message instead of a design.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "survey/planning/DemoDesign.h"
#include "survey/project/DesignStore.h"
#include "survey/project/ProjectSchema.h"

namespace nimbrela::survey {
namespace {

class DesignStoreTest : public ::testing::Test {
protected:
    TempFolder folder_;
    std::string path_ = (folder_.path() / "plan.nimsurvey").string();

    // Starts from `demoDesign()` and changes fractional losses, adds a material, clears one AP's
    // `installed` and edits a height and the exponent, so equality after reading checks more than
    // the demo values.
    FloorDesign sampleDesign() {
        FloorDesign d = demoDesign();
        d.materials[2].lossDb = {3.5, 4.25, 5.125};  // edited by the user
        d.materials.push_back({"防火扉", {9, 11, 12}});
        // The new wall uses the last material index, the one just pushed, so a material added by
        // the user must survive too.
        d.walls.push_back({{1.5, 2.5}, {3.5, 2.5}, static_cast<uint32_t>(d.materials.size() - 1)});
        d.aps[0].installed.reset();
        d.aps[1].heightM = 3.1;
        d.model.exponent = 2.71;
        return d;
    }
};

TEST_F(DesignStoreTest, ADesignComesBackAsItWasSavedPerFloor) {
    int64_t first = 0, second = 0;
    {
        auto opened = ProjectStore::create(path_);
        ASSERT_TRUE(opened.store);
        Floor a{.name = "1F"}, b{.name = "2F"};
        ASSERT_TRUE(opened.store->addFloor(a).ok());
        ASSERT_TRUE(opened.store->addFloor(b).ok());
        first = a.id;
        second = b.id;
        // A floor with nothing saved gives no design.
        EXPECT_FALSE(loadDesign(*opened.store, first).design);
        ASSERT_TRUE(saveDesign(*opened.store, first, sampleDesign()).ok());
        FloorDesign other;
        other.walls = demoWalls();
        ASSERT_TRUE(saveDesign(*opened.store, second, other).ok());
        // Saving again replaces, it does not add.
        ASSERT_TRUE(saveDesign(*opened.store, second, other).ok());
    }
    auto opened = ProjectStore::open(path_);
    ASSERT_TRUE(opened.store) << opened.error;
    // Read after reopening, so both designs come from the file.
    const DesignRead a = loadDesign(*opened.store, first), b = loadDesign(*opened.store, second);
    ASSERT_TRUE(a.design) << a.error;
    ASSERT_TRUE(b.design) << b.error;
    EXPECT_EQ(*a.design, sampleDesign());
    EXPECT_EQ(b.design->walls, demoWalls());
    // `other` had walls only; an empty AP list must stay empty.
    EXPECT_TRUE(b.design->aps.empty());
}

TEST_F(DesignStoreTest, AFileOfTheFirstVersionIsUpgradedAndTakesADesign) {
    {
        std::string error;
        auto db = Database::open(path_, Database::Mode::Create, error);
        ASSERT_TRUE(db) << error;
        const std::string appId = "PRAGMA application_id = " + std::to_string(kProjectApplicationId);
        ASSERT_TRUE(db->exec(appId.c_str()).ok());
        // Only the first schema step is applied, making a first-version file for `open` to
        // upgrade.
        ASSERT_TRUE(migrate(*db, 0, schemaSteps().first(1)).ok());
        // The floor row is written directly with id 1, which the test later uses as the floor id.
        ASSERT_TRUE(db->exec("INSERT INTO floor VALUES (1, 'demo', 1, '', x'', 0, 0, 40, 25)").ok());
    }
    auto opened = ProjectStore::open(path_);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.store->database().queryInt("PRAGMA user_version"), currentSchemaVersion());
    ASSERT_EQ(opened.store->project().floors.size(), 1u);
    EXPECT_FALSE(loadDesign(*opened.store, 1).design);
    ASSERT_TRUE(saveDesign(*opened.store, 1, demoDesign()).ok());
    EXPECT_EQ(*loadDesign(*opened.store, 1).design, demoDesign());
}

TEST_F(DesignStoreTest, ADamagedDesignIsRefusedWithAMessage) {
    auto opened = ProjectStore::create(path_);
    ASSERT_TRUE(opened.store);
    Floor f{.name = "1F"};
    ASSERT_TRUE(opened.store->addFloor(f).ok());
    ASSERT_TRUE(saveDesign(*opened.store, f.id, demoDesign()).ok());
    // Each statement breaks one row of a valid design.
    const char* damages[] = {
        "UPDATE plan_wall SET material = 99 WHERE idx = 0",
        "UPDATE plan_wall SET x1_m = 'a' WHERE idx = 0",
        "UPDATE plan_model SET exponent = -1",
        "UPDATE plan_radio SET band = '7G' WHERE ap_idx = 0 AND idx = 0",
        "UPDATE plan_radio SET ap_idx = 40 WHERE ap_idx = 0 AND idx = 0",
        "UPDATE plan_ap SET installed_bssid = 'zz' WHERE idx = 0",
    };
    for (const char* damage : damages) {
        // Saving again replaces the previous damage, so each read sees exactly one damaged row.
        ASSERT_TRUE(saveDesign(*opened.store, f.id, demoDesign()).ok());
        ASSERT_TRUE(opened.store->database().exec(damage).ok()) << damage;
        const DesignRead read = loadDesign(*opened.store, f.id);
        EXPECT_FALSE(read.design) << damage;
        EXPECT_FALSE(read.error.empty()) << damage;
    }
}

}  // namespace
}  // namespace nimbrela::survey
