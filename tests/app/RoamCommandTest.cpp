// The headless roam command over a scripted connection.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "app/RoamCommand.h"
#include "support/WallTimeAt.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

// A fake whose connection answer changes at every poll, and which can run dry.
class ScriptedService : public FakeWlanService {
public:
    // exhausted() reports only this flag, so setting it ends the roam command after its first
    // poll, whatever the poll count.
    bool dry = false;
    bool exhausted() const override { return dry; }
};

// The built links differ only in the last BSSID byte and the quality. The expected rows print
// quality as quality / 2 − 100 dBm: 80 gives −60, 70 gives −65, 90 gives −55 and 88 gives −56.
layout::ConnectionFields link(uint8_t last, uint32_t quality) {
    layout::ConnectionFields c;
    c.bssid = {0x02, 0x00, 0x00, 0x00, 0x01, last};
    c.signalQuality = quality;
    c.rxRateKbps = 300000;
    c.txRateKbps = 200000;
    return c;
}

// Drives runHeadlessRoam against a scripted fake. `next` walks `polls` one entry per poll, and
// `sleeps` counts the waits the command asks for.
struct Harness {
    ScriptedService service;
    FakeClock clock;
    std::ostringstream out, err;
    // An index past the end of the vector is treated like nullopt: answer() leaves no
    // CurrentConnection answer at all.
    std::vector<std::optional<layout::ConnectionFields>> polls;  // one answer per poll; nullopt = not associated
    size_t next = 0;
    int sleeps = 0;

    // One connected adapter is listed, and the wall clock starts two seconds before midnight. This
    // way the expected rows show the time of day rolling over from 23:59:59 to 00:00:00.
    Harness() {
        service.interfaces = layout::encodeInterfaceList(
            {{Guid{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, u"wlan0 (hwsim)", layout::kStateConnected}});
        clock.setWallTime(wallTimeAt(2026, 12, 12, 23, 59, 58));
    }
    // Erasing first is needed for nullopt polls. Without it, a "not associated" poll would still
    // see the previous poll's connection.
    void answer() {
        service.queries.erase(WlanOpcode::CurrentConnection);
        if (next < polls.size() && polls[next]) {
            service.queries[WlanOpcode::CurrentConnection] = layout::encodeConnection(*polls[next]);
        }
        ++next;
    }
    // The first answer is installed before the command starts, so its first poll sees polls[0].
    // Each requested wait moves the fake clock by the interval and installs the next answer, so
    // one sleep stands for one poll interval.
    int run(int pollCount, int intervalMs) {
        answer();
        RoamCommandIo io{out, err, clock, [this](int ms) {
                             ++sleeps;
                             clock.advance(std::chrono::milliseconds(ms));
                             answer();
                         }};
        return runHeadlessRoam(service, RoamCommandOptions{pollCount, intervalMs}, io);
    }
};

TEST(RoamCommand, PrintsHeaderThenOneRowPerEvent) {
    Harness h;
    // Trace at 500 ms per poll: t=0 connects to ..:00, and t=0.5 stays on ..:00 at −65 without a
    // row. t=1.0 roams to ..:01, t=1.5 and t=2.0 are not associated, and t=2.5 reconnects.
    h.polls = {link(0x00, 80), link(0x00, 70), link(0x01, 90), std::nullopt, std::nullopt, link(0x01, 88)};
    EXPECT_EQ(h.run(6, 500), 0);
    // The roam row gives 1.0 s since the connection and the previous RSSI −65. The drop row falls
    // at 23:59:59.5. The reconnect at 00:00:00.5 has a 1.0 s gap (1.5 to 2.5 s), and the last
    // column counts roams only.
    EXPECT_EQ(h.out.str(),
              "時刻,種別,BSSID,RSSI,間隔秒,前RSSI,瞬断秒,通算回数\r\n"
              "23:59:58,接続,02:00:00:00:01:00,-60,,,,0\r\n"
              "23:59:59,ローミング,02:00:00:00:01:01,-55,1.0,-65,,1\r\n"
              "23:59:59,切断,,,,,,1\r\n"
              "00:00:00,再接続,02:00:00:00:01:01,-56,,,1.0,1\r\n");
    EXPECT_EQ(h.sleeps, 5) << "no wait after the last poll";
    // The summary on stderr counts the one roam, plus the one drop-out with its 1.0 s total.
    EXPECT_NE(h.err.str().find("ローミング 1回"), std::string::npos) << h.err.str();
    EXPECT_NE(h.err.str().find("瞬断 1回 / 計 1.0秒"), std::string::npos) << h.err.str();
}

TEST(RoamCommand, EndsWhenTheSourceRunsDry) {
    Harness h;
    h.polls = {link(0x00, 80), link(0x00, 80), link(0x00, 80)};
    h.service.dry = true;
    // A poll count of 0 is what parsing gives when --polls is absent. Here only the dry source
    // ends the run, with no sleep and only the header and first row.
    EXPECT_EQ(h.run(0, 1000), 0);
    EXPECT_EQ(h.sleeps, 0);
    EXPECT_EQ(h.out.str(),
              "時刻,種別,BSSID,RSSI,間隔秒,前RSSI,瞬断秒,通算回数\r\n23:59:58,接続,02:00:00:00:01:00,-60,,,,0\r\n");
}

TEST(RoamCommand, NoAdapterIsAnError) {
    Harness h;
    // With an empty adapter list, the command exits 1 and prints nothing to stdout, not even the
    // CSV header.
    h.service.interfaces = layout::encodeInterfaceList({});
    EXPECT_EQ(h.run(3, 0), 1);
    EXPECT_EQ(h.out.str(), "");
    EXPECT_NE(h.err.str().find("無線アダプタが見つかりません"), std::string::npos);
}

TEST(RoamCommand, PollsOption) {
    const ParseResult parsed = parseCommandLine({"roam", "--source", "demo", "--polls", "60", "--interval", "250"});
    ASSERT_TRUE(parsed.commandLine) << parsed.error;
    EXPECT_EQ(parsed.commandLine->command, "roam");
    EXPECT_EQ(parsed.commandLine->polls, 60);
    EXPECT_EQ(parsed.commandLine->intervalMs, 250);
    EXPECT_TRUE(parsed.commandLine->extra.empty());
    // Without --polls, the count is 0. A negative value, or a --polls with no value, makes parsing
    // fail.
    EXPECT_EQ(parseCommandLine({"roam"}).commandLine->polls, 0);
    EXPECT_FALSE(parseCommandLine({"roam", "--polls", "-1"}).commandLine);
    EXPECT_FALSE(parseCommandLine({"roam", "--polls"}).commandLine);
}

// The installed command on the demo connection, which roams and drops out by itself.
TEST(RoamProgram, FollowsTheDemoConnection) {
    namespace fs = std::filesystem;
    // mkdtemp rewrites the XXXXXX in the buffer in place, so after the call `pattern` holds the
    // created folder's path.
    std::string pattern = (fs::temp_directory_path() / "nimbrela-roam-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path scratch = pattern;
    fs::create_directory(scratch / "data");
    // Runs the built program through the shell, sending stdout and stderr to files in the scratch
    // folder and pointing its data folder there as well. It returns the exit status and the stdout
    // text.
    const auto run = [&](const std::string& arguments) {
        const std::string command = std::string(NIMBRELA_BINARY_DIR) + "/app/nimbrela-headless " + arguments +
                                    " --data-dir " + (scratch / "data").string() + " >" + (scratch / "out").string() +
                                    " 2>" + (scratch / "err").string();
        const int raw = std::system(command.c_str());
        std::ifstream in(scratch / "out", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // std::system returns a wait status. A process ended by a signal has no exit code, so -1
        // is reported for it.
        return std::pair{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    };

    // An interval of 0 lets all 200 polls of the demo connection run without real waiting.
    const auto [status, out] = run("roam --source demo --polls 200 --interval 0");
    EXPECT_EQ(status, 0);
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r') << "CR LF line ends";
        line.pop_back();
        std::vector<std::string> fields;
        std::string field;
        // A trailing comma is appended because getline drops an empty last field. For example,
        // "23:59:59,切断,,,,,,1" still yields 8 fields, and a row ending in an empty column keeps
        // it.
        std::istringstream split(line + ",");
        while (std::getline(split, field, ',')) fields.push_back(field);
        ASSERT_EQ(fields.size(), 8u) << line;
        rows.push_back(fields);
    }
    // The header plus at least four event rows: the first connection and at least one each of
    // roam, drop and reconnect.
    ASSERT_GE(rows.size(), 5u) << out;
    EXPECT_EQ(rows[0][0], "時刻");
    EXPECT_EQ(rows[1][1], "接続") << "the connection found at the first poll";
    std::vector<std::string> kinds;
    for (size_t i = 1; i < rows.size(); ++i) kinds.push_back(rows[i][1]);
    for (const char* kind : {"ローミング", "切断", "再接続"}) {
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
    }
    EXPECT_TRUE(fs::is_empty(scratch / "data")) << "the command writes no file";

    // An unknown option makes the program exit with status 2.
    EXPECT_EQ(run("roam --source demo --frobnicate").first, 2);
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace nimbrela
