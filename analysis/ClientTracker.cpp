/*
 * Folds heard frames into per-channel airtime, per-BSS activity with its clients, and per-station
 * probe lists, then sorts them into a report. add is the single entry point: it charges every
 * frame to its channel first, then sends probe requests to probing_ and frames with a BSSID to
 * bsses_, with helpers for client frames and deauthentications. associated_ links the two maps:
 * once a station sends a client frame it leaves the probing list, and its later probes are
 * ignored. addFrom resumes at nextInLog_, so each call must get the same log, with frames in
 * capture order.
 */
#include "analysis/ClientTracker.h"

#include <algorithm>

#include "wlan/ByteReader.h"

namespace nimbrela {

namespace {

constexpr uint8_t kLocallyAdministered = 0x02;

// The default all-zero address marks a missing address; such frames create no client, probing
// station or BSS.
bool isNone(const MacAddress& mac) { return mac == MacAddress(); }

// Only these kinds make a station a client; beacons, probe responses and deauthentications count
// for the BSS but add no client.
bool isClientFrame(AirFrameKind kind) {
    return kind == AirFrameKind::Data || kind == AirFrameKind::QosData || kind == AirFrameKind::AssociationRequest;
}

// A name as the lists show it (UTF-8, else Shift-JIS, else byte for byte).
std::string textOf(std::span<const uint8_t> bytes) { return ansiText(bytes, 0, bytes.size()); }

bool allZero(std::span<const uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// Keeps the rates ascending and without duplicates: adding 54000 to {6000, 54000} finds it at
// lower_bound and inserts nothing. A rate of 0 is never stored.
void addRate(std::vector<uint32_t>& rates, uint32_t kbps) {
    if (kbps == 0) return;
    const auto at = std::lower_bound(rates.begin(), rates.end(), kbps);
    if (at == rates.end() || *at != kbps) rates.insert(at, kbps);
}

// unordered_map iteration order is unspecified, so values are copied through valueOf and then
// sorted by keyOf to give the report a stable order.
template <typename Map, typename Out>
std::vector<Out> sortedValues(const Map& map, auto valueOf, auto keyOf) {
    std::vector<Out> out;
    out.reserve(map.size());
    for (const auto& [key, value] : map) out.push_back(valueOf(value));
    std::sort(out.begin(), out.end(), [&](const Out& a, const Out& b) { return keyOf(a) < keyOf(b); });
    return out;
}

}  // namespace

bool isRandomisedMac(const MacAddress& mac) { return mac[0] & kLocallyAdministered; }

// The result stays nullopt until two frames in a row are heard on this channel. It is capped
// because airtime sums durations while observedUs counts only the gaps between frame times: 300 µs
// of airtime over 200 µs observed gives 100, not 150.
std::optional<double> ChannelAirtime::busyPercent() const {
    if (observedUs <= 0) return std::nullopt;
    return std::min(100.0, 100.0 * static_cast<double>(airtimeUs) / static_cast<double>(observedUs));
}

// operator[] creates the summary on the station's first frame. Rates from association requests are
// skipped, and RSSI is taken only from frames the station sent.
void ClientTracker::addClientFrame(BssState& bss, const AirFrame& f) {
    ClientSummary& c = bss.clients[f.station];
    c.mac = f.station;
    ++c.frames;
    if (f.retry) ++c.retries;
    c.lastSeenUs = f.replayUs;
    if (f.fromStation && f.hasSignal) c.rssiDbm = f.signalDbm;
    if (f.kind != AirFrameKind::AssociationRequest) addRate(c.ratesKbps, f.rateKbps);
    associated_.insert(f.station);
    probing_.erase(f.station);
}

void ClientTracker::addDeauth(BssState& bss, const AirFrame& f) {
    BssActivity& a = bss.activity;
    // The two kinds are counted apart but share one ring of times below.
    ++(f.kind == AirFrameKind::Deauthentication ? a.deauthentications : a.disassociations);
    // The times of the last kFloodFrames in a ring: a flood when the oldest of
    // them is within the window of the newest.
    if (bss.recentDeauths.size() < kFloodFrames) {
        bss.recentDeauths.push_back(f.replayUs);
    } else {
        bss.recentDeauths[bss.nextDeauth] = f.replayUs;
        bss.nextDeauth = (bss.nextDeauth + 1) % kFloodFrames;
    }
    // Once the ring is full, nextDeauth points at the oldest stored time. For ten frames at 0, 100
    // 000, …, 900 000 µs, 900 000 − 0 ≤ 1 000 000, so the flag is set; nothing ever clears it.
    if (bss.recentDeauths.size() == kFloodFrames) {
        const int64_t oldest = bss.recentDeauths[bss.nextDeauth];
        if (f.replayUs - oldest <= kFloodWindowUs) a.deauthFlood = true;
    }
}

void ClientTracker::add(const AirFrame& f, std::span<const uint8_t> ssid) {
    // The time between two frames heard on the same channel was spent
    // listening there; a receiver that hopped in between was elsewhere.
    ChannelAirtime& channel = channels_[f.freqMhz];
    channel.freqMhz = f.freqMhz;
    channel.airtimeUs += f.airtimeUs;
    ++channel.frames;
    // Only a forward step on the same frequency counts. A hop or a time going backwards adds
    // nothing, and every frame replaces previous_ whatever its channel.
    if (previous_ && previous_->freqMhz == f.freqMhz && f.replayUs > previous_->replayUs)
        channel.observedUs += f.replayUs - previous_->replayUs;
    previous_ = f;

    if (f.kind == AirFrameKind::ProbeRequest) {
        // A station already known as a client never becomes a probing station; its probes count
        // only toward channel airtime.
        if (isNone(f.station) || associated_.contains(f.station)) return;
        ProbingStation& p = probing_[f.station];
        p.mac = f.station;
        ++p.probes;
        p.lastSeenUs = f.replayUs;
        if (f.hasSignal) p.rssiDbm = f.signalDbm;
        // An empty SSID is a wildcard request; named requests are kept once each, in the order
        // first asked.
        if (ssid.empty()) {
            p.asksForAny = true;
        } else if (const std::string name = textOf(ssid);
                   std::find(p.ssids.begin(), p.ssids.end(), name) == p.ssids.end()) {
            p.ssids.push_back(name);
        }
        return;
    }
    // Any other frame without a BSSID is counted only on its channel.
    if (isNone(f.bssid)) return;
    BssState& bss = bsses_[f.bssid];
    BssActivity& a = bss.activity;
    a.bssid = f.bssid;
    ++a.frames;
    a.airtimeUs += f.airtimeUs;
    // A frame that gives no frequency keeps the last one known.
    if (f.freqMhz != 0) a.freqMhz = f.freqMhz;
    switch (f.kind) {
    case AirFrameKind::Beacon:
        // Once set, hiddenSsid stays set, and a hidden beacon never overwrites the announced name.
        a.hiddenSsid = a.hiddenSsid || f.hiddenSsid;
        if (!f.hiddenSsid && !ssid.empty()) a.ssid = textOf(ssid);
        break;
    case AirFrameKind::ProbeResponse:
    case AirFrameKind::AssociationRequest:
        // A zeroed SSID reveals nothing and is skipped.
        if (!ssid.empty() && !allZero(ssid)) a.heardSsid = textOf(ssid);
        break;
    case AirFrameKind::Deauthentication:
    case AirFrameKind::Disassociation: addDeauth(bss, f); break;
    default: break;
    }
    // This runs after the switch, so an association request can both set heardSsid and make the
    // station a client.
    if (isClientFrame(f.kind) && !isNone(f.station)) addClientFrame(bss, f);
}

void ClientTracker::addFrom(const AirLog& log, int64_t untilUs) {
    // The loop stops at the first frame later than untilUs and leaves nextInLog_ there for the
    // next call.
    for (; nextInLog_ < log.frames.size() && log.frames[nextInLog_].replayUs <= untilUs; ++nextInLog_) {
        const AirFrame& f = log.frames[nextInLog_];
        add(f, log.ssidOf(f));
    }
}

ClientReport ClientTracker::report() const {
    ClientReport r;
    r.bsses = sortedValues<decltype(bsses_), BssActivity>(
        bsses_,
        [](const BssState& s) {
            // Each BSS's clients are copied out of their map and sorted by address, like the outer
            // lists.
            BssActivity a = s.activity;
            a.clients = sortedValues<decltype(s.clients), ClientSummary>(
                s.clients, [](const ClientSummary& c) { return c; }, [](const ClientSummary& c) { return c.mac; });
            return a;
        },
        [](const BssActivity& a) { return a.bssid; });
    r.probing = sortedValues<decltype(probing_), ProbingStation>(
        probing_, [](const ProbingStation& p) { return p; }, [](const ProbingStation& p) { return p.mac; });
    r.channels = sortedValues<decltype(channels_), ChannelAirtime>(
        channels_, [](const ChannelAirtime& c) { return c; }, [](const ChannelAirtime& c) { return c.freqMhz; });
    return r;
}

}  // namespace nimbrela
