#pragma once

// What the frames of a source that hears the air say beyond the beacons: the
// clients of each AP with their signal, rates and retries, the stations that
// only probe and the networks they ask for, the names of hidden networks,
// the air each BSS and each channel takes, and floods of deauthentication or
// disassociation frames. Frames are added as they are heard; a report can be
// taken at any time.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "wlan/MacAddress.h"
#include "wlan/service/AirLog.h"

namespace nimbrela {

// A MAC address with the locally administered bit set: one the device made up
// (a randomised address), not its maker's.
bool isRandomisedMac(const MacAddress& mac);

struct ClientSummary {
    MacAddress mac;
    std::optional<int8_t> rssiDbm;   // of the last frame the client sent
    std::vector<uint32_t> ratesKbps; // every data rate of its frames, ascending
    uint64_t frames = 0;             // data frames to and from it, association requests
    uint64_t retries = 0;            // of those, frames sent again
    int64_t lastSeenUs = 0;          // capture time of its last frame

    bool randomised() const { return isRandomisedMac(mac); }
    double retryPercent() const { return frames ? 100.0 * static_cast<double>(retries) / frames : 0.0; }
};

struct BssActivity {
    MacAddress bssid;
    uint32_t freqMhz = 0;  // where its last frame was heard; 0 when the capture does not say
    std::string ssid;          // the name its beacons announce; "" when hidden or none heard
    bool hiddenSsid = false;   // its beacons carry an empty or zeroed SSID
    std::string heardSsid;     // the name a probe response or association request gave; "" when none did
    uint64_t frames = 0;
    uint64_t airtimeUs = 0;
    std::vector<ClientSummary> clients;  // by address
    uint64_t deauthentications = 0;
    uint64_t disassociations = 0;
    bool deauthFlood = false;  // kFloodFrames of them came within kFloodWindowUs

    // The hidden network's name, when a frame gave it away.
    std::optional<std::string> revealedSsid() const {
        return hiddenSsid && !heardSsid.empty() ? std::optional<std::string>(heardSsid) : std::nullopt;
    }
    // The name to show: the announced one, else the revealed one.
    std::string shownSsid() const { return ssid.empty() ? revealedSsid().value_or("") : ssid; }
};

// A station that asks for networks but is the client of no BSS heard.
struct ProbingStation {
    MacAddress mac;
    std::optional<int8_t> rssiDbm;
    std::vector<std::string> ssids;  // the names it asked for, in the order first asked
    bool asksForAny = false;         // it sent wildcard probe requests too
    uint64_t probes = 0;
    int64_t lastSeenUs = 0;

    bool randomised() const { return isRandomisedMac(mac); }
};

struct ChannelAirtime {
    uint32_t freqMhz = 0;     // 0: frames the capture gives no channel for
    uint64_t airtimeUs = 0;   // the sum of the frames' durations
    int64_t observedUs = 0;   // the time spent listening on the channel
    uint64_t frames = 0;

    // The share of the observed time the frames took; nullopt before any time was observed.
    std::optional<double> busyPercent() const;
};

struct ClientReport {
    std::vector<BssActivity> bsses;       // by BSSID
    std::vector<ProbingStation> probing;  // by address
    std::vector<ChannelAirtime> channels; // by frequency
};

class ClientTracker {
public:
    static constexpr uint32_t kFloodFrames = 10;
    static constexpr int64_t kFloodWindowUs = 1'000'000;

    void add(const AirFrame& frame, std::span<const uint8_t> ssid);
    // The frames of `log` not added yet, up to capture time `untilUs`.
    void addFrom(const AirLog& log, int64_t untilUs);
    ClientReport report() const;

private:
    struct BssState {
        BssActivity activity;
        std::unordered_map<MacAddress, ClientSummary> clients;
        std::vector<int64_t> recentDeauths;  // the last kFloodFrames times
        size_t nextDeauth = 0;
    };

    void addClientFrame(BssState& bss, const AirFrame& frame);
    void addDeauth(BssState& bss, const AirFrame& frame);

    std::unordered_map<MacAddress, BssState> bsses_;
    std::unordered_map<MacAddress, ProbingStation> probing_;
    std::unordered_map<uint32_t, ChannelAirtime> channels_;
    std::unordered_set<MacAddress> associated_;  // stations that are some BSS's client
    std::optional<AirFrame> previous_;
    size_t nextInLog_ = 0;
};

}  // namespace nimbrela
