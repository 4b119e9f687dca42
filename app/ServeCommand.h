#pragma once

// `nimbrela serve`: a sensor for Prometheus. Runs the scan cycle at the
// interval and follows the link (at least once a second, so short drop-outs
// count), renders the scrape after each step and hands it to the HTTP server,
// which serves GET /metrics on its own thread. Ctrl-C or SIGTERM ends it.

#include <atomic>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/CommandLine.h"
#include "app/ProgramPaths.h"
#include "common/Clock.h"
#include "metrics/SensorMetrics.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

class VendorTable;

struct ServeLoopOptions {
    int intervalMs = 10000;  // between scans
    SensorMetricsOptions sensor;
};

struct ServeLoopIo {
    std::ostream& err;
    const Clock& clock;                 // schedules the steps, stamps and times the scans
    std::function<void(int ms)> sleep;  // waits between steps
    const std::atomic<bool>& stop;      // ends the loop
    std::function<void(std::string scrape)> publish;
};

// Milliseconds between link polls: the scan interval, but at most a second.
int linkPollPeriodMs(int scanIntervalMs);

// Runs until `stop` is set. Returns 0, or 1 when there is no wireless adapter.
int runServeLoop(WlanService& service, const VendorTable* vendors, const ServeLoopOptions& options, ServeLoopIo& io);

// The `serve` command: the source and the HTTP server the command line names;
// oui.txt and the monitor list from the folders in `paths`.
int runServeCommand(const CommandLine& commandLine, const ProgramPaths& paths);

}  // namespace nimbrela
