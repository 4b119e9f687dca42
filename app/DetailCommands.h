#pragma once

// Headless commands that print what the detail windows show: the diagnostic
// report of one scan and the adapter information. They need no display.

#include <string>

#include "app/CommandLine.h"
#include "common/Clock.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

struct CommandOutput {
    int exitCode = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// One scan of the best adapter, strongest first, as the diagnostic report
// stamped with the clock's wall time (CR LF line ends, as the report window
// copies it). No AP heard: the report window's information message on
// standard error, exit code 1.
CommandOutput runReportCommand(WlanService& service, const Clock& clock);

// The adapter information text, and which way a scan request goes ("スキャン要求: "
// line, for the kernel's source). No adapter: the not-found text, exit code 1.
CommandOutput runAdapterCommand(WlanService& service);

// `nimbrela report` and `nimbrela adapter`: the source the command line names,
// the text on standard output. Return the exit status.
int runReportCommandLine(const CommandLine& commandLine);
int runAdapterCommandLine(const CommandLine& commandLine);

}  // namespace nimbrela
