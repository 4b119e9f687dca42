/*
 * Collects one sensor's scan, survey and link readings and renders them as Prometheus text.
 * recordScan feeds the BssSeriesTable with the scan's diagnosis flags and rebuilds the per-channel
 * counts and monitor-target state; the other record calls replace their stored values. render()
 * writes its sections in a fixed order (BSSs, channels, surveys, link, scanner), each through its
 * own ExpositionWriter on the same string, and every sample carries the sensor label built once in
 * the constructor. Many values are left out when their source gives none, rather than written as
 * zero.
 */
#include "metrics/SensorMetrics.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <tuple>

#include "analysis/ApEntryText.h"
#include "analysis/Diagnosis.h"
#include "metrics/Exposition.h"
#include "wlan/AsciiText.h"

namespace nimbrela {

namespace {

// The labels that name one BSS, after the sensor's.
std::string bssLabels(const std::string& sensorLabel, const ApEntry& e) {
    // Labels go in a fixed order after the sensor's, so each BSS's series keeps the same label set
    // from scrape to scrape.
    std::string labels = sensorLabel;
    labels.reserve(160);
    appendLabel(labels, "bssid", e.bssid.text());
    appendLabel(labels, "ssid", std::string(ssidText(e)));
    appendLabel(labels, "band", bandText(e.band));
    appendLabel(labels, "channel", std::to_string(e.channel));
    appendLabel(labels, "security", securityText(e));
    appendLabel(labels, "vendor", e.vendor);
    return labels;
}

// A family of one sample that carries only the sensor's label.
struct SensorValue {
    std::string_view name;
    MetricType type;
    std::string_view help;
    double value;
};

// Each value becomes its own family with a single sample, so every header is followed directly by
// its sample.
void writeSensorValues(ExpositionWriter& w, std::string_view sensorLabel, std::initializer_list<SensorValue> values) {
    for (const SensorValue& v : values) {
        w.family(v.name, v.type, v.help);
        w.sample(sensorLabel, v.value);
    }
}

}  // namespace

SensorMetrics::SensorMetrics(SensorMetricsOptions options) : options_(std::move(options)), table_(options_.limits) {
    appendLabel(sensorLabel_, "sensor", options_.sensorName);
    for (const std::string& bssid : options_.monitorTargets) {
        // Targets are compared uppercased and each is kept once in first-seen order, so
        // "aa:bb:cc:dd:ee:ff" and "AA:BB:CC:DD:EE:FF" give one target; a scan hears it only when
        // e.bssid.text() equals that uppercased text.
        std::string upper = asciiUppered(bssid);
        const bool known = std::any_of(monitorTargets_.begin(), monitorTargets_.end(),
                                       [&](const MonitorTarget& t) { return t.bssid == upper; });
        if (!known) monitorTargets_.push_back({std::move(upper), false});
    }
}

void SensorMetrics::recordScan(std::span<const ApEntry> entries, double unixSeconds, double durationSeconds) {
    // diagnoseAll returns flags in the order of `entries`, which update pairs with each entry by
    // index.
    table_.update(entries, diagnoseAll(entries), unixSeconds);
    ++scansTotal_;
    lastScanDurationSeconds_ = durationSeconds;
    lastScanUnixSeconds_ = unixSeconds;
    lastScanBss_ = static_cast<int64_t>(entries.size());

    // Channel loads cover only the latest scan, so the list is rebuilt each time, grouping by band
    // and channel with a linear search.
    channels_.clear();
    for (const ApEntry& e : entries) {
        if (e.channel <= 0) continue;  // a frequency outside the bands
        const auto found = std::find_if(channels_.begin(), channels_.end(),
                                        [&](const ChannelLoad& c) { return c.channel == e.channel && c.band == e.band; });
        // For two BSSs on one channel, one at -60 dBm and one without a reading, the entry ends
        // with 2 BSSs and -60 dBm whichever comes first.
        if (found == channels_.end()) {
            channels_.push_back({e.band, e.channel, 1, e.rssiDbm});
        } else {
            ++found->bss;
            found->strongestDbm = std::max(found->strongestDbm, e.rssiDbm);  // a reading beats none
        }
    }
    // Sorted by band then channel, so a scrape lists channels in a stable order.
    std::sort(channels_.begin(), channels_.end(), [](const ChannelLoad& a, const ChannelLoad& b) {
        return std::tie(a.band, a.channel) < std::tie(b.band, b.channel);
    });

    for (MonitorTarget& target : monitorTargets_) {
        // A target is heard only if the latest scan listed it; one heard earlier but not now
        // reports 0.
        target.heard = std::any_of(entries.begin(), entries.end(),
                                   [&](const ApEntry& e) { return e.bssid.text() == target.bssid; });
    }
}

// Replaces the whole survey list; frequencies missing from the new one no longer appear.
void SensorMetrics::recordChannelBusy(std::vector<ChannelBusy> channels) { channelBusy_ = std::move(channels); }

void SensorMetrics::recordScanRequest(bool accepted) {
    // Only refusals are counted; accepted requests change nothing.
    if (!accepted) ++failedRequestsTotal_;
}

void SensorMetrics::recordLink(const ConnInfo& connection, const LinkStats& stats, int64_t roams, int64_t dropouts) {
    // Stores the latest snapshot; roams and dropouts are totals the caller keeps, written as
    // given.
    connection_ = connection;
    stats_ = stats;
    roams_ = roams;
    dropouts_ = dropouts;
}

std::string SensorMetrics::render() const {
    std::string out;
    // Reserves about 1600 bytes per BSS plus 1 KiB for the rest, as an estimate for the string's
    // growth, not a limit.
    out.reserve(1024 + table_.series().size() * 1600);
    renderBss(out);
    renderChannels(out);
    renderChannelBusy(out);
    renderLink(out);
    renderScanner(out);
    return out;
}

void SensorMetrics::renderBss(std::string& out) const {
    const auto& series = table_.series();
    std::vector<std::string> labels;
    labels.reserve(series.size());
    // Labels are built once per BSS in map order; every loop below walks the same map in the same
    // order, so labels[i] matches the i-th BSS.
    for (const auto& [bssid, s] : series) labels.push_back(bssLabels(sensorLabel_, s.entry));

    ExpositionWriter w(out);
    // One family over every BSS; `value` gives nothing for a BSS that does not announce it.
    const auto each = [&](const auto& value) {
        size_t i = 0;
        for (const auto& [bssid, s] : series) {
            if (const std::optional<double> v = value(s.entry)) w.sample(labels[i], *v);
            ++i;
        }
    };
    const auto when = [](bool known, double value) { return known ? std::optional<double>(value) : std::nullopt; };

    w.family("nimbrela_bss_signal_dbm", MetricType::Gauge, "Signal of the BSS as last heard, in dBm.");
    each([&](const ApEntry& e) { return when(e.rssiDbm.has_value(), e.rssiDbm.value_or(0)); });
    w.family("nimbrela_bss_channel_width_mhz", MetricType::Gauge, "Channel width the BSS operates on, in MHz.");
    each([&](const ApEntry& e) { return when(e.widthMhz > 0, e.widthMhz); });
    w.family("nimbrela_bss_stations", MetricType::Gauge,
             "Stations associated with the BSS, as its BSS Load element announces.");
    each([&](const ApEntry& e) { return when(e.stationCount >= 0, e.stationCount); });
    w.family("nimbrela_bss_channel_utilization_ratio", MetricType::Gauge,
             "Share of time the AP senses its channel busy (0 to 1), as its BSS Load element announces.");
    // The percentage becomes a ratio: 45 gives 0.45; a negative percentage gives no sample.
    each([&](const ApEntry& e) { return when(e.channelUtilisationPercent >= 0, e.channelUtilisationPercent / 100.0); });
    w.family("nimbrela_bss_max_rate_mbps", MetricType::Gauge,
             "Highest PHY rate the BSS offers, in Mbit/s, from its HT/VHT/HE capabilities.");
    each([&](const ApEntry& e) { return when(e.maxRateMbps > 0, e.maxRateMbps); });

    w.family("nimbrela_bss_diagnosis", MetricType::Gauge,
             "1 for each problem mark the diagnosis sets on the BSS (弱 weak signal, 混 crowded channel, "
             "率 busy channel, 負 many stations, 規 legacy PHY, 鍵 weak security, 帯 wide 2.4 GHz channel, "
             "競 competing radios of one SSID).");
    size_t i = 0;
    for (const auto& [bssid, s] : series) {
        for (const int32_t bit : diag::kAllBits) {
            // One sample per set bit, each with a "mark" label from diagnosisMark; a BSS with no
            // flags has no sample here, and if no BSS has any, the family writes no header.
            if (s.diagnosis & bit) w.sample(labels[i], "mark", diagnosisMark(bit), 1.0);
        }
        ++i;
    }

    w.family("nimbrela_bss_last_seen_seconds", MetricType::Gauge, "Unix time of the last scan that heard the BSS.");
    i = 0;
    // Every kept BSS has this sample, including those kept while missed, whose value is then the
    // time they were last heard.
    for (const auto& [bssid, s] : series) w.sample(labels[i++], s.lastSeenUnixSeconds);
}

void SensorMetrics::renderChannels(std::string& out) const {
    std::vector<std::string> labels;
    labels.reserve(channels_.size());
    for (const ChannelLoad& c : channels_) {
        std::string l = sensorLabel_;
        appendLabel(l, "band", bandText(c.band));
        appendLabel(l, "channel", std::to_string(c.channel));
        labels.push_back(std::move(l));
    }
    ExpositionWriter w(out);
    w.family("nimbrela_channel_bss", MetricType::Gauge, "BSSs heard on the channel in the last scan.");
    // Channels come from the latest scan only, so a channel heard before but not now drops out.
    for (size_t i = 0; i < channels_.size(); ++i) w.sample(labels[i], static_cast<double>(channels_[i].bss));
    w.family("nimbrela_channel_strongest_signal_dbm", MetricType::Gauge,
             "Strongest signal heard on the channel in the last scan, in dBm.");
    // A channel where no BSS gave a reading has a BSS count but no signal sample.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].strongestDbm) w.sample(labels[i], static_cast<double>(*channels_[i].strongestDbm));
}

void SensorMetrics::renderChannelBusy(std::string& out) const {
    std::vector<std::string> labels;
    labels.reserve(channelBusy_.size());
    for (const ChannelBusy& c : channelBusy_) {
        std::string l = sensorLabel_;
        appendLabel(l, "freq", std::to_string(c.freqMhz));
        labels.push_back(std::move(l));
    }
    ExpositionWriter w(out);
    w.family("nimbrela_channel_busy_ratio", MetricType::Gauge,
             "Share of time the adapter measured the channel busy (0 to 1) between its last two surveys; freq in MHz.");
    // Busy ratio and noise are each written only where the survey has them, so one frequency may
    // appear in one family and not the other.
    for (size_t i = 0; i < channelBusy_.size(); ++i)
        if (channelBusy_[i].busyRatio) w.sample(labels[i], *channelBusy_[i].busyRatio);
    w.family("nimbrela_channel_noise_dbm", MetricType::Gauge,
             "Noise the adapter measured on the channel at its last survey, in dBm; freq in MHz.");
    for (size_t i = 0; i < channelBusy_.size(); ++i)
        if (channelBusy_[i].noiseDbm) w.sample(labels[i], static_cast<double>(*channelBusy_[i].noiseDbm));
}

void SensorMetrics::renderLink(std::string& out) const {
    // Before the first recordLink, no link family is written at all.
    if (!connection_) return;
    const ConnInfo& c = *connection_;
    ExpositionWriter w(out);
    w.family("nimbrela_link_connected", MetricType::Gauge, "1 while the adapter is associated with an access point.");
    w.sample(sensorLabel_, c.connected ? 1.0 : 0.0);
    // While not associated, only nimbrela_link_connected 0 is written, followed by the roam and
    // drop-out counters.
    if (c.connected) {
        std::string labels = sensorLabel_;
        appendLabel(labels, "bssid", c.bssid);
        w.family("nimbrela_link_info", MetricType::Gauge, "The access point the adapter is associated with.");
        w.sample(labels, 1.0);
        writeSensorValues(w, sensorLabel_,
                          {{"nimbrela_link_signal_dbm", MetricType::Gauge, "Signal of the adapter's link, in dBm.",
                            static_cast<double>(c.rssi)},
                           {"nimbrela_link_receive_rate_mbps", MetricType::Gauge,
                            "Receive bit rate of the link, in Mbit/s.", c.rxRate},
                           {"nimbrela_link_transmit_rate_mbps", MetricType::Gauge,
                            "Transmit bit rate of the link, in Mbit/s.", c.txRate}});
    }
    writeSensorValues(
        w, sensorLabel_,
        {{"nimbrela_link_roams_total", MetricType::Counter,
          "Roams: polls that found the adapter on another access point than the poll before.",
          static_cast<double>(roams_)},
         {"nimbrela_link_dropouts_total", MetricType::Counter,
          "Drop-outs: losses of the link that ended with a reconnection.", static_cast<double>(dropouts_)}});
    // Without valid statistics, the frame and error counters are left out entirely.
    if (!stats_.valid) return;
    // The kernel counts per association, so these start again after a roam.
    writeSensorValues(w, sensorLabel_,
                      {{"nimbrela_link_frames_transmitted_total", MetricType::Counter,
                        "Frames the adapter sent to its access point.", stats_.txFrames},
                       {"nimbrela_link_frames_received_total", MetricType::Counter,
                        "Frames the adapter received from its access point.", stats_.rxFrames}});
    // Counters the source does not keep are left out rather than shown as 0.
    const std::pair<SensorValue, std::optional<double>> optional[] = {
        {{"nimbrela_link_transmit_retries_total", MetricType::Counter, "Retransmissions of frames to the access point.",
          0.0},
         stats_.txRetries},
        {{"nimbrela_link_transmit_failures_total", MetricType::Counter,
          "Frames to the access point that failed after all retries.", 0.0},
         stats_.txFailed},
        {{"nimbrela_link_tkip_replays_total", MetricType::Counter, "TKIP replays detected on received frames.", 0.0},
         stats_.tkipReplays},
        {{"nimbrela_link_decrypt_failures_total", MetricType::Counter, "Received frames that failed to decrypt.", 0.0},
         stats_.decryptFails}};
    // The 0.0 in each entry is not written; the count replaces it, and each present counter gets a
    // family of its own.
    for (const auto& [value, count] : optional)
        if (count) writeSensorValues(w, sensorLabel_, {{value.name, value.type, value.help, *count}});
}

void SensorMetrics::renderScanner(std::string& out) const {
    ExpositionWriter w(out);
    // These two counters are written from the start, so they read 0 before any scan.
    writeSensorValues(
        w, sensorLabel_,
        {{"nimbrela_scans_total", MetricType::Counter, "Scan cycles completed.", static_cast<double>(scansTotal_)},
         {"nimbrela_scan_requests_failed_total", MetricType::Counter,
          "Requests for a new scan that the adapter refused (always without CAP_NET_ADMIN: "
          "the kernel's cached results are read then).",
          static_cast<double>(failedRequestsTotal_)}});
    // Values of the last scan exist only after one, so before it they are left out rather than
    // written as 0.
    if (scansTotal_ > 0) {
        writeSensorValues(w, sensorLabel_,
                          {{"nimbrela_scan_duration_seconds", MetricType::Gauge,
                            "Time the last scan cycle took to read and decode the BSS list.", lastScanDurationSeconds_},
                           {"nimbrela_scan_bss", MetricType::Gauge, "BSSs heard in the last scan.",
                            static_cast<double>(lastScanBss_)},
                           {"nimbrela_last_scan_timestamp_seconds", MetricType::Gauge, "Unix time of the last scan.",
                            lastScanUnixSeconds_}});
    }
    writeSensorValues(w, sensorLabel_,
                      {{"nimbrela_bss_series", MetricType::Gauge, "BSSs this scrape reports.",
                        static_cast<double>(table_.series().size())},
                       {"nimbrela_bss_left_out_total", MetricType::Counter,
                        "Sightings of BSSs left out of the scrape because it already reported the most BSSs allowed.",
                        static_cast<double>(table_.leftOut())}});
    // Before the first scan no target has been looked for, so the family is left out; with no
    // targets it has no sample and writes no header.
    if (scansTotal_ == 0) return;
    w.family("nimbrela_monitor_target_heard", MetricType::Gauge,
             "1 when the last scan heard the BSS on the monitor list, 0 when not.");
    for (const MonitorTarget& t : monitorTargets_) {
        std::string labels = sensorLabel_;
        appendLabel(labels, "bssid", t.bssid);
        w.sample(labels, t.heard ? 1.0 : 0.0);
    }
}

}  // namespace nimbrela
