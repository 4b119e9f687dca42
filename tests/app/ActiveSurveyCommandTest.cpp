// `nimbrela survey --iperf` through the program itself, against a real
// iperf3 server on loopback: every test recorded and plausible, a server
// killed in the middle of a point recorded as a failure with its reason, the
// next point measured again once the server is back; and the export.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "support/IperfServer.h"
#include "support/ProgramRun.h"
#include "survey/project/ProjectStore.h"

namespace nimbrela {
namespace {

using testing::IperfServer;

// Finds the active-test table by its header, which must follow a newline, and returns no rows if
// the export lacks it; every line after the header, up to the end of the text, becomes one row of
// comma-split fields.
std::vector<std::vector<std::string>> activeRows(const std::string& exported) {
    const size_t table = exported.find("\npoint,floor,x_m,y_m,time,test,");
    std::vector<std::vector<std::string>> rows;
    if (table == std::string::npos) return rows;
    std::istringstream in(exported.substr(table + 1));
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string v; std::getline(fields, v, ',');) f.push_back(v);
        // `getline` drops an empty last field, so a line ending in a comma gets its empty column
        // back here; a row whose reason column is empty still has 18 fields.
        if (!line.empty() && line.back() == ',') f.emplace_back();
        rows.push_back(f);
    }
    return rows;
}

class ActiveSurveyProgram : public ::testing::Test {
protected:
    // Each test gets its own freshly started iperf3 server on loopback, or is skipped when no
    // iperf3 exists on the machine.
    void SetUp() override {
        if (!IperfServer::available()) GTEST_SKIP() << "iperf3 is not installed: no server to measure against";
        server_ = std::make_unique<IperfServer>();
        ASSERT_TRUE(server_->running());
    }
    // Every survey run shares the same project file, demo source with seed 7, floor, plan, one
    // scan with no interval and data directory in the scratch directory, so only the measurement
    // options differ between runs and points accumulate in one project.
    testing::ProgramRun survey(const std::string& arguments) {
        return testing::runProgram(testing::builtProgram("app/nimbrela-headless") + " survey " + project() +
                                       " --source demo --seed 7 --floor G --plan demo --scans 1 --interval 0 "
                                       "--data-dir " + (scratch_.path() / "d").string() + " " + arguments,
                                   scratch_);
    }
    std::string project() const { return (scratch_.path() / "p.nimsurvey").string(); }
    std::string server() const { return "--iperf 127.0.0.1:" + std::to_string(server_->port()); }

    // Declared before `server_`, so the server is destroyed before the scratch directory.
    testing::ScratchDir scratch_;
    std::unique_ptr<IperfServer> server_;
};

TEST_F(ActiveSurveyProgram, MeasuresEveryPointAndRecordsAKilledServerAsAFailure) {
    // Two points with the default tests; the progress lines show four tests per point, which the
    // export count below relies on.
    auto o = survey(server() + " --seconds 1 --at 5,5 --at 20,12");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("点 1: TCP下り を測っています (1/4、127.0.0.1:"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("点 2: 遅延 を測っています (4/4、"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("測定失敗"), std::string::npos) << o.err;

    // The server dies during the download of point 3.
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        server_->stop();
    });
    o = survey(server() + " --seconds 3 --tests down,latency --at 30,20");
    killer.join();
    // Failed tests are recorded rather than aborting the run, so the exit status is still 0.
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("点 3: TCP下り 測定失敗: "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("点 3: 遅延 測定失敗: "), std::string::npos) << o.err;

    ASSERT_TRUE(server_->start());
    // Point 4 measures only the download, against the restarted server.
    o = survey(server() + " --seconds 1 --tests down --at 35,5");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err.find("測定失敗"), std::string::npos) << o.err;

    o = testing::runProgram(testing::builtProgram("app/nimbrela-headless") + " survey " + project() + " --export csv",
                            scratch_);
    ASSERT_EQ(o.status, 0) << o.err;
    const auto rows = activeRows(o.out);
    // Points 1 and 2 with 4 tests each, point 3 with 2 and point 4 with 1: 8 + 2 + 1 = 11 rows.
    ASSERT_EQ(rows.size(), 2u * 4 + 2 + 1) << o.out;
    for (const auto& f : rows) {
        ASSERT_EQ(f.size(), 18u);
        const std::string& test = f[5];
        const bool failed = f[0] == "3";
        // Column 17 holds the failure reason: it is filled for point 3's rows and empty for every
        // other row.
        EXPECT_EQ(f[17].empty(), !failed) << f[0] << " " << test << ": " << f[17];
        if (failed) {
            // A failure has no figures at all, not zeros.
            for (int column : {7, 8, 9, 10, 11}) EXPECT_EQ(f[static_cast<size_t>(column)], "");
            continue;
        }
        if (test == "down" || test == "up") EXPECT_GT(std::stod(f[7]), 100) << test;
        if (test == "udp") {
            EXPECT_NEAR(std::stod(f[7]), 5, 0.5);
            EXPECT_LE(std::stod(f[9]), 5);
        }
        if (test == "latency") {
            EXPECT_LT(std::stod(f[10]), 10);
            EXPECT_FALSE(f[12].empty());
        }
        // The demo adapter is connected: each result names its AP.
        EXPECT_EQ(f[13].size(), 17u) << f[0] << " " << test;
    }

    // A requirement term changed in the project.
    o = testing::runProgram(testing::builtProgram("app/nimbrela-headless") + " survey " + project() +
                                " --require 'voice:jitter<=20' --require 'data:tcp-down>=100'",
                            scratch_);
    ASSERT_EQ(o.status, 0) << o.err;
    {
        // Reopens the stored project to see that the run with only `--require` stored both new
        // terms while the voice latency term with limit 150, which the command did not pass, is
        // still present.
        const auto opened = survey::ProjectStore::open(project());
        ASSERT_TRUE(opened.store) << opened.error;
        const auto& terms = opened.store->project().requirementTerms;
        using survey::ActiveMetric;
        for (const survey::RequirementTerm& t : {survey::RequirementTerm{"voice", ActiveMetric::Jitter, true, 20},
                                                survey::RequirementTerm{"data", ActiveMetric::TcpDown, false, 100},
                                                survey::RequirementTerm{"voice", ActiveMetric::Latency, true, 150}})
            EXPECT_NE(std::find(terms.begin(), terms.end(), t), terms.end()) << t.profile << " " << t.limit;
    }

    // The maps of the tests: point 3 (failed) is left out of them.
    for (const char* map : {"tcp-down", "tcp-up", "jitter", "loss", "latency"}) {
        // Only point 4 added a download figure and point 3 failed, so tcp-down has points 1, 2 and
        // 4 (3 points) and every other map has points 1 and 2.
        const std::string out = (scratch_.path() / (std::string(map) + ".csv")).string();
        o = testing::runProgram(testing::builtProgram("app/nimbrela-headless") + " heatmap " + project() +
                                    " --floor G --map " + map + " --out " + out,
                                scratch_);
        ASSERT_EQ(o.status, 0) << map << ": " << o.err;
        EXPECT_NE(o.err.find(std::string(map) + " の地図: " + (std::string(map) == "tcp-down" ? "3" : "2") + " 点"),
                  std::string::npos)
            << o.err;
    }
}

// Each line is refused with exit status 2 before a project file exists: an unknown metric, a port
// above 65535, an unknown test name, zero seconds, tests without a server, and a server with no
// point.
TEST_F(ActiveSurveyProgram, WrongOptionsAreRefusedBeforeAnythingIsRecorded) {
    const char* wrong[] = {"--require 'voice:speed<=3'", "--iperf host:99999 --at 1,1", "--iperf h --tests down,fast --at 1,1",
                           "--iperf h --seconds 0 --at 1,1", "--tests down --at 1,1", "--iperf h"};
    for (const char* arguments : wrong) {
        const auto o = survey(arguments);
        EXPECT_EQ(o.status, 2) << arguments << ": " << o.err;
        EXPECT_FALSE(std::filesystem::exists(project())) << arguments;
    }
}

}  // namespace
}  // namespace nimbrela
