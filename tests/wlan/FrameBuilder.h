#pragma once

// Builds 802.11 frames, radiotap headers and whole pcap/pcapng files as bytes,
// for the capture tests.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace nimbrela::testing {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, uint16_t v) {
    b.push_back(v & 0xff);
    b.push_back(v >> 8);
}
inline void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
inline void put64(Bytes& b, uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes element(uint8_t id, std::initializer_list<uint8_t> body) {
    Bytes e{id, static_cast<uint8_t>(body.size())};
    e.insert(e.end(), body);
    return e;
}
// An element of `length` bytes that start with `head`, the rest 0: HT
// Capabilities (45) are 26 bytes, HT Operation (61) 22, VHT Capabilities (191) 12.
inline Bytes paddedElement(uint8_t id, size_t length, std::initializer_list<uint8_t> head = {}) {
    Bytes b{id, static_cast<uint8_t>(length)};
    b.insert(b.end(), head.begin(), head.end());
    b.resize(2 + length, 0);
    return b;
}

inline Bytes ssidElement(const std::string& ssid) {
    Bytes e{0, static_cast<uint8_t>(ssid.size())};
    e.insert(e.end(), ssid.begin(), ssid.end());
    return e;
}

// A beacon (subtype 8) or probe response (5) from `bssid` with the given IEs.
inline Bytes beaconFrame(const Bytes& bssid, const Bytes& ies, uint8_t subtype = 8, uint64_t tsf = 0x1122334455,
                         uint16_t intervalTu = 100, uint16_t capability = 0x0411) {
    Bytes f;
    put16(f, static_cast<uint16_t>(subtype << 4));  // management frame
    put16(f, 0);                                    // duration
    Bytes broadcast(6, 0xff);
    f = f + broadcast + bssid + bssid;  // addr1, addr2 (SA), addr3 (BSSID)
    put16(f, 0);                        // sequence
    put64(f, tsf);
    put16(f, intervalTu);
    put16(f, capability);
    return f + ies;
}

// Radiotap with Flags, Channel and dBm antenna signal (presence bits 1, 3, 5).
inline Bytes radiotap(uint16_t freqMhz, int8_t signalDbm, uint8_t flags = 0) {
    Bytes h{0, 0};
    put16(h, 0);  // length, patched below
    put32(h, (1u << 1) | (1u << 3) | (1u << 5));
    h.push_back(flags);                            // offset 8: flags
    h.push_back(0);                                // pad to 2 for the channel
    put16(h, freqMhz);                             // offset 10
    put16(h, 0x00a0);                              // channel flags
    h.push_back(static_cast<uint8_t>(signalDbm));  // offset 14
    h[2] = static_cast<uint8_t>(h.size());
    return h;
}

struct Packet {
    int64_t timeUs;
    Bytes data;
    uint32_t originalLength = 0;  // 0: the captured length
};

// A classic pcap file (microsecond timestamps, little-endian).
inline Bytes pcapFile(uint32_t linkType, const std::vector<Packet>& packets) {
    Bytes b;
    put32(b, 0xa1b2c3d4);
    put16(b, 2);
    put16(b, 4);
    put32(b, 0);
    put32(b, 0);
    put32(b, 65535);
    put32(b, linkType);
    for (const auto& p : packets) {
        put32(b, static_cast<uint32_t>(p.timeUs / 1000000));
        put32(b, static_cast<uint32_t>(p.timeUs % 1000000));
        put32(b, static_cast<uint32_t>(p.data.size()));
        put32(b, p.originalLength ? p.originalLength : static_cast<uint32_t>(p.data.size()));
        b = b + p.data;
    }
    return b;
}

// A pcapng file: section header, one interface (microsecond resolution), enhanced packet blocks.
inline Bytes pcapngFile(uint16_t linkType, const std::vector<Packet>& packets) {
    Bytes b;
    auto block = [&b](uint32_t type, const Bytes& body) {
        const uint32_t length = static_cast<uint32_t>(12 + (body.size() + 3) / 4 * 4);
        put32(b, type);
        put32(b, length);
        b = b + body;
        while ((b.size() % 4) != 0) b.push_back(0);
        put32(b, length);
    };
    Bytes shb;
    put32(shb, 0x1a2b3c4d);
    put16(shb, 1);
    put16(shb, 0);
    put64(shb, ~0ull);
    block(0x0a0d0d0a, shb);
    Bytes idb;
    put16(idb, linkType);
    put16(idb, 0);
    put32(idb, 65535);
    block(1, idb);
    for (const auto& p : packets) {
        Bytes epb;
        put32(epb, 0);
        const uint64_t t = static_cast<uint64_t>(p.timeUs);
        put32(epb, static_cast<uint32_t>(t >> 32));
        put32(epb, static_cast<uint32_t>(t));
        put32(epb, static_cast<uint32_t>(p.data.size()));
        put32(epb, p.originalLength ? p.originalLength : static_cast<uint32_t>(p.data.size()));
        epb = epb + p.data;
        block(6, epb);
    }
    return b;
}

inline Bytes mac(uint8_t last) { return Bytes{0x02, 0x00, 0x00, 0x00, 0x00, last}; }

// Frame control flags of the second byte.
constexpr uint8_t kToDs = 0x01, kFromDs = 0x02, kRetry = 0x08;

// A frame of `type` and `subtype` with three addresses, a sequence field and `body`.
inline Bytes macFrame(uint8_t type, uint8_t subtype, uint8_t flags, const Bytes& a1, const Bytes& a2, const Bytes& a3,
                      const Bytes& body = {}, uint16_t duration = 0) {
    Bytes f{static_cast<uint8_t>((subtype << 4) | (type << 2)), flags};
    put16(f, duration);
    f = f + a1 + a2 + a3;
    put16(f, 0);
    return f + body;
}
// A data frame (subtype 0) or QoS data frame (8, with its QoS Control field).
inline Bytes dataFrame(uint8_t flags, const Bytes& a1, const Bytes& a2, const Bytes& a3, bool qos = false,
                       size_t payload = 20) {
    Bytes body(qos ? 2 : 0, 0);
    body.resize(body.size() + payload, 0xaa);
    return macFrame(2, qos ? 8 : 0, flags, a1, a2, a3, body);
}

}  // namespace nimbrela::testing
