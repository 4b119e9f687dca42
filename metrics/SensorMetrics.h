#pragma once

// Everything a sensor reports to Prometheus, gathered from its scan cycle and
// its link polls, and rendered as one scrape. Plain data in, text out: the
// serve command, `scan --format prometheus`, tests and benchmarks drive it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/ChannelBusy.h"
#include "metrics/BssSeriesTable.h"
#include "wlan/ApEntry.h"
#include "wlan/ConnectionQueries.h"

namespace nimbrela {

struct SensorMetricsOptions {
    std::string sensorName;  // the `sensor` label of every series
    BssSeriesLimits limits;
    // BSSIDs the user follows (the monitor list); each gets a series that says
    // whether the last scan heard it.
    std::vector<std::string> monitorTargets;
};

class SensorMetrics {
public:
    explicit SensorMetrics(SensorMetricsOptions options);

    // One scan: its entries strongest first, when it ended, and how long the
    // reading and decoding took.
    void recordScan(std::span<const ApEntry> entries, double unixSeconds, double durationSeconds);
    // The answer to the request for the next scan.
    void recordScanRequest(bool accepted);
    // The adapter's own measure of every channel after a scan (survey data);
    // channels without a busy share or a noise figure are left out.
    void recordChannelBusy(std::vector<ChannelBusy> channels);
    // One poll of the link, with the roams and drop-outs counted so far.
    void recordLink(const ConnInfo& connection, const LinkStats& stats, int64_t roams, int64_t dropouts);

    // The scrape: text exposition format 0.0.4.
    std::string render() const;

private:
    struct ChannelLoad {
        Band band = Band::Unknown;
        int32_t channel = 0;
        int64_t bss = 0;
        std::optional<int32_t> strongestDbm;  // nullopt while no BSS on it has a reading
    };
    struct MonitorTarget {
        std::string bssid;  // upper case, as the BSS series carry it
        bool heard = false;
    };

    void renderBss(std::string& out) const;
    void renderChannels(std::string& out) const;
    void renderLink(std::string& out) const;
    void renderScanner(std::string& out) const;
    void renderChannelBusy(std::string& out) const;

    SensorMetricsOptions options_;
    std::string sensorLabel_;  // `sensor="…"`, ready to prefix
    BssSeriesTable table_;
    std::vector<ChannelLoad> channels_;
    std::vector<MonitorTarget> monitorTargets_;
    std::vector<ChannelBusy> channelBusy_;  // lowest frequency first

    int64_t scansTotal_ = 0;
    int64_t failedRequestsTotal_ = 0;
    double lastScanDurationSeconds_ = 0.0;
    double lastScanUnixSeconds_ = 0.0;
    int64_t lastScanBss_ = 0;

    std::optional<ConnInfo> connection_;  // unset until the first poll
    LinkStats stats_;
    int64_t roams_ = 0;
    int64_t dropouts_ = 0;
};

}  // namespace nimbrela
