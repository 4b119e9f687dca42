#include "wlan/capture/CaptureReader.h"

#include <pcap/pcap.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/UiText.h"
#include "wlan/capture/AirFrameDecoder.h"
#include "wlan/capture/Dot11Frame.h"
#include "wlan/capture/Radiotap.h"
#include "wlan/service/BssFromIes.h"

namespace nimbrela {

namespace {

// Link types that carry 802.11 frames.
constexpr int kDltIeee80211 = 105;
constexpr int kDltPrism = 119;
constexpr int kDltRadiotap = 127;
constexpr int kDltAvs = 163;
constexpr int kDltPpi = 192;

constexpr size_t kPrismHeaderLength = 144;
constexpr uint32_t kAvsMagic = 0x80211000;  // high bits of the AVS version word
constexpr uint16_t kPpi80211Common = 2;
constexpr size_t kFcsLength = 4;

struct PcapCloser {
    void operator()(pcap_t* p) const { pcap_close(p); }
};
using PcapPtr = std::unique_ptr<pcap_t, PcapCloser>;

uint32_t be32(std::span<const uint8_t> b, size_t at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
           (static_cast<uint32_t>(b[at + 2]) << 8) | b[at + 3];
}
uint16_t le16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// What the capture header in front of the 802.11 frame says.
struct Envelope {
    std::span<const uint8_t> frame;
    std::optional<uint32_t> freqMhz;
    std::optional<int8_t> signalDbm;
    RadioRate rate = {};
};

std::optional<Envelope> unwrapAvs(std::span<const uint8_t> packet) {
    if (packet.size() < 8) return std::nullopt;
    const uint32_t length = be32(packet, 4);
    if (length < 8 || length > packet.size()) return std::nullopt;
    return Envelope{packet.subspan(length), {}, {}};
}

std::optional<Envelope> unwrapPpi(std::span<const uint8_t> packet, bool whole) {
    if (packet.size() < 8 || packet[0] != 0) return std::nullopt;
    const size_t length = le16(packet, 2);
    const uint32_t dlt = static_cast<uint32_t>(packet[4] | (packet[5] << 8) | (packet[6] << 16)) |
                         (static_cast<uint32_t>(packet[7]) << 24);
    if (length < 8 || length > packet.size() || dlt != kDltIeee80211) return std::nullopt;
    Envelope env{packet.subspan(length), {}, {}};
    bool fcs = false;
    for (size_t at = 8; at + 4 <= length;) {
        const uint16_t type = le16(packet, at);
        const size_t dataLength = le16(packet, at + 2);
        const size_t data = at + 4;
        if (data + dataLength > length) break;
        // 802.11-Common: TSF (8), flags (2), rate (2), frequency (2), channel flags (2),
        // FHSS hop set (1), FHSS pattern (1), dBm antenna signal (1), dBm antenna noise (1).
        if (type == kPpi80211Common && dataLength >= 20) {
            fcs = le16(packet, data + 8) & 1;
            if (const uint16_t f = le16(packet, data + 12); f != 0) env.freqMhz = f;
            env.signalDbm = static_cast<int8_t>(packet[data + 18]);
        }
        at = data + dataLength;
    }
    if (fcs && whole && env.frame.size() >= kFcsLength) env.frame = env.frame.first(env.frame.size() - kFcsLength);
    return env;
}

std::optional<Envelope> unwrap(int linkType, std::span<const uint8_t> packet, bool whole) {
    switch (linkType) {
    case kDltIeee80211: return Envelope{packet, {}, {}};
    case kDltRadiotap: {
        const auto rt = parseRadiotap(packet);
        if (!rt || rt->badFcs) return std::nullopt;
        Envelope env{packet.subspan(rt->headerLength), rt->freqMhz, rt->signalDbm, rt->rate};
        if (rt->fcsAtEnd && whole) {
            if (env.frame.size() < kFcsLength) return std::nullopt;
            env.frame = env.frame.first(env.frame.size() - kFcsLength);
        }
        return env;
    }
    case kDltPrism:
        // Some drivers write AVS headers under the Prism link type.
        if (packet.size() >= 4 && (be32(packet, 0) & 0xfffff000) == kAvsMagic) return unwrapAvs(packet);
        if (packet.size() < kPrismHeaderLength) return std::nullopt;
        return Envelope{packet.subspan(kPrismHeaderLength), {}, {}};
    case kDltAvs: return unwrapAvs(packet);
    case kDltPpi: return unwrapPpi(packet, whole);
    default: return std::nullopt;
    }
}

// The place of `ies` in contents.ieBytes: a block the BSSID sent lately with
// the same bytes, or a new one at the end.
StoredIes storeIes(CaptureContents& contents, const layout::Mac& bssid, std::span<const uint8_t> ies) {
    RecentIes& recent = contents.recentIes[macKey(bssid)];
    for (size_t i = 0; i < recent.count; ++i) {
        const StoredIes& stored = recent.blocks[i];
        if (stored.size == ies.size() && std::equal(ies.begin(), ies.end(), contents.ieBytes.begin() + stored.offset))
            return stored;
    }
    const StoredIes block{static_cast<uint32_t>(contents.ieBytes.size()), static_cast<uint32_t>(ies.size()),
                          announcedFrequency(ies)};
    contents.ieBytes.insert(contents.ieBytes.end(), ies.begin(), ies.end());
    if (recent.count < RecentIes::kKept) {
        recent.blocks[recent.count++] = block;
    } else {
        recent.blocks[recent.next] = block;
        recent.next = (recent.next + 1) % RecentIes::kKept;
    }
    return block;
}

bool supportedLinkType(int linkType) {
    return linkType == kDltIeee80211 || linkType == kDltRadiotap || linkType == kDltPrism || linkType == kDltAvs ||
           linkType == kDltPpi;
}

// Room for the frame list and the elements is taken once from the capture's
// size: growing a buffer of megabytes step by step copies it again at each
// step and touches twice its pages. Frames of this size on average, and
// shared blocks keeping the elements under a quarter of the capture; a
// capture that needs more grows its lists as usual, and no reservation
// passes the cap, so a small sensor is never asked for the size of a huge file.
constexpr size_t kTypicalFrameBytes = 192;
constexpr size_t kElementShareOfCapture = 4;
constexpr size_t kMaxReserveBytes = size_t{64} << 20;
constexpr size_t kReadBufferBytes = 256 * 1024;

CaptureReadResult readAll(pcap_t* pcap, const std::string& name, size_t captureBytes) {
    CaptureReadResult result;
    const int linkType = pcap_datalink(pcap);
    if (!supportedLinkType(linkType)) {
        const char* dltName = pcap_datalink_val_to_name(linkType);
        result.error = uiText("wlan", "802.11 のキャプチャではありません (リンク種別 ") +
                       std::string(dltName ? dltName : std::to_string(linkType).c_str()) + "): " + name;
        return result;
    }
    CaptureContents contents;
    contents.ieBytes.reserve(std::min(captureBytes / kElementShareOfCapture, kMaxReserveBytes));
    contents.frames.reserve(std::min(captureBytes / kTypicalFrameBytes, kMaxReserveBytes / sizeof(HeardFrame)));
    PacketIntake intake(linkType);
    for (;;) {
        pcap_pkthdr* header = nullptr;
        const u_char* data = nullptr;
        const int rc = pcap_next_ex(pcap, &header, &data);
        if (rc == PCAP_ERROR_BREAK) break;  // the end of the file
        if (rc != 1) {
            contents.truncated = true;
            break;
        }
        const int64_t us = static_cast<int64_t>(header->ts.tv_sec) * 1'000'000 + header->ts.tv_usec;
        intake.add(us, std::span<const uint8_t>(data, header->caplen), header->len, contents);
    }
    // The index serves the reading only. Room reserved and never written
    // takes no memory, so what shared blocks leave unused is not given back.
    contents.recentIes = {};
    result.contents = std::move(contents);
    return result;
}

}  // namespace

bool isSupportedLinkType(int linkType) { return supportedLinkType(linkType); }

void PacketIntake::add(int64_t timeUs, std::span<const uint8_t> packet, size_t wireLength,
                       CaptureContents& contents) {
    ++contents.packets;
    // Replay time: the gaps between packets in file order; a timestamp that goes
    // back adds nothing, one that leaps ahead adds at most kMaxReplayGapUs.
    if (!first_) {
        int64_t gap = timeUs - previousUs_;
        if (gap < 0) gap = 0;
        if (gap > kMaxReplayGapUs) gap = kMaxReplayGapUs;
        replayUs_ += gap;
    }
    first_ = false;
    previousUs_ = timeUs;

    HeardFrame frame;
    const bool whole = packet.size() >= wireLength;
    if (decodePacket(linkType_, packet, contents, frame, whole)) {
        frame.replayUs = replayUs_;
        contents.frames.push_back(frame);
    }
    if (auto air = decodeAirPacket(linkType_, packet, wireLength, contents.air)) {
        air->replayUs = replayUs_;
        contents.air.frames.push_back(*air);
    }
}

bool decodePacket(int linkType, std::span<const uint8_t> packet, CaptureContents& contents, HeardFrame& out,
                  bool whole) {
    const auto env = unwrap(linkType, packet, whole);
    if (!env) return false;
    const auto beacon = parseBeaconFrame(env->frame);
    if (!beacon) return false;
    if (contents.ieBytes.size() + beacon->ies.size() > UINT32_MAX) return false;
    out.bssid = beacon->bssid;
    out.tsfUs = beacon->tsfUs;
    out.beaconIntervalTu = beacon->beaconIntervalTu;
    out.capability = beacon->capability;
    out.signalDbm = env->signalDbm;
    // As the kernel does for its scan results: the channel the AP announces in
    // its own elements, and the band that channel lies in; the frequency the
    // frame was heard on only when the AP announces none. A receiver that hops
    // or hears a neighbouring channel stamps its own frequency on the frame.
    const StoredIes stored = storeIes(contents, beacon->bssid, beacon->ies);
    out.freqMhz = stored.announcedMhz ? *stored.announcedMhz : env->freqMhz.value_or(0);
    out.ieOffset = stored.offset;
    out.ieSize = stored.size;
    return true;
}

std::optional<AirFrame> decodeAirPacket(int linkType, std::span<const uint8_t> packet, size_t wireLength,
                                        AirLog& log) {
    const bool whole = packet.size() >= wireLength;
    const auto env = unwrap(linkType, packet, whole);
    if (!env) return std::nullopt;
    // The frame's length on the air as the capture reports it: what follows the
    // capture header in the packet as it was, FCS included where kept.
    const size_t headerBytes = static_cast<size_t>(env->frame.data() - packet.data());
    const size_t airBytes = wireLength > headerBytes ? wireLength - headerBytes : 0;
    return decodeAirFrame(env->frame, airBytes, HeardRadio{env->freqMhz.value_or(0), env->signalDbm, env->rate}, log);
}

layout::BssFields bssFieldsOf(const CaptureContents& contents, const HeardFrame& frame) {
    layout::BssFields bss;
    bss.bssid = frame.bssid;
    const auto ies = contents.iesOf(frame);
    bss.ies.assign(ies.begin(), ies.end());
    bss.beaconPeriodTu = frame.beaconIntervalTu;
    bss.capability = frame.capability;
    bss.timestampUs = frame.tsfUs;
    bss.hostTimestamp = static_cast<uint64_t>(frame.replayUs) * 10;  // the replay clock in 100 ns units
    bss.centerFrequencyKhz = frame.freqMhz * 1000;
    // A capture without a signal field has no RSSI to report.
    bss.rssiDbm = frame.signalDbm;
    bss.linkQuality = frame.signalDbm ? linkQualityFromDbm(*frame.signalDbm) : 0;
    fillFromIes(bss, frame.freqMhz);
    return bss;
}

CaptureReadResult readCaptureFile(const std::string& path) {
    CaptureReadResult result;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        result.error = (errno == ENOENT ? uiText("wlan", "キャプチャファイルが見つかりません: ")
                                        : uiText("wlan", "キャプチャファイルを開けません: ")) +
                       path;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = uiText("wlan", "キャプチャファイルではありません (通常のファイルではありません): ") + path;
        return result;
    }
    if (st.st_size == 0) {
        result.error = uiText("wlan", "キャプチャファイルが空です: ") + path;
        return result;
    }
    const auto readBuffer = std::make_unique<char[]>(kReadBufferBytes);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        result.error =
            uiText("wlan", "キャプチャファイルを読めません (") + std::string(std::strerror(errno)) + "): " + path;
        return result;
    }
    // Captures run to hundreds of megabytes: read them in large blocks, not
    // 4 KiB ones (a refusal keeps the default). The block is declared before
    // the pcap handle, so it outlives the handle that closes the file.
    std::setvbuf(file, readBuffer.get(), _IOFBF, kReadBufferBytes);
    char errbuf[PCAP_ERRBUF_SIZE] = {};
    // On success the pcap handle owns the file; on failure it is still ours to close.
    PcapPtr pcap(pcap_fopen_offline_with_tstamp_precision(file, PCAP_TSTAMP_PRECISION_MICRO, errbuf));
    if (!pcap) {
        std::fclose(file);
        result.error = uiText("wlan", "pcap/pcapng 形式のキャプチャファイルではないか、壊れています: ") + path;
        return result;
    }
    return readAll(pcap.get(), path, static_cast<size_t>(st.st_size));
}

CaptureReadResult readCaptureBytes(std::span<const uint8_t> bytes) {
    CaptureReadResult result;
    if (bytes.empty()) {
        result.error = uiText("wlan", "キャプチャが空です");
        return result;
    }
    FILE* file = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
    if (!file) {
        result.error = uiText("wlan", "キャプチャを開けません");
        return result;
    }
    char errbuf[PCAP_ERRBUF_SIZE] = {};
    PcapPtr pcap(pcap_fopen_offline_with_tstamp_precision(file, PCAP_TSTAMP_PRECISION_MICRO, errbuf));
    if (!pcap) {
        std::fclose(file);
        result.error = uiText("wlan", "pcap/pcapng 形式のキャプチャではないか、壊れています");
        return result;
    }
    return readAll(pcap.get(), uiText("wlan", "(メモリ)"), bytes.size());
}

}  // namespace nimbrela
