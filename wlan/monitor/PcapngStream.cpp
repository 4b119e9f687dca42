#include "wlan/monitor/PcapngStream.h"

namespace nimbrela {

namespace {

constexpr uint32_t kSectionHeader = 0x0a0d0d0a;
constexpr uint32_t kInterfaceDescription = 1;
constexpr uint32_t kEnhancedPacket = 6;
constexpr uint32_t kByteOrderMagic = 0x1a2b3c4d;

void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A block: type, total length, body padded to 4 bytes, total length again.
void appendBlock(std::vector<uint8_t>& out, uint32_t type, std::span<const uint8_t> head,
                 std::span<const uint8_t> data = {}) {
    const size_t body = head.size() + data.size();
    const uint32_t total = static_cast<uint32_t>(12 + (body + 3) / 4 * 4);
    put32(out, type);
    put32(out, total);
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), data.begin(), data.end());
    out.resize(out.size() + (4 - body % 4) % 4, 0);
    put32(out, total);
}

}  // namespace

std::vector<uint8_t> pcapngStreamHeader(uint16_t linkType, uint32_t snapLength) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> section;
    put32(section, kByteOrderMagic);
    put16(section, 1);  // version 1.0
    put16(section, 0);
    put32(section, 0xffffffff);  // section length: not said, it is a stream
    put32(section, 0xffffffff);
    appendBlock(out, kSectionHeader, section);
    std::vector<uint8_t> interface;
    put16(interface, linkType);
    put16(interface, 0);
    put32(interface, snapLength);
    appendBlock(out, kInterfaceDescription, interface);
    return out;
}

void appendPcapngPacket(std::vector<uint8_t>& out, uint64_t timeUs, std::span<const uint8_t> packet,
                        uint32_t wireLength) {
    std::vector<uint8_t> head;
    head.reserve(20);
    put32(head, 0);  // interface 0
    put32(head, static_cast<uint32_t>(timeUs >> 32));
    put32(head, static_cast<uint32_t>(timeUs));
    put32(head, static_cast<uint32_t>(packet.size()));
    put32(head, wireLength);
    appendBlock(out, kEnhancedPacket, head, packet);
}

}  // namespace nimbrela
