// One poll of the live view: status text, a sample into a full 120-entry
// history, and (in the roaming case) an event with a full 1000-line list.

#include <benchmark/benchmark.h>

#include "live/LiveSession.h"

namespace {

using namespace nimbrela;

// Builds a connected link for one BSSID whose quality is twice the RSSI's distance above -100 dBm:
// -57 gives 86, -70 gives 60 and -60 gives 80.
ConnInfo link(const char* bssid, int32_t rssi) {
    ConnInfo c;
    c.connected = true;
    c.bssid = bssid;
    c.quality = 2 * (rssi + 100);
    c.rssi = rssi;
    c.rxRate = 866.7;
    c.txRate = 433.3;
    return c;
}

void BM_PollSteadyConnection(benchmark::State& state) {
    FakeClock clock;
    LiveSession session(clock);
    session.showRealtime();
    LinkStats stats{true, 2345678, 12345678901.0, 3, 17, std::nullopt, std::nullopt};
    const ConnInfo conn = link("12:34:56:78:9A:BC", -57);
    // Running 200 polls, more than the 120-entry history holds, before timing starts means every
    // timed poll runs against a full history.
    for (int i = 0; i < 200; ++i) session.updateRealtime(conn, stats);  // history full
    for (auto _ : state) {
        clock.advance(std::chrono::seconds(1));
        benchmark::DoNotOptimize(session.updateRealtime(conn, stats));
    }
}
BENCHMARK(BM_PollSteadyConnection);

void BM_PollRoamEveryTime(benchmark::State& state) {
    FakeClock clock;
    LiveSession session(clock);
    session.showRealtime();
    // The roam test is started before any update so that each change of BSSID below is recorded as
    // an event.
    session.startRoamTest();
    const ConnInfo a = link("12:34:56:78:9A:BC", -70);
    const ConnInfo b = link("12:34:56:78:9A:BD", -60);
    LinkStats stats{true, 1, 1, 0, 0, std::nullopt, std::nullopt};
    bool flip = false;
    // a and b differ only in their last BSSID byte, so alternating them makes every update a roam.
    for (int i = 0; i < 1200; ++i, flip = !flip) session.updateRealtime(flip ? a : b, stats);  // list full
    for (auto _ : state) {
        clock.advance(std::chrono::milliseconds(200));
        flip = !flip;
        benchmark::DoNotOptimize(session.updateRealtime(flip ? a : b, stats));
    }
    // This is read once, after timing, to report how large the full event list's CSV has grown.
    state.counters["csvBytes"] = static_cast<double>(session.csvText().size());
}
BENCHMARK(BM_PollRoamEveryTime);

}  // namespace

BENCHMARK_MAIN();
