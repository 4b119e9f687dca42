#pragma once

// `nimbrela roam`: follows the connection of the selected adapter without a
// window, with the roam and drop-out detection of the live view, and prints
// the roaming CSV (header first, then one row per event as it happens). A
// roaming test runs from the first poll, so the connection found then is the
// first row. Serves walk tests over SSH and scripted tests.

#include <atomic>
#include <functional>
#include <ostream>

#include "app/CommandLine.h"
#include "common/Clock.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

struct RoamCommandOptions {
    int polls = 0;          // 0 = until stopped or the source ends
    int intervalMs = 1000;  // between polls
};

struct RoamCommandIo {
    std::ostream& out;  // the CSV
    std::ostream& err;  // messages and the closing statistics
    const Clock& clock;
    std::function<void(int ms)> sleep;        // waits between polls
    const std::atomic<bool>* stop = nullptr;  // set from a signal handler to end early
};

// Returns the process exit code: 0, or 1 when there is no wireless adapter or
// the CSV could not be written (the test then ends at once).
int runHeadlessRoam(WlanService& service, const RoamCommandOptions& options, RoamCommandIo& io);

// The `roam` command: builds the source the command line names and follows its
// connection with the system clock and real sleeps; Ctrl-C, SIGTERM and SIGHUP
// end it cleanly.
int runRoamCommand(const CommandLine& commandLine);

}  // namespace nimbrela
