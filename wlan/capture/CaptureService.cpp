#include "wlan/capture/CaptureService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "base/UiText.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {

namespace {

std::u16string widen(const std::string& utf8) {
    // The description is for display only; bytes outside ASCII become '?'
    // unless they form plain two- or three-byte UTF-8 sequences.
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const uint8_t c = static_cast<uint8_t>(utf8[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
        } else if ((c & 0xe0) == 0xc0 && i + 1 < utf8.size()) {
            out.push_back(static_cast<char16_t>(((c & 0x1f) << 6) | (utf8[i + 1] & 0x3f)));
            i += 2;
        } else if ((c & 0xf0) == 0xe0 && i + 2 < utf8.size()) {
            out.push_back(
                static_cast<char16_t>(((c & 0x0f) << 12) | ((utf8[i + 1] & 0x3f) << 6) | (utf8[i + 2] & 0x3f)));
            i += 3;
        } else {
            out.push_back(u'?');
            ++i;
        }
    }
    return out;
}

}  // namespace

CaptureService::CaptureService(CaptureContents contents, std::string fileName, ReplayOptions options)
    : contents_(std::move(contents)), fileName_(std::move(fileName)), options_(std::move(options)) {
    if (!(options_.speed > 0) || !std::isfinite(options_.speed)) options_.speed = 1.0;
    if (options_.windowUs <= 0) options_.windowUs = 1;
    endUs_ = contents_.frames.empty() ? 0 : contents_.frames.back().replayUs;
    // The first list, before any scan request, already shows the first window.
    clockUs_ = options_.windowUs;
    windowFromUs_ = -1;
    lastRequest_ = options_.now();
}

CaptureService::OpenResult CaptureService::open(const std::string& path, ReplayOptions options) {
    OpenResult result;
    CaptureReadResult read = readCaptureFile(path);
    if (!read.contents) {
        result.error = read.error;
        return result;
    }
    if (read.contents->truncated) {
        if (read.contents->packets == 0) {
            result.error = uiText("wlan", "キャプチャファイルが途中で切れていて、読めるパケットがありません: ") + path;
            return result;
        }
        result.notice = uiText("wlan", "キャプチャファイルが途中で切れています。読めたところまで再生します: ") + path;
    }
    std::string name = path;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    result.service = std::make_unique<CaptureService>(std::move(*read.contents), name, std::move(options));
    return result;
}

Guid CaptureService::interfaceGuid() {
    // A fixed GUID: the replay is the only interface of this source.
    return Guid{0x6e, 0x62, 0x72, 0x63, 0x61, 0x70, 0x74, 0x72, 0x80, 0x00, 0x63, 0x61, 0x70, 0x74, 0x75, 0x72};
}

WlanError CaptureService::openHandle(WlanHandle& handle) {
    handle = nextHandle_++;
    return WlanError::None;
}

void CaptureService::closeHandle(WlanHandle) {}

WlanError CaptureService::enumInterfaces(WlanHandle, Buffer& out) {
    layout::InterfaceFields iface;
    iface.guid = interfaceGuid();
    iface.description = widen(uiText("wlan", "キャプチャ再生: ") + fileName_);
    iface.state = layout::kStateDisconnected;
    out = layout::encodeInterfaceList({iface});
    return WlanError::None;
}

WlanError CaptureService::scan(WlanHandle, const Guid& iface) {
    if (iface != interfaceGuid()) return WlanError::NotFound;
    const auto now = options_.now();
    int64_t advanceUs = options_.windowUs;
    if (!options_.stepWindows) {
        const double elapsedUs = std::chrono::duration<double, std::micro>(now - lastRequest_).count();
        const double scaled = std::max(0.0, elapsedUs * options_.speed);
        // Far beyond the end is as good as the end; keeps the sum from overflowing.
        advanceUs = static_cast<int64_t>(std::min(scaled, 1e15));
    }
    lastRequest_ = now;
    // At the end the replay stops: the last window stays what the source shows.
    if (clockUs_ >= endUs_) return WlanError::None;
    clockUs_ += advanceUs;
    windowFromUs_ = clockUs_ - std::max(advanceUs, options_.windowUs);
    return WlanError::None;
}

WlanError CaptureService::getNetworkBssList(WlanHandle, const Guid& iface, Buffer& out) {
    if (iface != interfaceGuid()) return WlanError::NotFound;
    // The window (from, clock]; frames are in replay-time order.
    const auto& frames = contents_.frames;
    const auto first = std::upper_bound(frames.begin(), frames.end(), windowFromUs_,
                                        [](int64_t t, const HeardFrame& f) { return t < f.replayUs; });
    const auto last =
        std::upper_bound(first, frames.end(), clockUs_, [](int64_t t, const HeardFrame& f) { return t < f.replayUs; });

    // The latest frame of each BSSID, in the order the BSSIDs were first heard.
    std::unordered_map<uint64_t, size_t> slotOf;
    std::vector<const HeardFrame*> latest;
    for (auto it = first; it != last; ++it) {
        const auto [pos, inserted] = slotOf.try_emplace(macKey(it->bssid), latest.size());
        if (inserted) latest.push_back(&*it);
        else latest[pos->second] = &*it;
    }
    std::vector<layout::BssFields> entries;
    entries.reserve(latest.size());
    for (const HeardFrame* f : latest) entries.push_back(bssFieldsOf(contents_, *f));
    out = layout::encodeBssList(entries);
    if (clockUs_ >= endUs_) endDelivered_ = true;
    return WlanError::None;
}

WlanError CaptureService::queryInterface(WlanHandle, const Guid& iface, WlanOpcode opcode, Buffer& out) {
    if (iface != interfaceGuid()) return WlanError::NotFound;
    switch (opcode) {
    case WlanOpcode::RadioState:
        // A recording has no radio to switch.
        out = layout::encodeRadioState({});
        return WlanError::None;
    case WlanOpcode::CurrentConnection:
    case WlanOpcode::ChannelNumber:
    case WlanOpcode::Statistics: return WlanError::InvalidState;  // a replay is never associated
    case WlanOpcode::SupportedInfrastructureAuthCipherPairs:
    case WlanOpcode::NoiseFloor:
    case WlanOpcode::ChannelSurvey: return WlanError::NotSupported;  // a recording has no survey data
    }
    return WlanError::NotSupported;
}

bool CaptureService::exhausted() const { return endDelivered_; }

void CaptureService::followLiveClock(int64_t clockUs) {
    clockUs_ = std::max(clockUs_, clockUs);
    windowFromUs_ = clockUs_ - options_.windowUs;
    endUs_ = INT64_MAX;  // a live source has no end the replay could reach
}

}  // namespace nimbrela
