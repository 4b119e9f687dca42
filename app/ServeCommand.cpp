#include "app/ServeCommand.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "analysis/Vendors.h"
#include "app/HeadlessScan.h"
#include "app/SensorCycle.h"
#include "app/SourceFactory.h"
#include "app/StopSignals.h"
#include "metrics/MetricsHttpServer.h"

namespace nimbrela {

namespace {

constexpr int kDefaultIntervalMs = 10000;
constexpr int kMinIntervalMs = 100;
constexpr int kMaxLinkPollMs = 1000;

// The next due time after a step that was due at `due`; a step that fell
// behind starts afresh from `now` rather than running several times at once.
double nextDue(double due, double period, double now) {
    const double next = due + period;
    return next > now ? next : now + period;
}

}  // namespace

int linkPollPeriodMs(int scanIntervalMs) { return std::min(scanIntervalMs, kMaxLinkPollMs); }

int runServeLoop(WlanService& service, const VendorTable* vendors, const ServeLoopOptions& options, ServeLoopIo& io) {
    WlanClient client(service, vendors);
    if (client.pickBestInterface().empty()) {
        io.err << "nimbrela: 無線アダプタが見つかりません\n";
        return 1;
    }
    SensorCycle sensor(client, io.clock, io.unixSeconds, options.sensor);
    const double scanPeriod = options.intervalMs / 1000.0;
    const double pollPeriod = linkPollPeriodMs(options.intervalMs) / 1000.0;
    double nextScan = io.clock.steadySeconds();
    double nextPoll = nextScan;
    bool refusalReported = false;

    while (!io.stop.load()) {
        const double now = io.clock.steadySeconds();
        if (now >= nextPoll) {
            sensor.pollLink();
            nextPoll = nextDue(nextPoll, pollPeriod, now);
        }
        if (now >= nextScan) {
            if (service.exhausted()) {
                // A replayed capture has ended: its last scrape stays on offer.
                io.err << "nimbrela: 取得元の終わりに達しました。最後の測定値を出し続けます\n";
                nextScan = std::numeric_limits<double>::infinity();
            } else {
                reportRefusedScanOnce(sensor.scan(), service, refusalReported, io.err);
                nextScan = nextDue(nextScan, scanPeriod, now);
            }
        }
        io.publish(sensor.render());
        const double wait = std::min(nextScan, nextPoll) - io.clock.steadySeconds();
        if (wait > 0) io.sleep(static_cast<int>(std::ceil(wait * 1000.0)));
    }
    return 0;
}

int runServeCommand(const CommandLine& commandLine) {
    const int intervalMs = commandLine.interval(kDefaultIntervalMs);
    if (intervalMs < kMinIntervalMs) {
        std::cerr << "nimbrela: serve の --interval は " << kMinIntervalMs << " ミリ秒以上です\n";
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
    ServeLoopOptions options{intervalMs, sensorOptionsOf(commandLine)};
    ListenAddress shown = commandLine.listen;
    shown.port = server->port();
    std::cerr << "nimbrela: http://" << listenAddressText(shown) << "/metrics で測定値を出します (sensor="
              << options.sensor.sensorName << ")\n";

    const StopSignals signals;
    const SystemClock clock;
    ServeLoopIo io{std::cerr, clock, systemUnixSeconds, [&](int ms) { signals.sleep(ms); }, signals.flag(),
                   [&](std::string scrape) { server->publish(std::move(scrape)); }};
    return runServeLoop(*service, &vendorTable(), options, io);
}

}  // namespace nimbrela
