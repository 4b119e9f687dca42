/*
 * Runs the serve sensor as one loop with two schedules, a link poll and a scan. After each pass it
 * renders the metrics and hands the text to the HTTP server. runServeCommand checks the interval,
 * opens the source and the server, and then passes in real signals, the system clock and a
 * signal-aware sleep through ServeLoopIo. runServeLoop uses only what that struct gives it, so it
 * also runs under a test clock with a fake sleep.
 */
#include "app/ServeCommand.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "analysis/Vendors.h"
#include "app/HeadlessScan.h"
#include "app/SensorCycle.h"
#include "app/SourceFactory.h"
#include "app/StopSignals.h"
#include "common/IniSettingsStore.h"
#include "metrics/MetricsHttpServer.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

constexpr int kDefaultIntervalMs = 10000;
constexpr int kMinIntervalMs = 100;
constexpr int kMaxLinkPollMs = 1000;

// The next due time after a step that was due at `due`; a step that fell
// behind starts afresh from `now` rather than running several times at once.
SteadyTime nextDue(SteadyTime due, std::chrono::milliseconds period, SteadyTime now) {
    // Take a 1000 ms period. A step due at 5000 and run at 5200 is next due at 6000. Run at 7300
    // instead, it is next due at 8300, so missed periods are skipped rather than run back to back.
    const SteadyTime next = due + period;
    return next > now ? next : now + period;
}

}  // namespace

// A 10000 ms scan interval polls the link every 1000 ms; a 500 ms interval polls it every 500 ms.
int linkPollPeriodMs(int scanIntervalMs) { return std::min(scanIntervalMs, kMaxLinkPollMs); }

int runServeLoop(WlanService& service, const VendorTable* vendors, const ServeLoopOptions& options, ServeLoopIo& io) {
    WlanClient client(service);
    if (pickCommandAdapter(client, io.err).empty()) return kNoAdapterStatus;
    SensorCycle sensor(client, vendors, io.clock, options.sensor);
    const std::chrono::milliseconds scanPeriod(options.intervalMs);
    const std::chrono::milliseconds pollPeriod(linkPollPeriodMs(options.intervalMs));
    SteadyTime nextScan = io.clock.steadyTime();
    // Both steps start out due, so the first pass both polls the link and scans.
    SteadyTime nextPoll = nextScan;
    bool refusalReported = false;

    while (!io.stop.load()) {
        const SteadyTime now = io.clock.steadyTime();
        if (now >= nextPoll) {
            sensor.pollLink();
            nextPoll = nextDue(nextPoll, pollPeriod, now);
        }
        if (now >= nextScan) {
            if (service.exhausted()) {
                // A replayed capture has ended: its last scrape stays on offer.
                io.err << uiText("app", "nimbrela: 取得元の終わりに達しました。最後の測定値を出し続けます\n");
                // max() means the scan is never due again while link polls go on. It also drops
                // out of the min() below, so the loop then wakes on the poll period alone.
                nextScan = SteadyTime::max();
            } else {
                // refusalReported makes a refused scan request print its message at most once per
                // run.
                reportRefusedScanOnce(sensor.scan(), service, refusalReported, io.err);
                nextScan = nextDue(nextScan, scanPeriod, now);
            }
        }
        io.publish(sensor.render());
        // The wait is measured after the steps and the publish, so their time is taken off the
        // sleep. Rounding up to whole milliseconds keeps the loop from waking just before a step
        // is due and passing again with nothing to do.
        const SteadyTime::duration wait = std::min(nextScan, nextPoll) - io.clock.steadyTime();
        if (wait > SteadyTime::duration::zero()) {
            io.sleep(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
        }
    }
    return 0;
}

int runServeCommand(const CommandLine& commandLine, const ProgramPaths& paths) {
    const int intervalMs = commandLine.interval(kDefaultIntervalMs);
    // The interval is checked before the source or the server is opened, so a too-short interval
    // gives exit status 2 and touches neither.
    if (intervalMs < kMinIntervalMs) {
        std::cerr << withArgs(uiText("app", "nimbrela: serve の --interval は %1 ミリ秒以上です"),
                              {std::to_string(kMinIntervalMs)})
                  << "\n";
        return 2;
    }
    int exitCode = 0;
    const std::unique_ptr<WlanService> service = openCommandSource(commandLine, std::cerr, exitCode);
    if (!service) return exitCode;

    std::string error;
    const std::unique_ptr<MetricsHttpServer> server = MetricsHttpServer::start(commandLine.listen, {}, error);
    if (!server) {
        std::cerr << "nimbrela: " << error << "\n";
        return 1;
    }
    IniSettingsStore settings(paths.settingsFile());
    ServeLoopOptions options{intervalMs, sensorOptionsOf(commandLine, settings)};
    ListenAddress shown = commandLine.listen;
    // The printed address takes its port from the started server rather than from the command
    // line.
    shown.port = server->port();
    std::cerr << withArgs(uiText("app", "nimbrela: http://%1/metrics で測定値を出します (sensor=%2)"),
                          {listenAddressText(shown), options.sensor.sensorName})
              << "\n";

    const StopSignals signals;
    const SystemClock clock{};
    ServeLoopIo io{std::cerr, clock, [&](int ms) { signals.sleep(ms); }, signals.flag(),
                   [&](std::string scrape) { server->publish(std::move(scrape)); }};
    // The table is deferred, so the registry and cache are read on the first maker's name, not
    // before the loop starts.
    const VendorTable vendors = VendorTable::deferred(paths.settingsDir, kSystemOuiRegistry, paths.vendorCacheFile());
    return runServeLoop(*service, &vendors, options, io);
}

}  // namespace nimbrela
