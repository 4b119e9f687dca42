#include "app/SensorCycle.h"

#include <unistd.h>

#include <chrono>
#include <climits>

#include "common/SettingsStore.h"
#include "scan/MonitorTargets.h"

namespace nimbrela {

namespace {

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

}  // namespace

double systemUnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

SensorMetricsOptions sensorOptionsOf(const CommandLine& commandLine) {
    SensorMetricsOptions options;
    options.sensorName = commandLine.sensorName.empty() ? hostName() : commandLine.sensorName;
    options.limits.staleScans = commandLine.staleScans;
    options.limits.maxBss = static_cast<size_t>(commandLine.maxBss);
    IniSettingsStore settings;
    MonitorTargets targets(settings);
    targets.loadMonitorList();
    options.monitorTargets = targets.bssids();
    return options;
}

SensorCycle::SensorCycle(WlanClient& client, const Clock& clock, std::function<double()> unixSeconds,
                         SensorMetricsOptions options)
    : client_(client), clock_(clock), unixSeconds_(std::move(unixSeconds)), metrics_(std::move(options)),
      session_(clock) {
    // A fresh view: the roam and drop-out counts start at zero. No roaming test
    // runs, so no CSV text piles up however long the sensor runs.
    session_.showRealtime();
}

bool SensorCycle::scan() {
    const double start = clock_.steadySeconds();
    client_.getBssList(entries_);
    sortByRssi(entries_);
    const double duration = clock_.steadySeconds() - start;
    metrics_.recordScan(entries_, unixSeconds_(), duration);
    const bool accepted = client_.requestScan();
    metrics_.recordScanRequest(accepted);
    return accepted;
}

void SensorCycle::pollLink() {
    const ConnInfo connection = queryConnection(client_);
    const LinkStats stats = queryStatistics(client_);
    session_.updateRealtime(connection, stats);
    metrics_.recordLink(connection, stats, session_.roamCnt(), session_.dropCnt());
}

}  // namespace nimbrela
