#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "wlan/WlanClient.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

struct SourceResult {
    std::unique_ptr<WlanService> service;
    std::string error;   // a message for the user when service is null
    std::string notice;  // a message for the user beside a usable service (a truncated capture)
};

// Builds the radio source the command line asks for.
SourceResult makeWlanService(const CommandLine& commandLine);

// The opening every headless command shares, in two steps: first its source,
// then the adapter it reads (report and adapter say in their own text that
// there is none).

// The source of a headless command: options the command does not know, or a
// source that cannot be opened, are reported on `err` and give null with the
// exit status in `exitCode`; a notice about a usable source is printed too.
std::unique_ptr<WlanService> openCommandSource(const CommandLine& commandLine, std::ostream& err, int& exitCode);
// The same for a command that has read its own arguments (`extra`) already.
std::unique_ptr<WlanService> openSourceAfterOwnArguments(const CommandLine& commandLine, std::ostream& err,
                                                         int& exitCode);

// The status of a command that finds no wireless adapter.
inline constexpr int kNoAdapterStatus = 1;

// The adapter a command reads: the best one `client` finds, now selected on it.
// Empty after saying on `err` that there is none; the command then ends with
// kNoAdapterStatus.
std::string pickCommandAdapter(WlanClient& client, std::ostream& err);

}  // namespace nimbrela
