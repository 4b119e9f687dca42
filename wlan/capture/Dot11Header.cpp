/*
 * Reads the frame control of any 802.11 frame and works out the header length that its type,
 * subtype and flags imply. Only after the whole header is known to fit does it copy the addresses
 * that length covers, so a short control frame is never read past its end. It returns the header
 * fields with the body as a span after the header.
 */
#include "wlan/capture/Dot11Header.h"

#include <algorithm>

namespace nimbrela {

namespace {

constexpr uint16_t kFcToDs = 0x0100;
constexpr uint16_t kFcFromDs = 0x0200;
constexpr uint16_t kFcRetry = 0x0800;
constexpr uint16_t kFcOrder = 0x8000;
constexpr size_t kShortControlLength = 10;  // FC, Duration, RA: ACK, CTS
constexpr size_t kControlLength = 16;       // and TA: RTS, Block Ack, PS-Poll, CF-End
constexpr size_t kThreeAddressLength = 24;  // FC, Duration, three addresses, Sequence
constexpr size_t kAddress4Length = 6;
constexpr size_t kQosControlLength = 2;
constexpr size_t kHtControlLength = 4;
constexpr uint8_t kSubtypeCts = 12, kSubtypeAck = 13;
constexpr uint8_t kQosSubtypeBit = 0x8;

void copyAddress(std::span<const uint8_t> frame, size_t at, std::array<uint8_t, 6>& out) {
    std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(at), 6, out.begin());
}

}  // namespace

std::optional<Dot11Header> parseDot11Header(std::span<const uint8_t> frame) {
    // Ten bytes is the shortest header (ACK, CTS). It covers FC, Duration and addr1, which are
    // read before the real length is known.
    if (frame.size() < kShortControlLength) return std::nullopt;
    const uint16_t fc = static_cast<uint16_t>(frame[0] | (frame[1] << 8));
    if ((fc & 3) != 0) return std::nullopt;
    Dot11Header h;
    h.type = static_cast<Dot11Header::Type>((fc >> 2) & 3);
    h.subtype = static_cast<uint8_t>((fc >> 4) & 0xf);
    h.toDs = fc & kFcToDs;
    h.fromDs = fc & kFcFromDs;
    h.retry = fc & kFcRetry;
    h.durationField = static_cast<uint16_t>(frame[2] | (frame[3] << 8));
    copyAddress(frame, 4, h.addr1);

    size_t length = kThreeAddressLength;
    switch (h.type) {
    case Dot11Header::Type::Control:
        // Only CTS and ACK end after the receiver address. Every other control subtype is taken as
        // 16 bytes, which brings in addr2.
        length = h.subtype == kSubtypeCts || h.subtype == kSubtypeAck ? kShortControlLength : kControlLength;
        break;
    case Dot11Header::Type::Management:
        if (fc & kFcOrder) length += kHtControlLength;
        break;
    case Dot11Header::Type::Data:
        // A QoS data frame with both DS bits set adds up to 24 + 6 + 2 = 32 bytes, or 36 with the
        // Order bit. The Order bit adds HT Control only on QoS data subtypes, not on other data
        // frames.
        if (h.toDs && h.fromDs) length += kAddress4Length;
        if (h.subtype & kQosSubtypeBit) {
            length += kQosControlLength;
            if (fc & kFcOrder) length += kHtControlLength;
        }
        break;
    // Extension frames are given the short 10-byte header, so they carry neither addr2 nor addr3.
    case Dot11Header::Type::Extension: length = kShortControlLength; break;
    }
    if (frame.size() < length) return std::nullopt;
    // Addresses follow the computed length. A 16-byte control frame gets addr2 but keeps addr3
    // zeroed with hasAddr3 false, and a 10-byte frame keeps both unset.
    if (length >= kControlLength) {
        copyAddress(frame, 10, h.addr2);
        h.hasAddr2 = true;
    }
    if (length >= kThreeAddressLength) {
        copyAddress(frame, 16, h.addr3);
        h.hasAddr3 = true;
    }
    h.body = frame.subspan(length);
    return h;
}

}  // namespace nimbrela
