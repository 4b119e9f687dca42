// The active tests against a real iperf3 server on loopback: the figures are
// plausible, a server that goes away in the middle of a test is a failure
// with its reason, and a stop request ends a test at once.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/IperfServer.h"
#include "survey/active/ActiveRun.h"

namespace nimbrela::survey {
namespace {

using testing::IperfServer;
using Clock = std::chrono::steady_clock;

// Each test gets its own iperf3 server on a port the server reports, and tests last 1 s unless a
// test changes it; without iperf3 the whole fixture is skipped rather than failed.
class IperfLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        if (!IperfServer::available()) GTEST_SKIP() << "iperf3 is not installed: no server to measure against";
        server_ = std::make_unique<IperfServer>();
        ASSERT_TRUE(server_->running());
        // The server's port is narrowed to 16 bits for the request's address.
        request_.server = {"127.0.0.1", static_cast<uint16_t>(server_->port())};
        request_.seconds = 1;
    }
    std::unique_ptr<IperfServer> server_;
    ActiveRequest request_;
};

TEST_F(IperfLoopback, EveryTestGivesPlausibleFigures) {
    std::vector<ActiveTest> started;
    const auto begin = Clock::now();
    // The link callback reports a fixed −50 dBm link that every result must carry, and the
    // progress callback records each test as it starts, so their order can be compared with
    // request_.tests.
    const auto results = runActiveTests(
        request_, [] { return LinkSnapshot{true, MacAddress::parse("02:00:00:00:01:00"), -50, 100, 100}; }, {},
        [&](const ActiveProgress& p) { started.push_back(p.test); });
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(started, request_.tests);
    for (const ActiveResult& r : results) {
        EXPECT_FALSE(r.failed()) << resultText(r);
        EXPECT_EQ(r.link.rssiDbm, -50);
        EXPECT_EQ(r.server, "127.0.0.1:" + std::to_string(server_->port()));
        std::cerr << "  " << resultText(r) << "\n";
    }
    // value_or(0) turns a missing metric into a failed comparison instead of an exception.
    EXPECT_GT(metricValue(results[0], ActiveMetric::TcpDown).value_or(0), 100);
    EXPECT_GT(metricValue(results[1], ActiveMetric::TcpUp).value_or(0), 100);
    // Results follow the request's test order: the third is UDP quality and the fourth is the
    // round trip.
    const auto* udp = std::get_if<UdpQuality>(&results[2].outcome);
    ASSERT_TRUE(udp);
    EXPECT_NEAR(udp->mbps, 5, 0.5);
    EXPECT_LT(udp->jitterMs, 20);
    EXPECT_LE(udp->lossPercent, 5);
    const auto* rtt = std::get_if<RoundTrip>(&results[3].outcome);
    ASSERT_TRUE(rtt);
    EXPECT_EQ(rtt->probes, 20);
    EXPECT_LT(rtt->medianMs, 10);
    EXPECT_LE(rtt->medianMs, rtt->p95Ms);
    std::cerr << "  four tests of 1 s: " << seconds << " s\n";
}

TEST_F(IperfLoopback, AServerKilledMidTestIsAFailureWithItsReasonAndTheNextTestWorksOnceItIsBack) {
    // A 3 s first test with the server stopped after 1 s, so the stop lands in the middle of that
    // test.
    request_.seconds = 3;
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        server_->stop();
    });
    const TestOutcome killed = runActiveTests(request_, {}, {}).front().outcome;
    // Joined before any check, so a failing ASSERT cannot leave a joinable thread to be destroyed.
    killer.join();
    ASSERT_TRUE(std::holds_alternative<TestFailure>(killed));
    EXPECT_FALSE(std::get<TestFailure>(killed).reason.empty());
    std::cerr << "  killed server: " << std::get<TestFailure>(killed).reason << "\n";

    // Nobody listening: refused, said so.
    request_.seconds = 1;
    // With the server stopped, every test must fail rather than hang or report figures.
    const auto refused = runActiveTests(request_, {}, {});
    for (const ActiveResult& r : refused) EXPECT_TRUE(r.failed()) << resultText(r);

    // Restarting the same server object; a single download test proves it answers again.
    ASSERT_TRUE(server_->start());
    request_.tests = {ActiveTest::Down};
    const auto back = runActiveTests(request_, {}, {});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_GT(metricValue(back[0], ActiveMetric::TcpDown).value_or(0), 100) << resultText(back[0]);
}

TEST_F(IperfLoopback, AStopRequestEndsATestAtOnceAndRunsNoMore) {
    // A 30 s test stopped after 0.8 s; finishing in under 3 s shows the stop ends the test early
    // instead of waiting for it.
    request_.seconds = 30;
    std::stop_source stop;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        stop.request_stop();
    });
    const auto begin = Clock::now();
    const auto results = runActiveTests(request_, {}, stop.get_token());
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    canceller.join();
    // The test in progress and those after it are recorded as cancelled.
    ASSERT_EQ(results.size(), request_.tests.size());
    // Every result, the interrupted one and those not yet run, carries the same cancellation text.
    for (const ActiveResult& r : results) EXPECT_EQ(failureText(r), "測定失敗: 中止しました");
    EXPECT_LT(seconds, 3);

    // The server is free again for the next point.
    request_.seconds = 1;
    request_.tests = {ActiveTest::Up};
    // A new run right after the cancelled one must succeed against the same server.
    const auto next = runActiveTests(request_, {}, {});
    EXPECT_FALSE(next[0].failed()) << resultText(next[0]);
}

}  // namespace
}  // namespace nimbrela::survey
