#pragma once

// `nimbrela clients`: what a source that hears every frame (a capture, a
// monitor interface) says of the clients of each AP, the stations that only
// probe, hidden names, air time and deauthentication floods.

#include <atomic>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/CommandLine.h"
#include "app/ProgramPaths.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

struct ClientsOptions {
    std::string format = "table";  // csv, json or table
    // A capture is reported whole, once; a live source every interval, `count` times (0: until stopped).
    bool wholeLog = false;
    int count = 1;
    int intervalMs = 10000;
    std::function<void(int ms)> sleep;        // empty: really sleep
    const std::atomic<bool>* stop = nullptr;  // set from a signal handler: end after the report being printed
};

// Runs the report on `service`; messages go to `err`. Returns the exit status.
int runClientsReport(WlanService& service, const ClientsOptions& options, std::ostream& out, std::ostream& err);

int runClientsCommand(const CommandLine& commandLine, const ProgramPaths& paths);

}  // namespace nimbrela
