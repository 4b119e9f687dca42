// The headless survey and heatmap commands through the program itself, on
// the demo floor.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/ProgramRun.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;
using testing::builtProgram;
using testing::readWholeFile;

// Splits on '\n' only, so a '\r' at a line end stays in the string.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// getline yields no field after a final comma, so one empty field is added. For example, "1,2,"
// gives {"1", "2", ""}, while an empty line gives no fields.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

class SurveyProgram : public ::testing::Test {
protected:
    // Each test needs its own scratch folder; a test stops at once if the folder could not be
    // made.
    void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }
    testing::ProgramRun run(const std::string& arguments) {
        // Runs the built headless program with the scratch folder and returns its status, stdout
        // and stderr.
        return testing::runProgram(builtProgram("app/nimbrela-headless") + " " + arguments, scratch_);
    }
    fs::path file(const std::string& name) const { return scratch_.path() / name; }
    std::string project() const { return file("office.nimsurvey").string(); }
    testing::ScratchDir scratch_;
};

TEST_F(SurveyProgram, RecordsPointsAndExportsEveryReading) {
    // Recording prints nothing on stdout. Each point is reported on stderr with its number, floor
    // and coordinates.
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
    // The export must hold more than 60 readings over three points, which means more than 20 per
    // point on average.
    ASSERT_GT(rows.size(), 3u * 20);
    EXPECT_EQ(rows[0], "point,floor,x_m,y_m,time,enabled,bssid,ssid,band,ch,rssi");
    std::set<std::string> points;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto f = fields(rows[i]);
        ASSERT_GE(f.size(), 11u) << rows[i];
        // A "number@x,y" key per row. The set must end up with exactly the three recorded points
        // and coordinates, numbered in recording order.
        points.insert(f[0] + "@" + f[2] + "," + f[3]);
        EXPECT_EQ(f[1], "3F");
        EXPECT_EQ(f[5], "1");
        const int rssi = std::stoi(f.back());
        EXPECT_GE(rssi, -95);
        EXPECT_LE(rssi, -25);
    }
    EXPECT_EQ(points, (std::set<std::string>{"1@5,5", "2@20.5,12", "3@35,20"}));
}

TEST_F(SurveyProgram, ApNamesAreTakenInFromCsvAndWrittenOut) {
    ASSERT_EQ(run("survey " + project() + " --source demo --floor 3F --plan demo --at 5,5").status, 0);
    {
        std::ofstream csv(file("names.csv"));
        // Two rows are valid: a wildcard pattern, and a range whose name contains a comma and so
        // is quoted. The fourth line is not a BSSID and is reported by its line number.
        csv << "BSSID,Name\n02:00:5E:00:01:*,Box 1\n02:00:5E:00:01:A0-A3,\"Box 1, 5 GHz\"\nnot a bssid,x\n";
    }
    auto o = run("survey " + project() + " --ap-names " + file("names.csv").string());
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("2 件"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("line 4"), std::string::npos) << o.err;
    o = run("survey " + project() + " --export-ap-names " + file("out.csv").string());
    ASSERT_EQ(o.status, 0) << o.err;
    std::ifstream in(file("out.csv"));
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    // The export ends lines in CR LF and quotes the name holding a comma again.
    EXPECT_EQ(written, "BSSID,Name\r\n02:00:5E:00:01:*,Box 1\r\n02:00:5E:00:01:A0-A3,\"Box 1, 5 GHz\"\r\n");
    // A file that is not there is said, and the names stay.
    o = run("survey " + project() + " --ap-names " + file("none.csv").string());
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("none.csv"), std::string::npos) << o.err;
    ASSERT_EQ(run("survey " + project() + " --export-ap-names " + file("again.csv").string()).status, 0);
    std::ifstream again(file("again.csv"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), written);
}

TEST_F(SurveyProgram, WritesTheMapAsARasterAndAsAPicture) {
    ASSERT_EQ(run("survey " + project() + " --source demo --floor 3F --plan demo --at 5,5 --at 9,5 --at 5,9").status,
              0);

    auto o = run("heatmap " + project() + " --floor 3F --map signal --ssid Nimbrela-Office --cell 1 --out " +
                 file("signal.csv").string());
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("signal の地図: 3 点、推定誤差 ±"), std::string::npos) << o.err;
    const auto rows = lines(readWholeFile(file("signal.csv")));
    // A 1 m cell over the 40 × 25 m floor gives 1000 rows, plus the header.
    ASSERT_EQ(rows.size(), 1u + 40 * 25);
    EXPECT_EQ(rows[0], "x_m,y_m,value");
    // The first cell is named by its centre (0.5, 0.5), and its value is negative dBm.
    EXPECT_EQ(rows[1].rfind("0.5,0.5,-", 0), 0u) << rows[1];
    size_t known = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto f = fields(rows[i]);
        ASSERT_EQ(f.size(), 3u) << rows[i];
        const double x = std::stod(f[0]), y = std::stod(f[1]);
        // Three points make no fit: their standard error grows with the
        // distance, sqrt(2² + (0.75 d)²) dB, and past 6 dB nothing is known.
        const double nearest = std::min({std::hypot(x - 5, y - 5), std::hypot(x - 9, y - 5), std::hypot(x - 5, y - 9)});
        // A cell is empty exactly where sqrt(4 + (0.75 d)²) > 6, that is where 0.75 d > sqrt(32) ≈
        // 5.66, or d > about 7.54 m from the nearest point.
        EXPECT_EQ(f[2].empty(), std::hypot(2.0, 0.75 * nearest) > 6) << rows[i];
        known += !f[2].empty();
    }
    EXPECT_GT(known, 100u);

    o = run("heatmap " + project() + " --floor 3F --map snr --out " + file("snr.png").string());
    ASSERT_EQ(o.status, 0) << o.err;
    // The SNR map assumes a −95 dBm noise floor and says so on stderr.
    EXPECT_NE(o.err.find("-95 dBm と仮定"), std::string::npos) << o.err;
    const std::string png = readWholeFile(file("snr.png"));
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
    // Reads a big-endian 32-bit value. IHDR keeps the width at byte 16 and the height at byte 20,
    // right after the signature, the length and the chunk type.
    const auto be32 = [&](size_t at) {
        return (uint32_t{static_cast<uint8_t>(png[at])} << 24) | (uint32_t{static_cast<uint8_t>(png[at + 1])} << 16) |
               (uint32_t{static_cast<uint8_t>(png[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(png[at + 3])};
    };
    // 20 pixels to the metre over the 40 × 25 m floor, and the legend beside it.
    EXPECT_EQ(be32(16), 800u + 120u);
    // 25 m at 20 px/m gives the 500 px height; the legend adds no height.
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
    // Command-line mistakes exit 2, and each message names the offending option or value. A
    // missing project on export, or a file that is not a survey, exits 1.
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
        // After every case, the missing project must still not exist and the bad file must be
        // unchanged.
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

// Writes `bytes` to a file of the scratch folder and gives its path.
std::string planOf(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string pngHeader(uint32_t width, uint32_t height) {
    // The length is given because the literal holds NUL bytes, which would otherwise end the
    // string early. The first 16 bytes are the signature, the IHDR length 13 and "IHDR".
    std::string s("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (const uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    // After the sizes come bit depth 8, colour type 2, and zero compression, filter and interlace,
    // then four zero CRC bytes. No image data chunk follows.
    return s + std::string("\x08\x02\0\0\0", 5) + std::string(4, '\0');  // 8-bit RGB, CRC left wrong
}

TEST_F(SurveyProgram, PlansThatAreNoFileOrAreBrokenAreRefusedAndLeaveNoProject) {
    const fs::path folder = file("plans");
    fs::create_directory(folder);
    ASSERT_EQ(mkfifo(file("fifo").c_str(), 0600), 0);
    // The plans are: a missing path, a folder, a FIFO, an endless device, zero size, a header
    // without pixels, enormous and very large sizes, a bare JPEG start, and PDF and SVG
    // look-alikes. A FIFO with no writer would block a plain open for reading.
    const std::string cases[] = {
        "/nonexistent.png",
        folder.string(),
        file("fifo").string(),
        "/dev/zero",
        planOf(file("empty.png"), pngHeader(0, 0)),
        planOf(file("cut.png"), pngHeader(40, 30)),
        planOf(file("huge.png"), pngHeader(0x7FFFFFFF, 0x7FFFFFFF)),
        planOf(file("wide.png"), pngHeader(60000, 60000)),
        planOf(file("three.jpg"), "\xFF\xD8\xFF"),
        planOf(file("fake.pdf"), "%PDF-1.4 not really"),
        planOf(file("fake.svg"), "<svg width='10'"),
    };
    for (const std::string& plan : cases) {
        const auto o = run("survey " + project() + " --source demo --floor 1F --plan " + plan +
                           " --scale 0.05 --at 1,1");
        EXPECT_EQ(o.status, 1) << plan << ": " << o.err;
        EXPECT_NE(o.err.find("図面"), std::string::npos) << plan << ": " << o.err;
        // Each refusal is a single line on stderr.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        // A refused plan must not leave a half-made project file behind.
        EXPECT_FALSE(fs::exists(project())) << plan;
    }
}

TEST_F(SurveyProgram, APointOffTheFloorIsRefused) {
    // On a new project, a point far beyond the demo plan is refused before any project file is
    // created.
    auto o = run("survey " + project() + " --source demo --floor G --plan demo --at 20000,20000");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("階の外"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(project()));
    ASSERT_EQ(run("survey " + project() + " --source demo --floor G --plan demo --at 1,1").status, 0);
    const std::string before = readWholeFile(project());
    // On an existing floor, a negative y is refused too, and the file stays byte-identical.
    o = run("survey " + project() + " --source demo --floor G --at 1,-3");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("階の外"), std::string::npos) << o.err;
    EXPECT_EQ(readWholeFile(project()), before);
    // The earlier refusals did not damage the project: a map of floor G can still be written.
    EXPECT_EQ(run("heatmap " + project() + " --floor G --map signal --out " + file("m.png").string()).status, 0);
}

TEST_F(SurveyProgram, AReadOnlyProjectIsExportedAndMappedAndSaysSoWhenRecordedInto) {
    ASSERT_EQ(run("survey " + project() + " --source demo --floor 3F --plan demo --at 5,5").status, 0);
    const std::string before = readWholeFile(project());
    // Neither the file nor its folder can be written: as another user when
    // the tests run as root, else by their modes.
    const fs::path out = fs::temp_directory_path() / ("nimbrela-ro-" + std::to_string(getpid()) + ".csv");
    std::string as;
    if (geteuid() == 0) {
        // Root passes mode checks, so others get read and search rights, and the commands run as
        // user and group 65534 through setpriv.
        fs::permissions(scratch_.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        fs::permissions(project(), fs::perms::others_read, fs::perm_options::add);
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    } else {
        // Without root, the project is made read-only and the folder loses its write bit, so no
        // new file can appear beside the project.
        fs::permissions(project(), fs::perms::owner_read);
        fs::permissions(scratch_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    const auto headless = builtProgram("app/nimbrela-headless");
    const auto runAs = [&](const std::string& arguments) {
        return testing::runProgram(as + headless + " " + arguments, scratch_);
    };
    auto o = runAs("survey " + project() + " --export csv");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("3F"), std::string::npos) << o.out;
    o = runAs("heatmap " + project() + " --floor 3F --map signal --out " + out.string());
    EXPECT_EQ(o.status, 0) << o.err;
    o = runAs("survey " + project() + " --source demo --floor 3F --at 6,6");
    EXPECT_EQ(o.status, 1);
    // Recording into the project must report it as read-only, not as broken.
    EXPECT_NE(o.err.find("読み取り専用"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("壊れています"), std::string::npos) << o.err;
    // Write rights are given back before the checks below and before the scratch folder is
    // removed.
    fs::permissions(scratch_.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(project(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(readWholeFile(project()), before);
    // No file named with a "-wal" suffix may be left beside the project.
    EXPECT_FALSE(fs::exists(project() + "-wal"));
    std::error_code ec;
    fs::remove(out, ec);
}

TEST_F(SurveyProgram, ASelectionThatMatchesNothingIsSaidAndWritesNoMap) {
    ASSERT_EQ(run("survey " + project() + " --source demo --floor 3F --plan demo --at 5,5").status, 0);
    const auto o =
        run("heatmap " + project() + " --floor 3F --map signal --ssid no-such-ssid --out " + file("m.csv").string());
    // A selection matching no measurement exits 1 with a message, and no map file is created.
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("条件に合う測定がありません"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(file("m.csv")));
}

}  // namespace
}  // namespace nimbrela
