#pragma once

// Reads the beacons and probe responses of a monitor-mode capture (pcap or
// pcapng, through libpcap) into a compact list of what was heard when.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "wlan/service/AirLog.h"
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

inline uint64_t macKey(const layout::Mac& mac) {
    uint64_t key = 0;
    for (const uint8_t b : mac) key = key << 8 | b;
    return key;
}

// One element block in CaptureContents::ieBytes, with the frequency its
// elements announce (worked out once for every frame that shares the block).
struct StoredIes {
    uint32_t offset = 0;
    uint32_t size = 0;
    std::optional<uint32_t> announcedMhz;
};

// The last few element blocks one BSSID sent.
struct RecentIes {
    static constexpr size_t kKept = 4;  // a TIM that counts down to the DTIM beacon cycles through a few
    std::array<StoredIes, kKept> blocks{};
    size_t count = 0;
    size_t next = 0;  // the block replaced next once all are in use
};

struct CaptureContents {
    std::vector<HeardFrame> frames;  // in file order
    std::vector<uint8_t> ieBytes;    // the IEs of the frames; frames that repeat a block share it
    size_t packets = 0;              // every packet read, beacon or not
    bool truncated = false;          // the file ended inside a packet or block
    AirLog air;                      // every frame with a whole MAC header, beacons included
    // While reading: what each BSSID sent last. An AP repeats its elements ten
    // times a second, so a capture keeps each block once, not once a beacon.
    std::unordered_map<uint64_t, RecentIes> recentIes;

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

// Whether packets of the link type (DLT_*) carry 802.11 frames this reader knows.
bool isSupportedLinkType(int linkType);

// Takes packets one by one into a CaptureContents, stamping each with the
// replay time: a file read to its end and a monitor interface's stream alike.
class PacketIntake {
public:
    explicit PacketIntake(int linkType) : linkType_(linkType) {}
    // `timeUs` is the packet's timestamp; `wireLength` its length before the capture cut it short.
    void add(int64_t timeUs, std::span<const uint8_t> packet, size_t wireLength, CaptureContents& contents);
    int64_t replayUs() const { return replayUs_; }

private:
    int linkType_;
    bool first_ = true;
    int64_t previousUs_ = 0;
    int64_t replayUs_ = 0;
};

// One packet of the given link type (DLT_*): the beacon or probe response it
// holds, with its IE bytes in `contents.ieBytes` (appended, or the same block
// its BSSID sent lately). False for anything else.
// `whole` is false when the capture kept only the start of the packet: its end
// is then no FCS.
bool decodePacket(int linkType, std::span<const uint8_t> packet, CaptureContents& contents, HeardFrame& out,
                  bool whole = true);

// Any packet of the given link type as an air frame (its replay time left 0);
// `wireLength` is the packet's length before the capture cut it short.
std::optional<AirFrame> decodeAirPacket(int linkType, std::span<const uint8_t> packet, size_t wireLength,
                                        AirLog& log);

// The BSS entry fields of one heard frame.
layout::BssFields bssFieldsOf(const CaptureContents& contents, const HeardFrame& frame);

}  // namespace nimbrela
