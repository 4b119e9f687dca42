#pragma once

// From what the kernel said (plain structs of Nl80211Parse) to the fields of
// the service's answers. No netlink here: everything is testable with values.

#include <optional>
#include <vector>

#include "wlan/ChannelSurvey.h"
#include "wlan/nl80211/Nl80211Parse.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {

// A stable GUID for an interface: a fixed prefix and the permanent MAC address,
// so the same adapter keeps its GUID across runs, renames and reboots.
Guid guidFromMac(const MacAddress& mac);

struct InterfaceAddresses {
    std::optional<MacAddress> permanent;  // the factory address, when known
    std::optional<MacAddress> current;
};
// The GUIDs of a list of interfaces: from the factory address (else the current
// one); an interface whose factory address an earlier one already has (two
// interfaces on one radio) is told apart by its current address and, if need
// be, its place in the list. All GUIDs differ.
std::vector<Guid> interfaceGuids(const std::vector<InterfaceAddresses>& interfaces);

bool isAssociatedBss(const NlBss& bss);

// One BSS entry: frequency in kHz, signal in dBm (from mBm, or from a 0..100
// reading), link quality from dBm, IEs as sent, PHY type from the IEs, and
// when it was last heard on CLOCK_BOOTTIME (`boottimeNowNs`: the clock at the dump).
layout::BssFields bssFieldsOf(const NlBss& bss, uint64_t boottimeNowNs = 0);

// When the BSS was last heard, in 100 ns units of CLOCK_BOOTTIME: the kernel's
// timestamp, else the dump's time less the kernel's age, else the dump's time.
uint64_t lastHeardOf(const NlBss& bss, uint64_t boottimeNowNs);
// CLOCK_BOOTTIME now, in ns.
uint64_t boottimeNowNs();

// The station in a station dump that is the AP we are associated with.
std::optional<NlStation> associatedStation(const std::vector<NlStation>& stations);

// The interface state: connected with an associated AP, authenticating with an
// AP that is known but not associated yet, disconnected otherwise.
uint32_t interfaceStateOf(const std::vector<NlStation>& stations);

layout::ConnectionFields connectionOf(const NlStation& ap, const std::vector<uint8_t>& ssid, uint32_t phyType);

// The station's counters in the adapter statistics: frames sent and received
// (TX/RX_PACKETS), and in the PHY record transmit retries (TX_RETRIES) and
// failed transmissions (TX_FAILED); replays and decryption failures absent.
layout::StatisticsFields statisticsOf(const NlStation& ap);

// The noise floor of the channel in use, when the survey dump gives one.
std::optional<NlSurvey> noiseFloorOf(const std::vector<NlSurvey>& channels);

// Every channel of a survey dump as the service answers it: the channels
// without any time or noise (a driver that only lists them) left out.
std::vector<ChannelSurvey> channelSurveysOf(const std::vector<NlSurvey>& channels);

// Authentication/cipher pairs a station interface of this wiphy can use, from
// its cipher suites and AKM suites (the kernel's default set when it does not
// list AKMs: 802.1X and PSK, plus SAE when the wiphy can do SAE).
std::vector<layout::AuthCipherPair> authCipherPairsOf(const NlWiphy& wiphy);

// The channel number of a frequency, 0 outside 2.4/5/6 GHz.
uint32_t channelOf(uint32_t freqMhz);

}  // namespace nimbrela
