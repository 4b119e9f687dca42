#pragma once

// The command line: a subcommand (none = the windows) and its options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "metrics/ListenAddress.h"

namespace nimbrela {

struct SourceSpec {
    enum class Kind { Nl80211, Demo, Capture } kind = Kind::Nl80211;
    std::string captureFile;  // for Kind::Capture
    bool explicitlyChosen = false;
};

struct CommandLine {
    std::string command;      // "", "scan", ...
    SourceSpec source;
    std::string dataDir;      // --data-dir
    uint64_t seed = 1;        // --seed, for the demo environment
    double replaySpeed = 1.0; // --replay-speed, for capture replay
    std::string format = "table";  // --format csv|json|table|prometheus
    int count = 1;            // --count (0 = until the source ends)
    std::optional<int> intervalMs;  // --interval; each command has its own default
    int polls = 0;            // --polls, for roam (0 = until stopped or the source ends)
    // serve
    ListenAddress listen;     // --listen ADDR:PORT
    std::string sensorName;   // --name; empty = the host name
    int staleScans = 6;       // --stale-scans
    int maxBss = 4096;        // --max-bss
    std::vector<std::string> extra;  // options a subcommand reads itself

    int interval(int defaultMs) const { return intervalMs.value_or(defaultMs); }
};

struct ParseResult {
    std::optional<CommandLine> commandLine;
    std::string error;  // set when commandLine is empty
    bool helpRequested = false;
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace nimbrela
