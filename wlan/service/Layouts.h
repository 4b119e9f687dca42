#pragma once

// Byte layouts of the WLAN service's answers, and the one encoder that every
// backend uses to write them. Offsets live here and nowhere else on the
// writing side; the decoders read the same constants.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "wlan/service/WlanService.h"

namespace nimbrela::layout {

// WLAN_INTERFACE_INFO_LIST: count (4), current index (4), items from byte 8.
constexpr size_t kInterfaceListHeader = 8;
constexpr size_t kInterfaceInfoSize = 532;  // GUID 16 + WCHAR[256] + state 4
constexpr size_t kInterfaceGuid = 0;
constexpr size_t kInterfaceDescription = 16;
constexpr size_t kInterfaceDescriptionBytes = 512;
constexpr size_t kInterfaceState = 528;

// WLAN_BSS_LIST: total size (4), count (4), WLAN_BSS_ENTRY records from byte 8.
constexpr size_t kBssListHeader = 8;
constexpr size_t kBssEntrySize = 360;
constexpr size_t kBssSsidLength = 0;  // ULONG uSSIDLength
constexpr size_t kBssSsid = 4;        // UCHAR ucSSID[32]
constexpr size_t kBssPhyId = 36;
constexpr size_t kBssBssid = 40;  // 6 bytes
constexpr size_t kBssType = 48;
constexpr size_t kBssPhyType = 52;
constexpr size_t kBssRssi = 56;  // LONG, dBm
// lRssi of an entry whose source measured no signal (a capture without a
// signal field): a value no receiver reports; the decoder reads it as "none".
constexpr int32_t kRssiAbsent = INT32_MIN;
constexpr size_t kBssLinkQuality = 60;
constexpr size_t kBssInRegDomain = 64;
constexpr size_t kBssBeaconPeriod = 66;  // USHORT, TU
constexpr size_t kBssTimestamp = 72;     // ULONGLONG, TSF in µs
constexpr size_t kBssHostTimestamp = 80;
constexpr size_t kBssCapability = 88;       // USHORT
constexpr size_t kBssCenterFrequency = 92;  // ULONG, kHz
constexpr size_t kBssRateSet = 96;          // ULONG length + USHORT[126]
constexpr size_t kBssMaxRates = 126;
constexpr size_t kBssIeOffset = 352;  // from the entry's first byte
constexpr size_t kBssIeSize = 356;

// WLAN_CONNECTION_ATTRIBUTES
constexpr size_t kConnState = 0;
constexpr size_t kConnMode = 4;
constexpr size_t kConnProfileName = 8;  // WCHAR[256]
constexpr size_t kConnSsidLength = 520;
constexpr size_t kConnSsid = 524;
constexpr size_t kConnBssType = 556;
constexpr size_t kConnBssid = 560;
constexpr size_t kConnPhyType = 568;
constexpr size_t kConnPhyIndex = 572;
constexpr size_t kConnSignalQuality = 576;
constexpr size_t kConnRxRate = 580;  // kbit/s
constexpr size_t kConnTxRate = 584;  // kbit/s
constexpr size_t kConnSecurityEnabled = 588;
constexpr size_t kConnOneXEnabled = 592;
constexpr size_t kConnAuthAlgorithm = 596;
constexpr size_t kConnCipherAlgorithm = 600;
constexpr size_t kConnectionSize = 604;

// WLAN_STATISTICS: three counters, unicast MAC counters from 24, multicast from 120.
constexpr size_t kStatsUcast = 24;
constexpr size_t kStatsMcast = 120;
constexpr size_t kMacStatsSize = 96;
constexpr size_t kMacTransmitted = 0;
constexpr size_t kMacReceived = 8;
constexpr size_t kMacTkipReplays = 32;
constexpr size_t kMacDecryptFailures = 88;
constexpr size_t kStatsNumberOfPhys = 216;
constexpr size_t kStatisticsSize = 224;  // without PHY counters
// WLAN_PHY_FRAME_STATISTICS records follow from byte 224, one per PHY.
constexpr size_t kStatsPhyCounters = 224;
constexpr size_t kPhyStatsSize = 144;
constexpr size_t kPhyFailed = 16;
constexpr size_t kPhyRetries = 24;
// A counter the source does not keep is written as all ones, a count no
// adapter reaches; the decoder turns it into "no value".
constexpr uint64_t kCounterAbsent = ~uint64_t{0};

// The noise floor answer: LONG noise in dBm (0), ULONG frequency in MHz of the
// channel it was measured on (4).
constexpr size_t kNoiseFloorDbm = 0;
constexpr size_t kNoiseFloorFreqMhz = 4;
constexpr size_t kNoiseFloorSize = 8;

// WLAN_RADIO_STATE: count (4), then per PHY: index, software state, hardware state.
constexpr size_t kRadioPhyEntries = 4;
constexpr size_t kRadioPhyEntrySize = 12;
constexpr size_t kRadioMaxPhys = 64;

// WLAN_AUTH_CIPHER_PAIR_LIST: count (4), then pairs of (auth, cipher), 8 bytes each.
constexpr size_t kPairListHeader = 4;
constexpr size_t kPairSize = 8;

// DOT11_PHY_TYPE values
enum PhyType : uint32_t {
    kPhyUnknown = 0,
    kPhyFhss = 1,
    kPhyDsss = 2,
    kPhyIr = 3,
    kPhyOfdm = 4,
    kPhyHrDsss = 5,
    kPhyErp = 6,
    kPhyHt = 7,
    kPhyVht = 8,
    kPhyDmg = 9,
    kPhyHe = 10,
    kPhyEht = 11,
};

// WLAN_INTERFACE_STATE values
enum InterfaceState : uint32_t {
    kStateNotReady = 0,
    kStateConnected = 1,
    kStateAdHocFormed = 2,
    kStateDisconnecting = 3,
    kStateDisconnected = 4,
    kStateAssociating = 5,
    kStateDiscovering = 6,
    kStateAuthenticating = 7,
};

// DOT11_AUTH_ALGORITHM and DOT11_CIPHER_ALGORITHM values
enum AuthAlgorithm : uint32_t {
    kAuthOpen = 1,
    kAuthSharedKey = 2,
    kAuthWpa = 3,
    kAuthWpaPsk = 4,
    kAuthRsna = 6,
    kAuthRsnaPsk = 7,
    kAuthWpa3 = 8,
    kAuthWpa3Sae = 9,
    kAuthOwe = 10,
};
enum CipherAlgorithm : uint32_t {
    kCipherNone = 0,
    kCipherWep40 = 1,
    kCipherTkip = 2,
    kCipherCcmp = 4,
    kCipherWep104 = 5,
    kCipherGcmp = 8,
    kCipherGcmp256 = 9,
    kCipherWep = 256,
};

// DOT11_RADIO_STATE values
enum RadioState : uint32_t { kRadioUnknown = 0, kRadioOn = 1, kRadioOff = 2 };

using Mac = std::array<uint8_t, 6>;

struct InterfaceFields {
    Guid guid{};
    std::u16string description;  // cut to 255 units
    uint32_t state = kStateDisconnected;
};

struct BssFields {
    std::vector<uint8_t> ssid;  // up to 32 bytes are stored; the length field says ssid.size()
    Mac bssid{};
    uint32_t bssType = 1;  // infrastructure
    uint32_t phyType = kPhyUnknown;
    std::optional<int32_t> rssiDbm = -100;  // nullopt: no signal was measured
    uint32_t linkQuality = 0;
    uint16_t beaconPeriodTu = 100;
    uint64_t timestampUs = 0;    // the AP's TSF
    uint64_t hostTimestamp = 0;  // when the AP was last heard: 100 ns units of the source's clock
    uint16_t capability = 0;
    uint32_t centerFrequencyKhz = 0;
    std::vector<uint16_t> rates;  // in 0.5 Mbit/s units, basic rates with bit 15
    std::vector<uint8_t> ies;     // as the AP sent them
};

struct ConnectionFields {
    uint32_t state = kStateConnected;
    uint32_t mode = 0;
    std::u16string profileName;
    std::vector<uint8_t> ssid;
    Mac bssid{};
    uint32_t phyType = kPhyUnknown;
    uint32_t signalQuality = 0;  // 0..100
    uint32_t rxRateKbps = 0;
    uint32_t txRateKbps = 0;
    bool securityEnabled = false;
    uint32_t authAlgorithm = kAuthOpen;
    uint32_t cipherAlgorithm = kCipherNone;
};

struct MacCounters {
    uint64_t transmittedFrames = 0;
    uint64_t receivedFrames = 0;
    std::optional<uint64_t> tkipReplays;      // nullopt: the source does not count them
    std::optional<uint64_t> decryptFailures;  // nullopt: the source does not count them
};

// Transmit counters of the PHY; nullopt where the source does not count.
struct PhyCounters {
    std::optional<uint64_t> retries;  // retransmissions
    std::optional<uint64_t> failed;   // frames that failed after all retries
};

struct StatisticsFields {
    MacCounters unicast;
    MacCounters multicast;
    std::optional<PhyCounters> phy;  // written as one PHY record when present
};

struct RadioPhyState {
    uint32_t software = kRadioOn;
    uint32_t hardware = kRadioOn;
};

struct AuthCipherPair {
    uint32_t auth = kAuthOpen;
    uint32_t cipher = kCipherNone;
};

Buffer encodeInterfaceList(const std::vector<InterfaceFields>& interfaces);
// The IEs of each entry follow the fixed records; ulIeOffset counts from the entry.
Buffer encodeBssList(const std::vector<BssFields>& entries);
Buffer encodeConnection(const ConnectionFields& connection);
Buffer encodeStatistics(const StatisticsFields& statistics);
Buffer encodeRadioState(const std::vector<RadioPhyState>& phys);
Buffer encodeChannel(uint32_t channel);
Buffer encodeNoiseFloor(int32_t noiseDbm, uint32_t freqMhz);
Buffer encodeAuthCipherPairs(const std::vector<AuthCipherPair>& pairs);

// Little-endian writers into a buffer that is already large enough.
void putU16(Buffer& buf, size_t offset, uint16_t value);
void putU32(Buffer& buf, size_t offset, uint32_t value);
void putU64(Buffer& buf, size_t offset, uint64_t value);

}  // namespace nimbrela::layout
