// The headless plan command through the program itself, on a demo survey.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProgramRun.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;
using testing::builtProgram;
using testing::readWholeFile;

// Each test gets its own scratch folder, and the project file lives there. Every run of the
// headless program reads and writes that same project, so one run's result is the next run's
// input.
class PlanProgram : public ::testing::Test {
protected:
    testing::ProgramRun run(const std::string& arguments) {
        // The program runs inside the scratch folder. The returned ProgramRun carries the exit
        // status and the captured out and err text used by every check.
        return testing::runProgram(builtProgram("app/nimbrela-headless") + " " + arguments, scratch_);
    }
    fs::path file(const std::string& name) const { return scratch_.path() / name; }
    std::string project() const { return file("office.nimsurvey").string(); }
    // A survey of the demo office, 24 points over it.
    void survey() {
        std::string at;
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 6; ++i)
                at += " --at " + std::to_string(3 + 6.5 * i) + "," + std::to_string(3 + 6.3 * j);
        }
        const auto o = run("survey " + project() + " --source demo --floor 3F --plan demo --interval 0" + at);
        // ASSERT here only leaves survey(), so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
        // stop the test too.
        ASSERT_EQ(o.status, 0) << o.err;
    }
    testing::ScratchDir scratch_;
};

TEST_F(PlanProgram, DemoDesignIsCalibratedPredictedAndSuggested) {
    ASSERT_NO_FATAL_FAILURE(survey());
    auto o = run("plan " + project() + " --floor 3F --walls-from-demo --aps-from-demo --calibrate");
    ASSERT_EQ(o.status, 0) << o.err;
    // The two counts of 12 add up to the 24 surveyed points.
    EXPECT_NE(o.out.find("校正: 点 12 で当てはめ、別の点 12"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("壁 20 枚、計画 AP 4 台"), std::string::npos) << o.out;

    // The design stays in the project: a later run predicts from it.
    o = run("plan " + project() + " --floor 3F --map signal --out " + file("signal.csv").string());
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string csv = readWholeFile(file("signal.csv").string());
    // rfind at position 0 is a starts-with test: the header, then the first cell at 0.125, 0.125
    // with a negative predicted value.
    EXPECT_EQ(csv.rfind("x_m,y_m,predicted\n0.125,0.125,-", 0), 0u) << csv.substr(0, 80);
    // One header line plus one line per cell of a 160 by 100 grid gives 16001 newlines.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 160 * 100);
    // The heatmap command writes the same prediction when asked for it.
    o = run("heatmap " + project() + " --floor 3F --predicted --map signal --out " + file("heatmap.csv").string());
    ASSERT_EQ(o.status, 0) << o.err;
    // heatmap --predicted must produce exactly the same bytes as plan --map signal.
    EXPECT_EQ(readWholeFile(file("heatmap.csv").string()), csv);
    o = run("plan " + project() + " --floor 3F --map overlap --out " + file("overlap.png").string());
    ASSERT_EQ(o.status, 0) << o.err;
    // Only checks that a PNG of some size was written, not what it shows.
    EXPECT_GT(fs::file_size(file("overlap.png")), 1000u);

    // --lang en switches the output text, which is why the checks below match English words.
    o = run("plan " + project() + " --floor 3F --suggest data --max-aps 3 --lang en");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("meet \"Data\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Suggested 1"), std::string::npos) << o.out;

    // Adds one wall to the stored design, so the count goes from 20 to 21.
    o = run("plan " + project() + " --floor 3F --wall 1,1,1,5,glass --ap Lobby,3,3,2.4G+5G --material 防火扉,9,11,12");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("壁 21 枚"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Lobby (3, 3) 2.4G"), std::string::npos) << o.out;
}

TEST_F(PlanProgram, MistakesAreSaidAndNothingIsWritten) {
    ASSERT_NO_FATAL_FAILURE(survey());
    // Status 2 is a malformed option, and the message names that option. Status 1 is a well-formed
    // request the project cannot meet: a missing floor, or calibrating with no installed planned
    // AP.
    const struct {
        std::string arguments;
        int status;
        const char* said;
    } cases[] = {
        {"--floor 3F --wall 1,1,1,stone", 2, "--wall"},
        {"--floor 3F --wall 1,1,1,5,stone", 2, "--wall"},
        {"--floor 3F --ap A,1,1,7G", 2, "--ap"},
        {"--floor 3F --material glass,1,2", 2, "--material"},
        {"--floor 3F --suggest video", 2, "--suggest"},
        {"--floor 3F --map error --out e.png", 2, "--map"},
        {"--floor 3F --map signal --out e.gif", 2, "--out"},
        {"--floor 4F --walls-from-demo", 1, "階がありません"},
        {"--floor 3F --calibrate", 1, "校正には"},  // no planned AP is installed yet
    };
    // All cases run against the same surveyed project, in order. The checks after the loop show
    // that none of them left anything behind.
    for (const auto& c : cases) {
        const auto o = run("plan " + project() + " " + c.arguments);
        EXPECT_EQ(o.status, c.status) << c.arguments << "\n" << o.err;
        EXPECT_NE(o.err.find(c.said), std::string::npos) << c.arguments << "\n" << o.err;
    }
    // A floor without a design has no prediction.
    auto o = run("heatmap " + project() + " --floor 3F --predicted --map signal --out " + file("p.csv").string());
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("計画がありません"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(file("p.csv")));
    o = run("plan " + project() + " --floor 3F");
    ASSERT_EQ(o.status, 0) << o.err;
    // Zero walls and zero planned APs confirm that no failing run, including --walls-from-demo on
    // the missing floor, wrote into the project.
    EXPECT_NE(o.out.find("壁 0 枚、計画 AP 0 台"), std::string::npos) << o.out;
}

}  // namespace
}  // namespace nimbrela
