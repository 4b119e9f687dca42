#pragma once

// A sensor: the scan cycle and the link polls of one adapter feeding its
// metrics. `nimbrela serve` repeats it and serves the scrape; `nimbrela scan
// --format prometheus` prints one. The link is followed with the roam and
// drop-out detection of the live view, so its counters count as the roaming
// test does.

#include <string>
#include <vector>

#include "analysis/BssListDecoder.h"
#include "analysis/ChannelBusy.h"
#include "app/CommandLine.h"
#include "common/Clock.h"
#include "common/SettingsStore.h"
#include "live/LiveSession.h"
#include "metrics/SensorMetrics.h"
#include "wlan/WlanClient.h"

namespace nimbrela {

class VendorTable;

// The sensor's name (--name, else the host name), its BSS limits and the
// monitor list kept in `settings`.
SensorMetricsOptions sensorOptionsOf(const CommandLine& commandLine, SettingsStore& settings);

class SensorCycle {
public:
    // `clock` stamps and times the scans and times the link events; `vendors`
    // names the makers (null: none).
    SensorCycle(WlanClient& client, const VendorTable* vendors, const Clock& clock, SensorMetricsOptions options);

    // Reads and records what the adapter heard, then asks for the next scan;
    // false when the adapter refused that request.
    bool scan();
    // Queries the connection and its counters once.
    void pollLink();

    std::string render() const { return metrics_.render(); }

private:
    WlanClient& client_;
    const VendorTable* vendors_;
    const Clock& clock_;
    SensorMetrics metrics_;
    LiveSession session_;
    ScanDecoder decoder_;  // a sensor scans one source for days: unchanged elements are not read again
    std::vector<ApEntry> entries_;
    ChannelBusyTracker channelBusy_;  // busy share per channel over the scans
};

}  // namespace nimbrela
