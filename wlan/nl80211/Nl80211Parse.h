#pragma once

// Parsing of nl80211 answers into plain structs. Each nested block is parsed
// against a policy (lengths checked before any value is read) and every
// attribute is checked for presence; a block that breaks its policy is dropped
// as a whole. Units are in the field names.

#include <linux/netlink.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wlan/MacAddress.h"

namespace nimbrela {

struct NlInterface {
    uint32_t ifindex = 0;
    std::string name;
    uint32_t wiphy = 0;
    uint32_t iftype = 0;  // NL80211_IFTYPE_*
    std::optional<MacAddress> mac;
    std::optional<uint32_t> freqMhz;  // the operating channel, when there is one
    std::vector<uint8_t> ssid;        // of the current connection, when the kernel says
};

struct NlBss {
    MacAddress bssid{};
    uint32_t freqKhz = 0;  // frequency plus its kHz offset
    uint64_t tsfUs = 0;
    uint16_t beaconIntervalTu = 0;
    uint16_t capability = 0;
    std::optional<int32_t> signalMbm;            // 1/100 dBm
    std::optional<uint8_t> signalPercent;        // drivers that only give 0..100
    std::vector<uint8_t> ies;                    // probe-response IEs, else beacon IEs
    std::optional<uint32_t> status;              // NL80211_BSS_STATUS_*
    std::optional<uint64_t> lastSeenBoottimeNs;  // CLOCK_BOOTTIME when the AP was last heard
    std::optional<uint32_t> seenMsAgo;           // how long before the dump it was last heard
};

struct NlStation {
    MacAddress mac{};
    std::optional<int8_t> signalDbm;  // last frame, else average, else beacon average
    std::optional<uint32_t> rxBitrateKbps;
    std::optional<uint32_t> txBitrateKbps;
    std::optional<uint32_t> rxPackets;
    std::optional<uint32_t> txPackets;
    std::optional<uint32_t> txRetries;
    std::optional<uint32_t> txFailed;
    bool associated = true;  // unless the station flags say otherwise
};

// One channel of a survey dump.
struct NlSurvey {
    uint32_t freqMhz = 0;
    std::optional<int8_t> noiseDbm;
    bool inUse = false;  // the channel the interface operates on
    // The driver's running counters in ms, each where the driver keeps it.
    std::optional<uint64_t> activeMs;
    std::optional<uint64_t> busyMs;
    std::optional<uint64_t> rxMs;
    std::optional<uint64_t> txMs;
};

struct NlWiphy {
    std::optional<uint32_t> index;
    std::string name;
    std::vector<uint32_t> cipherSuites;  // 00-0F-AC:n as 0x000FAC0n
    std::vector<uint32_t> akmSuites;
    bool akmSuitesKnown = false;  // the kernel listed them
    uint32_t featureFlags = 0;    // NL80211_FEATURE_*
};

std::optional<uint16_t> parseFamilyId(nlmsghdr* header);
std::optional<NlInterface> parseInterface(nlmsghdr* header);
std::optional<NlBss> parseScanResult(nlmsghdr* header);
// The interface of a notice that a scan has new results (whoever asked for
// it); nullopt for any other notice.
std::optional<uint32_t> newScanResultsIfindex(nlmsghdr* header);
std::optional<NlStation> parseStation(nlmsghdr* header);
std::optional<NlSurvey> parseSurvey(nlmsghdr* header);
// A split wiphy dump spreads one wiphy over several messages: each adds to `wiphy`.
// False when the message belongs to another wiphy or is malformed.
bool mergeWiphy(nlmsghdr* header, NlWiphy& wiphy);

// The kernel's error text of an NLMSG_ERROR message (extended ack), or "".
std::string extAckMessage(const nlmsghdr* header);

// The frequencies (MHz) a wiphy message lists in its bands that are not
// disabled, appended to `out`; a split dump spreads them over several
// messages. False when the message is not one of wiphy `wiphy`.
bool appendWiphyFrequencies(nlmsghdr* header, uint32_t wiphy, std::vector<uint32_t>& out);

}  // namespace nimbrela
