/*
 * Builds a pcapng capture as bytes in memory. pcapngStreamHeader produces a section header block
 * and one interface description block. appendPcapngPacket then appends one enhanced packet block
 * per frame. appendBlock frames every block, and all fields go through appendLe32/appendLe16.
 * Packets name interface 0, so the header must be written before any packet.
 */
#include "wlan/monitor/PcapngStream.h"

#include "wlan/ByteAppend.h"

namespace nimbrela {

namespace {

constexpr uint32_t kSectionHeader = 0x0a0d0d0a;
constexpr uint32_t kInterfaceDescription = 1;
constexpr uint32_t kEnhancedPacket = 6;
constexpr uint32_t kByteOrderMagic = 0x1a2b3c4d;

// A block: type, total length, body padded to 4 bytes, total length again.
void appendBlock(std::vector<uint8_t>& out, uint32_t type, std::span<const uint8_t> head,
                 std::span<const uint8_t> data = {}) {
    const size_t body = head.size() + data.size();
    // The 12 bytes are the type and the two length fields; the body is rounded up to a multiple of
    // 4. For example, a 21-byte body pads to 24, so the total is 36.
    const uint32_t total = static_cast<uint32_t>(12 + (body + 3) / 4 * 4);
    appendLe32(out, type);
    appendLe32(out, total);
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), data.begin(), data.end());
    // Pads with zeros to the next multiple of 4, so a 21-byte body gets 3 bytes. The outer % 4
    // keeps an already aligned body at 0 padding instead of 4.
    out.resize(out.size() + (4 - body % 4) % 4, 0);
    appendLe32(out, total);
}

}  // namespace

std::vector<uint8_t> pcapngStreamHeader(uint16_t linkType, uint32_t snapLength) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> section;
    appendLe32(section, kByteOrderMagic);
    appendLe16(section, 1);  // version 1.0
    appendLe16(section, 0);
    appendLe32(section, 0xffffffff);  // section length: not said, it is a stream
    appendLe32(section, 0xffffffff);
    appendBlock(out, kSectionHeader, section);
    std::vector<uint8_t> interface;
    appendLe16(interface, linkType);
    appendLe16(interface, 0);
    appendLe32(interface, snapLength);
    appendBlock(out, kInterfaceDescription, interface);
    return out;
}

void appendPcapngPacket(std::vector<uint8_t>& out, uint64_t timeUs, std::span<const uint8_t> packet,
                        uint32_t wireLength) {
    std::vector<uint8_t> head;
    head.reserve(20);
    appendLe32(head, 0);  // interface 0
    // The 64-bit microsecond timestamp is written as two 32-bit words, high word first.
    appendLe32(head, static_cast<uint32_t>(timeUs >> 32));
    appendLe32(head, static_cast<uint32_t>(timeUs));
    appendLe32(head, static_cast<uint32_t>(packet.size()));
    appendLe32(head, wireLength);
    appendBlock(out, kEnhancedPacket, head, packet);
}

}  // namespace nimbrela
