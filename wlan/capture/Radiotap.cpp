#include "wlan/capture/Radiotap.h"

#include <bit>

namespace nimbrela {

namespace {

struct FieldShape {
    uint8_t align;
    uint8_t size;
};

// Alignment and size of the fields of the radiotap namespace, by presence bit.
// A zero size marks a bit whose field we cannot step over.
constexpr FieldShape kFields[] = {
    {8, 8},   // 0 TSFT
    {1, 1},   // 1 Flags
    {1, 1},   // 2 Rate
    {2, 4},   // 3 Channel: frequency, flags
    {1, 2},   // 4 FHSS
    {1, 1},   // 5 dBm antenna signal
    {1, 1},   // 6 dBm antenna noise
    {2, 2},   // 7 Lock quality
    {2, 2},   // 8 TX attenuation
    {2, 2},   // 9 dB TX attenuation
    {1, 1},   // 10 dBm TX power
    {1, 1},   // 11 Antenna
    {1, 1},   // 12 dB antenna signal
    {1, 1},   // 13 dB antenna noise
    {2, 2},   // 14 RX flags
    {2, 2},   // 15 TX flags
    {1, 1},   // 16 RTS retries
    {1, 1},   // 17 data retries
    {4, 8},   // 18 XChannel: flags, frequency, channel, max power
    {1, 3},   // 19 MCS
    {4, 8},   // 20 A-MPDU status
    {2, 12},  // 21 VHT
    {8, 12},  // 22 timestamp
    {2, 12},  // 23 HE
    {2, 12},  // 24 HE-MU
    {2, 6},   // 25 HE-MU-other-user
    {1, 1},   // 26 zero-length PSDU
    {2, 4},   // 27 L-SIG
    {0, 0},   // 28 TLVs: the rest of the header is a TLV list
};
constexpr int kKnownFields = sizeof(kFields) / sizeof(kFields[0]);

constexpr int kBitFlags = 1;
constexpr int kBitRate = 2;
constexpr int kBitChannel = 3;
constexpr int kBitAntSignal = 5;
constexpr int kBitXChannel = 18;
constexpr int kBitMcs = 19;
constexpr int kBitVht = 21;
constexpr int kBitHe = 23;
constexpr int kBitRadiotapNs = 29;
constexpr int kBitVendorNs = 30;
constexpr int kBitExt = 31;

constexpr uint8_t kFlagFcsAtEnd = 0x10;
constexpr uint8_t kFlagBadFcs = 0x40;
constexpr uint8_t kFlagShortPreamble = 0x02;
constexpr uint8_t kFlagShortGuard = 0x80;  // the older way to say an HT frame used the short guard interval
constexpr uint8_t kGuardNotSaid = 0;

uint16_t le16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Every alignment is a power of two.
size_t alignUp(size_t offset, size_t align) { return (offset + align - 1) & ~(align - 1); }

// The rate fields, each read into the rate when it says more than what was
// read before it: HE over VHT over HT over the legacy Rate.
int rank(RadioPhy phy) { return static_cast<int>(phy); }

void readLegacyRate(uint8_t rate500k, RadioRate& rate) {
    if (rate500k == 0 || rank(rate.phy) > rank(RadioPhy::Ofdm)) return;
    const bool dsss = rate500k == 2 || rate500k == 4 || rate500k == 11 || rate500k == 22;
    rate.phy = dsss ? RadioPhy::Dsss : RadioPhy::Ofdm;
    rate.legacyRate500k = rate500k;
}

// MCS: known (1), flags (1), index (1).
void readMcs(std::span<const uint8_t> f, RadioRate& rate) {
    constexpr uint8_t kKnownBandwidth = 0x01, kKnownMcs = 0x02, kKnownGuard = 0x04, kKnownStbc = 0x20;
    const uint8_t known = f[0], flags = f[1];
    if (!(known & kKnownMcs) || rank(rate.phy) > rank(RadioPhy::Ht)) return;
    rate.phy = RadioPhy::Ht;
    rate.mcs = f[2];
    rate.streams = static_cast<uint8_t>(f[2] / 8 + 1);
    rate.widthMhz = (known & kKnownBandwidth) && (flags & 3) == 1 ? 40 : 20;
    rate.guard100ns = !(known & kKnownGuard) ? kGuardNotSaid : (flags & 0x04) ? 4 : 8;
    rate.stbc = (known & kKnownStbc) && (flags & 0x60);
}

// VHT: known (2), flags (1), bandwidth (1), MCS and NSS of four users (4),
// coding (1), group (1), partial AID (2). User 0 is the one a SU frame has.
void readVht(std::span<const uint8_t> f, RadioRate& rate) {
    constexpr uint16_t kKnownStbc = 0x0001, kKnownGuard = 0x0004, kKnownBandwidth = 0x0040;
    // Bandwidth codes 0 to 25: 20, 40, 20 in 40 (2), 80, 40 in 80 (2), 20 in 80 (4), 160, ...
    constexpr uint16_t kWidths[26] = {20, 40, 20, 20, 80, 40, 40, 20, 20, 20, 20, 160, 80,
                                      80, 40, 40, 40, 40, 20, 20, 20, 20, 20, 20, 20, 20};
    const uint16_t known = le16(f, 0);
    const uint8_t flags = f[2], bandwidth = f[3], mcsNss = f[4];
    const uint8_t streams = mcsNss & 0x0f;
    if (streams == 0 || rank(rate.phy) > rank(RadioPhy::Vht)) return;  // no user 0
    rate.phy = RadioPhy::Vht;
    rate.mcs = mcsNss >> 4;
    rate.streams = streams;
    rate.widthMhz = (known & kKnownBandwidth) && bandwidth < 26 ? kWidths[bandwidth] : 20;
    rate.guard100ns = !(known & kKnownGuard) ? kGuardNotSaid : (flags & 0x04) ? 4 : 8;
    rate.stbc = (known & kKnownStbc) && (flags & 0x01);
}

// HE: six 16-bit data words; the MCS in data3, bandwidth and guard in data5,
// the stream count in data6.
void readHe(std::span<const uint8_t> f, RadioRate& rate) {
    constexpr uint16_t kKnownMcs = 0x0020, kKnownBandwidth = 0x4000;
    constexpr uint16_t kKnownGuard = 0x0002;
    constexpr uint16_t kWidths[4] = {20, 40, 80, 160};
    constexpr uint8_t kGuards[4] = {8, 16, 32, 32};  // the last code is reserved
    const uint16_t data1 = le16(f, 0), data2 = le16(f, 2), data3 = le16(f, 4), data5 = le16(f, 8),
                   data6 = le16(f, 10);
    if (!(data1 & kKnownMcs)) return;
    rate.phy = RadioPhy::He;
    rate.mcs = static_cast<uint8_t>((data3 >> 8) & 0x0f);
    const uint8_t streams = data6 & 0x0f;
    rate.streams = streams == 0 ? 1 : streams;
    // Codes 4 and above name a resource unit of a multi-user frame: counted as 20 MHz.
    rate.widthMhz = (data1 & kKnownBandwidth) && (data5 & 0x0f) < 4 ? kWidths[data5 & 0x0f] : 20;
    rate.guard100ns = (data2 & kKnownGuard) ? kGuards[(data5 >> 4) & 3] : 8;
    rate.stbc = false;
}

}  // namespace

std::optional<RadiotapInfo> parseRadiotap(std::span<const uint8_t> packet) {
    if (packet.size() < 8 || packet[0] != 0) return std::nullopt;
    const size_t length = le16(packet, 2);
    if (length < 8 || length > packet.size()) return std::nullopt;
    const auto header = packet.first(length);

    // The presence words: each one with bit 31 set is followed by another.
    // They are read again where they lie: a frame costs no allocation.
    size_t at = 4;
    size_t wordCount = 0;
    for (;;) {
        if (at + 4 > length) return std::nullopt;
        const uint32_t word = le32(header, at);
        ++wordCount;
        at += 4;
        if (!(word & (1u << kBitExt))) break;
    }

    RadiotapInfo info;
    info.headerLength = length;
    // Field offsets count from the header's first byte, so alignment does too.
    size_t pos = at;
    enum class Ns { Radiotap, Vendor } ns = Ns::Radiotap;
    int bitBase = 0;  // bit numbers continue across extended words of one namespace
    bool stop = false;
    bool signalSeen = false;
    bool flagsShortGuard = false;
    for (size_t w = 0; w < wordCount && !stop; ++w) {
        const uint32_t word = le32(header, 4 + 4 * w);
        if (ns == Ns::Radiotap) {
            // The fields present, lowest bit first.
            for (uint32_t bits = word & ((1u << kBitRadiotapNs) - 1); bits != 0 && !stop; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                const int field = bitBase + bit;
                if (field >= kKnownFields || kFields[field].size == 0) {
                    stop = true;
                    break;
                }
                const FieldShape shape = kFields[field];
                pos = alignUp(pos, shape.align);
                if (pos + shape.size > length) {
                    stop = true;
                    break;
                }
                switch (field) {
                case kBitFlags:
                    info.fcsAtEnd = header[pos] & kFlagFcsAtEnd;
                    info.badFcs = header[pos] & kFlagBadFcs;
                    info.rate.shortPreamble = header[pos] & kFlagShortPreamble;
                    flagsShortGuard = header[pos] & kFlagShortGuard;
                    break;
                case kBitRate: readLegacyRate(header[pos], info.rate); break;
                case kBitMcs: readMcs(header.subspan(pos, shape.size), info.rate); break;
                case kBitVht: readVht(header.subspan(pos, shape.size), info.rate); break;
                case kBitHe: readHe(header.subspan(pos, shape.size), info.rate); break;
                case kBitChannel:
                    if (!info.freqMhz && le16(header, pos) != 0) info.freqMhz = le16(header, pos);
                    break;
                case kBitAntSignal:
                    if (!signalSeen) {
                        signalSeen = true;
                        info.signalDbm = static_cast<int8_t>(header[pos]);
                    }
                    break;
                case kBitXChannel:
                    if (!info.freqMhz && le16(header, pos + 4) != 0) info.freqMhz = le16(header, pos + 4);
                    break;
                default: break;
                }
                pos += shape.size;
            }
        }
        // The namespace bits say how the next word is to be read.
        if (word & (1u << kBitRadiotapNs)) {
            ns = Ns::Radiotap;
            bitBase = 0;
        } else if (word & (1u << kBitVendorNs)) {
            // Vendor namespace: OUI (3), sub-namespace (1), skip length (2), then data.
            pos = alignUp(pos, 2);
            if (pos + 6 > length) break;
            const size_t skip = le16(header, pos + 4);
            pos += 6 + skip;
            ns = Ns::Vendor;
            bitBase = 0;
        } else if (ns == Ns::Radiotap) {
            bitBase += 32;
        }
    }
    // An MCS or VHT field that does not say its guard interval: the Flags field's word, else the long one.
    if (info.rate.guard100ns == kGuardNotSaid) info.rate.guard100ns = flagsShortGuard ? 4 : 8;
    return info;
}

}  // namespace nimbrela
