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
constexpr int kBitChannel = 3;
constexpr int kBitAntSignal = 5;
constexpr int kBitXChannel = 18;
constexpr int kBitRadiotapNs = 29;
constexpr int kBitVendorNs = 30;
constexpr int kBitExt = 31;

constexpr uint8_t kFlagFcsAtEnd = 0x10;
constexpr uint8_t kFlagBadFcs = 0x40;

uint16_t le16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Every alignment is a power of two.
size_t alignUp(size_t offset, size_t align) { return (offset + align - 1) & ~(align - 1); }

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
                    break;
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
    return info;
}

}  // namespace nimbrela
