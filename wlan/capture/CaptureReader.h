#pragma once

// Reads the beacons and probe responses of a monitor-mode capture (pcap or
// pcapng, through libpcap) into a compact list of what was heard when.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wlan/service/Layouts.h"

namespace nimbrela {

// One beacon or probe response as heard.
struct HeardFrame {
    int64_t replayUs = 0;  // replay time since the first packet, never decreasing
    layout::Mac bssid{};
    uint32_t freqMhz = 0;  // 0 when neither radiotap nor the elements say
    std::optional<int8_t> signalDbm;
    uint64_t tsfUs = 0;
    uint16_t beaconIntervalTu = 0;
    uint16_t capability = 0;
    uint32_t ieOffset = 0;  // into CaptureContents::ieBytes
    uint32_t ieSize = 0;
};

struct CaptureContents {
    std::vector<HeardFrame> frames;  // in file order
    std::vector<uint8_t> ieBytes;    // the IEs of every frame, one after the other
    size_t packets = 0;              // every packet read, beacon or not
    bool truncated = false;          // the file ended inside a packet or block

    std::span<const uint8_t> iesOf(const HeardFrame& f) const {
        return std::span<const uint8_t>(ieBytes).subspan(f.ieOffset, f.ieSize);
    }
};

struct CaptureReadResult {
    std::optional<CaptureContents> contents;
    std::string error;  // a message for the user when contents is empty
};

// The gap between two packets that the replay keeps at most: a capture that
// jumps far ahead (or pauses for long) does not leave the replay waiting.
constexpr int64_t kMaxReplayGapUs = 10'000'000;

CaptureReadResult readCaptureFile(const std::string& path);
// The same from bytes in memory (tests and the fuzzer).
CaptureReadResult readCaptureBytes(std::span<const uint8_t> bytes);

// One packet of the given link type (DLT_*): the beacon or probe response it
// holds, with the IE bytes appended to `contents.ieBytes`. False for anything else.
// `whole` is false when the capture kept only the start of the packet: its end
// is then no FCS.
bool decodePacket(int linkType, std::span<const uint8_t> packet, CaptureContents& contents, HeardFrame& out,
                  bool whole = true);

// The BSS entry fields of one heard frame.
layout::BssFields bssFieldsOf(const CaptureContents& contents, const HeardFrame& frame);

}  // namespace nimbrela
