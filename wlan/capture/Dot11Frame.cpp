/*
 * Checks the frame control of a raw 802.11 frame and accepts only version-0 management beacons and
 * probe responses. From fixed offsets it reads the BSSID, TSF, beacon interval and capability. The
 * element bytes are left as a span into the caller's buffer.
 */
#include "wlan/capture/Dot11Frame.h"

#include <algorithm>

namespace nimbrela {

namespace {

constexpr unsigned kTypeManagement = 0;
constexpr unsigned kSubtypeProbeResponse = 5;
constexpr unsigned kSubtypeBeacon = 8;
constexpr uint16_t kFcOrder = 0x8000;  // +HTC: a 4-byte HT Control field follows the header
constexpr size_t kHeaderLength = 24;   // FC, duration, three addresses, sequence
constexpr size_t kBssidAt = 16;        // address 3
constexpr size_t kHtControlLength = 4;
constexpr size_t kFixedFieldsLength = 12;  // timestamp, beacon interval, capability

}  // namespace

std::optional<BeaconFrame> parseBeaconFrame(std::span<const uint8_t> frame) {
    if (frame.size() < kHeaderLength) return std::nullopt;
    const uint16_t fc = static_cast<uint16_t>(frame[0] | (frame[1] << 8));
    const unsigned version = fc & 3;
    const unsigned type = (fc >> 2) & 3;
    const unsigned subtype = (fc >> 4) & 0xf;
    if (version != 0 || type != kTypeManagement) return std::nullopt;
    if (subtype != kSubtypeBeacon && subtype != kSubtypeProbeResponse) return std::nullopt;
    // With the Order bit set, a 4-byte HT Control field pushes the fixed fields from byte 24 to
    // byte 28. The frame then needs at least 40 bytes instead of 36.
    size_t at = kHeaderLength + ((fc & kFcOrder) ? kHtControlLength : 0);
    if (frame.size() < at + kFixedFieldsLength) return std::nullopt;

    BeaconFrame out;
    out.probeResponse = subtype == kSubtypeProbeResponse;
    std::copy_n(frame.begin() + kBssidAt, 6, out.bssid.begin());
    // The TSF is 8 little-endian bytes, so the loop walks from byte 7 down to byte 0 and each step
    // shifts the earlier bytes up by 8 bits.
    for (int i = 7; i >= 0; --i) out.tsfUs = (out.tsfUs << 8) | frame[at + i];
    out.beaconIntervalTu = static_cast<uint16_t>(frame[at + 8] | (frame[at + 9] << 8));
    out.capability = static_cast<uint16_t>(frame[at + 10] | (frame[at + 11] << 8));
    at += kFixedFieldsLength;
    // ies points into the caller's bytes, so it is valid only as long as that buffer lives and is
    // unchanged.
    out.ies = frame.subspan(at);
    return out;
}

}  // namespace nimbrela
