#pragma once

// The command line: a subcommand (none = the windows) and its options. One
// table lists every command and option; the parser and the --help texts both
// read it, so the help cannot miss an option the parser takes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "metrics/ListenAddress.h"

namespace nimbrela {

struct SourceSpec {
    enum class Kind { Nl80211, Demo, Capture, Monitor } kind = Kind::Nl80211;
    std::string captureFile;  // for Kind::Capture
    bool explicitlyChosen = false;
    std::string monitorInterface;   // for Kind::Monitor
    std::string channelPlan = "all";  // --channels: all, 1,6,11 or one channel
    int dwellMs = 200;              // --dwell
};

struct CommandLine {
    std::string command;  // "", "scan", ...
    SourceSpec source;
    std::string dataDir;            // --data-dir
    std::string language;           // --lang ja|en; empty = the setting
    uint64_t seed = 1;              // --seed, for the demo environment
    double replaySpeed = 1.0;       // --replay-speed, for capture replay
    std::string format = "table";   // --format csv|json|table|prometheus
    int count = 1;                  // --count (0 = until the source ends)
    std::optional<int> intervalMs;  // --interval; each command has its own default
    std::string sortKey;            // --sort: a JSON key of the scan; empty = strongest first
    bool reverse = false;           // --reverse: the sort key's order turned round
    bool follow = false;            // --follow: each scan as soon as the kernel reports it
    int polls = 0;                  // --polls, for roam (0 = until stopped or the source ends)
    // serve
    ListenAddress listen;            // --listen ADDR:PORT
    std::string sensorName;          // --name; empty = the host name
    int staleScans = 6;              // --stale-scans
    int maxBss = 4096;               // --max-bss
    std::vector<std::string> extra;  // options a subcommand reads itself

    int interval(int defaultMs) const { return intervalMs.value_or(defaultMs); }
};

struct ParseResult {
    std::optional<CommandLine> commandLine;
    std::string error;              // set when commandLine is empty
    std::string command;            // the command the line names, also when it is wrong
    bool helpRequested = false;     // --help: commandLine holds the command asked about
    bool versionRequested = false;  // --version
};

// One option: its name, the form of its value (empty for a switch) and what it does.
struct OptionInfo {
    std::string_view name;
    std::string_view value;
    std::string_view description;
};

// An option as one command takes it; a description of its own replaces the
// option's where the command gives it another meaning or default.
struct CommandOption {
    CommandOption(const char* optionName, const char* ownDescription = "")
        : name(optionName), description(ownDescription) {}
    std::string_view name;
    std::string_view description;
};

// One command ("" = the windows), what it does, the options it takes
// besides --help and --version, and the arguments it takes besides them
// ("PROJECT"; they and the options of this command alone go to `extra`).
struct CommandInfo {
    std::string_view name;
    std::string_view summary;
    std::vector<CommandOption> options;
    std::string_view operands = {};
};

const std::vector<OptionInfo>& optionTable();
const std::vector<CommandInfo>& commandTable();
const CommandInfo* findCommand(std::string_view name);

ParseResult parseCommandLine(const std::vector<std::string>& args);

// The program's help (commands and the windows' options), and one command's help.
std::string usageText();
std::string commandHelpText(std::string_view command);
// "nimbrela <version>" and a newline.
std::string versionText();
// The line after an error message that says where the help is.
std::string helpHint(std::string_view command);

}  // namespace nimbrela
