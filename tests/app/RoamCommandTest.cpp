// The headless roam command over a scripted connection.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "app/RoamCommand.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

// A fake whose connection answer changes at every poll, and which can run dry.
class ScriptedService : public FakeWlanService {
public:
    bool dry = false;
    bool exhausted() const override { return dry; }
};

layout::ConnectionFields link(uint8_t last, uint32_t quality) {
    layout::ConnectionFields c;
    c.bssid = {0x02, 0x00, 0x00, 0x00, 0x01, last};
    c.signalQuality = quality;
    c.rxRateKbps = 300000;
    c.txRateKbps = 200000;
    return c;
}

struct Harness {
    ScriptedService service;
    FakeClock clock;
    std::ostringstream out, err;
    std::vector<std::optional<layout::ConnectionFields>> polls;  // one answer per poll; nullopt = not associated
    size_t next = 0;
    int sleeps = 0;

    Harness() {
        service.interfaces = layout::encodeInterfaceList(
            {{Guid{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, u"wlan0 (hwsim)", layout::kStateConnected}});
        clock.time = LocalTime{2026, 12, 12, 23, 59, 58};
    }
    void answer() {
        service.queries.erase(WlanOpcode::CurrentConnection);
        if (next < polls.size() && polls[next]) {
            service.queries[WlanOpcode::CurrentConnection] = layout::encodeConnection(*polls[next]);
        }
        ++next;
    }
    int run(int pollCount, int intervalMs) {
        answer();
        RoamCommandIo io{out, err, clock, [this](int ms) {
                             ++sleeps;
                             clock.advance(ms / 1000.0);
                             answer();
                         }};
        return runHeadlessRoam(service, RoamCommandOptions{pollCount, intervalMs}, io);
    }
};

TEST(RoamCommand, PrintsHeaderThenOneRowPerEvent) {
    Harness h;
    h.polls = {link(0x00, 80), link(0x00, 70), link(0x01, 90), std::nullopt, std::nullopt, link(0x01, 88)};
    EXPECT_EQ(h.run(6, 500), 0);
    EXPECT_EQ(h.out.str(),
              "時刻,種別,BSSID,RSSI,間隔秒,前RSSI,瞬断秒,通算回数\r\n"
              "23:59:58,接続,02:00:00:00:01:00,-60,,,,0\r\n"
              "23:59:59,ローミング,02:00:00:00:01:01,-55,1.0,-65,,1\r\n"
              "23:59:59,切断,,,,,,1\r\n"
              "00:00:00,再接続,02:00:00:00:01:01,-56,,,1.0,1\r\n");
    EXPECT_EQ(h.sleeps, 5) << "no wait after the last poll";
    EXPECT_NE(h.err.str().find("ローミング 1回"), std::string::npos) << h.err.str();
    EXPECT_NE(h.err.str().find("瞬断 1回 / 計 1.0秒"), std::string::npos) << h.err.str();
}

TEST(RoamCommand, EndsWhenTheSourceRunsDry) {
    Harness h;
    h.polls = {link(0x00, 80), link(0x00, 80), link(0x00, 80)};
    h.service.dry = true;
    EXPECT_EQ(h.run(0, 1000), 0);
    EXPECT_EQ(h.sleeps, 0);
    EXPECT_EQ(h.out.str(), "時刻,種別,BSSID,RSSI,間隔秒,前RSSI,瞬断秒,通算回数\r\n23:59:58,接続,02:00:00:00:01:00,-60,,,,0\r\n");
}

TEST(RoamCommand, NoAdapterIsAnError) {
    Harness h;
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
    EXPECT_EQ(parseCommandLine({"roam"}).commandLine->polls, 0);
    EXPECT_FALSE(parseCommandLine({"roam", "--polls", "-1"}).commandLine);
    EXPECT_FALSE(parseCommandLine({"roam", "--polls"}).commandLine);
}

}  // namespace
}  // namespace nimbrela
