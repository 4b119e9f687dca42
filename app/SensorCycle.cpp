#include "app/SensorCycle.h"

#include <unistd.h>

#include <chrono>
#include <climits>

#include "analysis/BssListDecoder.h"
#include "scan/MonitorTargets.h"

namespace nimbrela {

namespace {

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

}  // namespace

SensorMetricsOptions sensorOptionsOf(const CommandLine& commandLine, SettingsStore& settings) {
    SensorMetricsOptions options;
    options.sensorName = commandLine.sensorName.empty() ? hostName() : commandLine.sensorName;
    options.limits.staleScans = commandLine.staleScans;
    options.limits.maxBss = static_cast<size_t>(commandLine.maxBss);
    MonitorTargets targets(settings);
    targets.loadMonitorList();
    options.monitorTargets = targets.bssids();
    return options;
}

SensorCycle::SensorCycle(WlanClient& client, const VendorTable* vendors, const Clock& clock,
                         SensorMetricsOptions options)
    : client_(client), vendors_(vendors), clock_(clock), metrics_(std::move(options)), session_(clock) {
    // A fresh view: the roam and drop-out counts start at zero. No roaming test
    // runs, so no CSV text piles up however long the sensor runs.
    session_.showRealtime();
}

bool SensorCycle::scan() {
    using Seconds = std::chrono::duration<double>;
    const SteadyTime start = clock_.steadyTime();
    entries_ = decoder_.decode(client_.readScan(), vendors_);
    sortByRssi(entries_);
    const Seconds duration = clock_.steadyTime() - start;
    // The wall time counts from the Unix epoch.
    const Seconds unixTime = clock_.wallTime().time_since_epoch();
    metrics_.recordScan(entries_, unixTime.count(), duration.count());
    // The adapter's survey counters after the scan; a source without them gives none.
    channelBusy_.add(queryChannelSurvey(client_).value_or(std::vector<ChannelSurvey>{}));
    metrics_.recordChannelBusy(channelBusy_.channels());
    const bool accepted = client_.requestScan();
    metrics_.recordScanRequest(accepted);
    return accepted;
}

void SensorCycle::pollLink() {
    const ConnInfo connection = queryConnection(client_);
    const LinkStats stats = queryStatistics(client_);
    session_.updateRealtime(connection, stats);
    metrics_.recordLink(connection, stats, session_.roamCount(), session_.dropCount());
}

}  // namespace nimbrela
