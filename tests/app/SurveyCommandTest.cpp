// The headless survey and heatmap commands through the program itself, on
// the demo floor.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ProgramRun.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;
using testing::builtProgram;
using testing::readWholeFile;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

class SurveyProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }
    testing::ProgramRun run(const std::string& arguments) {
        return testing::runProgram(builtProgram("app/nimbrela-headless") + " " + arguments, scratch_);
    }
    fs::path file(const std::string& name) const { return scratch_.path() / name; }
    std::string project() const { return file("office.nimsurvey").string(); }
    testing::ScratchDir scratch_;
};

TEST_F(SurveyProgram, RecordsPointsAndExportsEveryReading) {
    auto o = run("survey " + project() + " --source demo --seed 7 --floor 3F --plan demo --at 5,5 --at 20.5,12");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("点 1 を記録しました: 3F (5, 5 m)"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("点 2 を記録しました: 3F (20.5, 12 m)"), std::string::npos) << o.err;

    // Once the floor exists, its plan stays as it was.
    o = run("survey " + project() + " --source demo --seed 7 --floor 3F --plan demo --at 35,20 --scans 3");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("既にあります"), std::string::npos) << o.err;

    o = run("survey " + project() + " --export csv");
    ASSERT_EQ(o.status, 0) << o.err;
    const auto rows = lines(o.out);
    ASSERT_GT(rows.size(), 3u * 20);
    EXPECT_EQ(rows[0], "point,floor,x_m,y_m,time,enabled,bssid,ssid,band,ch,rssi");
    std::set<std::string> points;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto f = fields(rows[i]);
        ASSERT_GE(f.size(), 11u) << rows[i];
        points.insert(f[0] + "@" + f[2] + "," + f[3]);
        EXPECT_EQ(f[1], "3F");
        EXPECT_EQ(f[5], "1");
        const int rssi = std::stoi(f.back());
        EXPECT_GE(rssi, -95);
        EXPECT_LE(rssi, -25);
    }
    EXPECT_EQ(points, (std::set<std::string>{"1@5,5", "2@20.5,12", "3@35,20"}));
}

TEST_F(SurveyProgram, WritesTheMapAsARasterAndAsAPicture) {
    ASSERT_EQ(run("survey " + project() + " --source demo --floor 3F --plan demo --at 5,5 --at 9,5 --at 5,9").status,
              0);

    auto o = run("heatmap " + project() + " --floor 3F --map signal --ssid Nimbrela-Office --cell 1 --out " +
                 file("signal.csv").string());
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("signal の地図: 3 点、推定誤差 ±"), std::string::npos) << o.err;
    const auto rows = lines(readWholeFile(file("signal.csv")));
    ASSERT_EQ(rows.size(), 1u + 40 * 25);
    EXPECT_EQ(rows[0], "x_m,y_m,value");
    EXPECT_EQ(rows[1].rfind("0.5,0.5,-", 0), 0u) << rows[1];
    size_t known = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto f = fields(rows[i]);
        ASSERT_EQ(f.size(), 3u) << rows[i];
        const double x = std::stod(f[0]), y = std::stod(f[1]);
        // Three points make no fit: their standard error grows with the
        // distance, sqrt(2² + (0.75 d)²) dB, and past 6 dB nothing is known.
        const double nearest = std::min({std::hypot(x - 5, y - 5), std::hypot(x - 9, y - 5), std::hypot(x - 5, y - 9)});
        EXPECT_EQ(f[2].empty(), std::hypot(2.0, 0.75 * nearest) > 6) << rows[i];
        known += !f[2].empty();
    }
    EXPECT_GT(known, 100u);

    o = run("heatmap " + project() + " --floor 3F --map snr --out " + file("snr.png").string());
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("-95 dBm と仮定"), std::string::npos) << o.err;
    const std::string png = readWholeFile(file("snr.png"));
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
    const auto be32 = [&](size_t at) {
        return (uint32_t{static_cast<uint8_t>(png[at])} << 24) | (uint32_t{static_cast<uint8_t>(png[at + 1])} << 16) |
               (uint32_t{static_cast<uint8_t>(png[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(png[at + 3])};
    };
    // 20 pixels to the metre over the 40 × 25 m floor, and the legend beside it.
    EXPECT_EQ(be32(16), 800u + 120u);
    EXPECT_EQ(be32(20), 500u);
}

TEST_F(SurveyProgram, WrongCommandLinesAndBadFilesAreRefusedAndTouchNothing) {
    const fs::path notes = file("notes.nimsurvey");
    std::ofstream(notes) << "not a survey";
    const std::string bad = notes.string();
    const std::string missing = file("missing.nimsurvey").string();
    struct Case {
        std::string arguments;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"survey --source demo --floor 1F --at 1,1", 2, "プロジェクトファイル"},
        {"survey " + missing + " --source demo --at 1,1", 2, "--floor"},
        {"survey " + missing + " --source demo --floor 1F --at 1:1", 2, "--at"},
        {"survey " + missing + " --source demo --floor 1F --plan plan.png --at 1,1", 2, "--scale"},
        {"survey " + missing + " --floor 1F", 2, "--export"},
        {"survey " + missing + " --export xml", 2, "xml"},
        {"survey " + missing + " --export csv", 1, "見つかりません"},
        {"survey " + bad + " --source demo --floor 1F --at 1,1", 1, "ではありません"},
        {"heatmap " + bad + " --floor 1F --map signal --out m.csv", 1, "ではありません"},
        {"heatmap " + missing + " --floor 1F --map heat --out m.csv", 2, "--map"},
        {"heatmap " + missing + " --floor 1F --map signal --out m.gif", 2, "--out"},
        {"heatmap " + missing + " --floor 1F --map signal --ssid A --bssid B --out m.csv", 2, "--bssid"},
        {"heatmap " + missing + " --floor 1F --map signal --exclude 1,x --out m.csv", 2, "--exclude"},
        {"heatmap " + missing + " --map signal --out m.csv", 2, "--floor"},
        {"heatmap " + missing + " --floor 1F --map signal --out m.pdf", 2, "PDF"},
        {"heatmap " + missing + " --floor 1F --map signal --out m.csv --colour red", 2, "--colour"},
    };
    for (const Case& c : cases) {
        const auto o = run(c.arguments);
        EXPECT_EQ(o.status, c.status) << c.arguments << ": " << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.arguments << ": " << o.err;
        EXPECT_FALSE(fs::exists(missing)) << c.arguments;
        EXPECT_EQ(readWholeFile(notes), "not a survey") << c.arguments;
    }
    // A floor the project does not have.
    ASSERT_EQ(run("survey " + project() + " --source demo --floor 3F --at 1,1").status, 0);
    const auto o = run("heatmap " + project() + " --floor 9F --map signal --out " + file("m.csv").string());
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("9F"), std::string::npos);
    EXPECT_FALSE(fs::exists(file("m.csv")));
}

}  // namespace
}  // namespace nimbrela
