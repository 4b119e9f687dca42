#pragma once

// `nimbrela link`: one snapshot of the current connection and the adapter's
// unicast frame counters, as plain text lines, for scripts and quick checks
// over SSH.

#include <string>

#include "app/CommandLine.h"
#include "wlan/ConnectionQueries.h"

namespace nimbrela {

// The snapshot as text, one "name: value" line per figure; the counter lines
// are left out when the statistics could not be read.
std::string linkText(const ConnInfo& connection, const LinkStats& stats);

int runLinkCommand(const CommandLine& commandLine);

}  // namespace nimbrela
