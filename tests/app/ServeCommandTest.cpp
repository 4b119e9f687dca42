// `nimbrela serve`: its schedule, its options, and its scan cycle beside the
// HTTP server while clients misbehave.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/ServeCommand.h"
#include "metrics/MetricsHttpServer.h"
#include "support/RawHttp.h"
#include "wlan/demo/DemoService.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

using namespace layout;

// The value of the sample line that starts with `head` (name and labels), or -1.
double valueOf(const std::string& scrape, const std::string& head) {
    // The leading newline and trailing space make only a whole sample head match, not a longer
    // name sharing its prefix. The value starts past those two characters, so for "\nx 4" and head
    // "x", stod reads from "4".
    const size_t at = scrape.find("\n" + head + " ");
    if (at == std::string::npos) return -1;
    return std::stod(scrape.substr(at + head.size() + 2));
}

// Counts the occurrences of `head` right after a newline; restarting one past each hit finds every
// line.
size_t linesStartingWith(const std::string& scrape, const std::string& head) {
    size_t n = 0;
    for (size_t at = scrape.find("\n" + head); at != std::string::npos; at = scrape.find("\n" + head, at + 1)) ++n;
    return n;
}

// A fake that may run dry after a number of scans.
class CountingService : public FakeWlanService {
public:
    // Each scan counts this down while it is positive, and reaching 0 makes exhausted() true. For
    // example, 2 ends the source after the second scan.
    int scansUntilExhausted = -1;  // -1: never
    WlanError scan(WlanHandle h, const Guid& g) override {
        if (scansUntilExhausted > 0) --scansUntilExhausted;
        return FakeWlanService::scan(h, g);
    }
    bool exhausted() const override { return scansUntilExhausted == 0; }
};

// Runs the loop on a fake clock until `seconds` of it have passed.
struct ServeRun {
    FakeClock clock{std::chrono::system_clock::from_time_t(1765591234)};
    std::ostringstream err;
    // Set by the sleep callback once the fake steady time reaches `end`. runServeLoop is given it
    // as the stop flag.
    std::atomic<bool> stop{false};
    std::vector<int> sleeps;
    std::string lastScrape;
    int publishes = 0;
    ServeLoopOptions options;

    ServeRun() { options.sensor.sensorName = "t"; }

    // `serve` gets every scrape too, when given.
    int run(WlanService& service, double seconds, std::function<void(const std::string&)> serve = {}) {
        // The run length is measured on the fake steady clock from the current fake time, so no
        // real time passes.
        const SteadyTime end = clock.steadyTime() +
                               std::chrono::duration_cast<SteadyTime::duration>(std::chrono::duration<double>(seconds));
        ServeLoopIo io{err, clock,
                       [&](int ms) {
                           sleeps.push_back(ms);
                           clock.advance(std::chrono::milliseconds(ms));
                           if (clock.steadyTime() >= end) stop = true;
                       },
                       stop,
                       [&](std::string scrape) {
                           if (serve) serve(scrape);
                           lastScrape = std::move(scrape);
                           ++publishes;
                       }};
        return runServeLoop(service, nullptr, options, io);
    }
};

// One connected adapter seeing one BSS at −60 dBm on 5180000 kHz.
CountingService oneApService() {
    CountingService service;
    service.interfaces = encodeInterfaceList({{Guid{1}, u"wlan0", kStateConnected}});
    BssFields b;
    b.ssid = {'l', 'a', 'b'};
    b.bssid = {0x02, 0, 0, 0, 0, 1};
    b.rssiDbm = -60;
    b.centerFrequencyKhz = 5180000;
    service.bssList = encodeBssList({b});
    return service;
}

TEST(ServeLoop, ScansAtTheIntervalAndPollsTheLinkEverySecond) {
    CountingService service = oneApService();
    ServeRun r;
    r.options.intervalMs = 2500;
    ASSERT_EQ(r.run(service, 10.0), 0);
    // Scans at 0, 2.5, 5 and 7.5 s; link polls at every whole second.
    EXPECT_EQ(r.sleeps, (std::vector<int>{1000, 1000, 500, 500, 1000, 1000, 1000, 1000, 500, 500, 1000, 1000}));
    EXPECT_EQ(service.scannedGuids.size(), 4u);
    EXPECT_EQ(valueOf(r.lastScrape, "nimbrela_scans_total{sensor=\"t\"}"), 4);
    size_t statisticsQueries = 0;  // one per link poll
    for (const auto& [guid, opcode] : service.queried) statisticsQueries += opcode == WlanOpcode::Statistics;
    // Link polls at 0 through 9 s make ten Statistics queries. No step runs at 10 s, because stop
    // is set there.
    EXPECT_EQ(statisticsQueries, 10u);
    EXPECT_EQ(r.publishes, 12) << "a scrape after every step";
    EXPECT_EQ(service.openHandles(), 0);
}

TEST(ServeLoop, ShortIntervalsPollTheLinkWithEveryScan) {
    // These three values fit min(interval, 1000): a 500 ms scan interval polls the link every 500
    // ms.
    EXPECT_EQ(linkPollPeriodMs(500), 500);
    EXPECT_EQ(linkPollPeriodMs(1000), 1000);
    EXPECT_EQ(linkPollPeriodMs(10000), 1000);
}

TEST(ServeLoop, CountsTheDemoLinksRoamsAndDropOuts) {
    DemoService demo(1);
    ServeRun r;
    r.options.intervalMs = 10000;
    ASSERT_EQ(r.run(demo, 120.0), 0);
    // At a 10 s interval over 120 s, scans run at 0, 10, …, 110 s, which makes 12.
    EXPECT_EQ(valueOf(r.lastScrape, "nimbrela_scans_total{sensor=\"t\"}"), 12);
    EXPECT_GE(valueOf(r.lastScrape, "nimbrela_link_roams_total{sensor=\"t\"}"), 3);
    EXPECT_GE(valueOf(r.lastScrape, "nimbrela_link_dropouts_total{sensor=\"t\"}"), 1);
    EXPECT_GE(linesStartingWith(r.lastScrape, "nimbrela_bss_signal_dbm{"), 40u);
}

TEST(ServeLoop, AnEndedSourceKeepsItsLastScrapeOnOffer) {
    CountingService service = oneApService();
    // Exhaustion comes after the second scan. The loop keeps running until 6 s, but the scrape
    // stays at two scans and the one BSS line.
    service.scansUntilExhausted = 2;
    ServeRun r;
    r.options.intervalMs = 1000;
    ASSERT_EQ(r.run(service, 6.0), 0);
    EXPECT_EQ(service.scannedGuids.size(), 2u);
    EXPECT_EQ(valueOf(r.lastScrape, "nimbrela_scans_total{sensor=\"t\"}"), 2);
    EXPECT_EQ(linesStartingWith(r.lastScrape, "nimbrela_bss_signal_dbm{"), 1u);
    const std::string err = r.err.str();
    EXPECT_NE(err.find("取得元の終わり"), std::string::npos) << err;
    // find and rfind agree only if the end-of-source message appears exactly once on stderr.
    EXPECT_EQ(err.find("取得元の終わり"), err.rfind("取得元の終わり")) << "said once";
}

TEST(ServeLoop, NoAdapterIsAnError) {
    CountingService service;
    service.interfaces = encodeInterfaceList({});
    ServeRun r;
    // Without an adapter, the loop returns 1 before publishing any scrape.
    EXPECT_EQ(r.run(service, 5.0), 1);
    EXPECT_EQ(r.publishes, 0);
    EXPECT_NE(r.err.str().find("無線アダプタが見つかりません"), std::string::npos);
}

// Clients that connect and say nothing, or half a request, fill every
// connection the server allows; the scan cycle goes on regardless, and once
// the idle ones time out the latest scrape is served.
TEST(ServeLoop, IdleClientsDoNotHoldUpTheScans) {
    HttpServerLimits limits;
    // Eight connections at most, all allowed from one address. Idle connections are closed after 1
    // s.
    limits.connections = 8;
    limits.connectionsPerAddress = 8;
    limits.idleTimeoutSeconds = 1;
    std::string error;
    const auto server = MetricsHttpServer::start(ListenAddress{"127.0.0.1", 0, false}, limits, error);
    ASSERT_TRUE(server) << error;

    std::vector<test::RawConnection> idle;
    // Twelve clients exceed the eight allowed slots. Every second one sends the start of a request
    // line and then nothing more.
    for (int i = 0; i < 12; ++i) {
        idle.emplace_back(server->port());
        if (i % 2 == 1) idle.back().send("GET /metr");
    }

    DemoService demo(1);
    ServeRun r;
    r.options.intervalMs = 1000;
    // At 1000 ms over 20 fake seconds, 20 scans run, and each scrape is published to the server.
    ASSERT_EQ(r.run(demo, 20.0, [&](const std::string& scrape) { server->publish(scrape); }), 0);

    std::string body;
    // The get is retried every 200 ms for up to 15 real seconds. An empty body means no slot was
    // free yet, because the idle clients had not timed out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        body = test::bodyOf(test::get(server->port(), "/metrics"));
        if (!body.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(valueOf(body, "nimbrela_scans_total{sensor=\"t\"}"), 20) << body.substr(0, 200);
}

TEST(ServeOptions, DefaultsAndGivenValues) {
    const ParseResult defaults = parseCommandLine({"serve"});
    ASSERT_TRUE(defaults.commandLine) << defaults.error;
    EXPECT_EQ(defaults.commandLine->listen, (ListenAddress{"127.0.0.1", 9877, false}));
    EXPECT_EQ(defaults.commandLine->sensorName, "");
    EXPECT_EQ(defaults.commandLine->staleScans, 6);
    EXPECT_EQ(defaults.commandLine->maxBss, 4096);
    // interval(10000) returns its argument when --interval was not given.
    EXPECT_EQ(defaults.commandLine->interval(10000), 10000);

    // Both the "--name=value" form and the separate-argument form are accepted. A bracketed IPv6
    // listen address gives host "::", with the third field true.
    const ParseResult given = parseCommandLine({"serve", "--source", "demo", "--listen", "[::]:9100", "--name=floor 3",
                                                "--stale-scans", "2", "--max-bss=100", "--interval", "500"});
    ASSERT_TRUE(given.commandLine) << given.error;
    EXPECT_EQ(given.commandLine->listen, (ListenAddress{"::", 9100, true}));
    EXPECT_EQ(given.commandLine->sensorName, "floor 3");
    EXPECT_EQ(given.commandLine->staleScans, 2);
    EXPECT_EQ(given.commandLine->maxBss, 100);
    EXPECT_EQ(given.commandLine->interval(10000), 500);
    EXPECT_TRUE(given.commandLine->extra.empty());
}

}  // namespace
}  // namespace nimbrela
