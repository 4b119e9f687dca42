#pragma once

// The `capture:FILE` radio source: replays a monitor-mode capture as if it were
// a live survey. A replay clock runs through the capture; each scan request
// advances it, and the BSS list holds what was heard in the latest scan window,
// the latest frame of each BSSID winning.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "wlan/capture/CaptureReader.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

struct ReplayOptions {
    // Capture time per wall-clock time.
    double speed = 1.0;
    // When true, every scan request advances the clock by exactly one window,
    // however little time passed: a headless run without waiting steps through
    // the capture window by window as fast as it reads.
    bool stepWindows = false;
    // The scan window in capture time: a BSS list shows what was heard in the
    // last window (a live scan visits every channel in a few seconds).
    int64_t windowUs = 3'000'000;
    // The wall clock; tests replace it.
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

class CaptureService : public WlanService {
public:
    CaptureService(CaptureContents contents, std::string fileName, ReplayOptions options);

    struct OpenResult {
        std::unique_ptr<CaptureService> service;
        std::string error;   // when service is null
        std::string notice;  // a usable but damaged file (truncated)
    };
    static OpenResult open(const std::string& path, ReplayOptions options);

    WlanError openHandle(WlanHandle& handle) override;
    void closeHandle(WlanHandle handle) override;
    WlanError enumInterfaces(WlanHandle handle, Buffer& out) override;
    WlanError scan(WlanHandle handle, const Guid& iface) override;
    WlanError getNetworkBssList(WlanHandle handle, const Guid& iface, Buffer& out) override;
    WlanError queryInterface(WlanHandle handle, const Guid& iface, WlanOpcode opcode, Buffer& out) override;
    bool exhausted() const override;
    // The replay clock: the end of the latest window.
    std::optional<uint64_t> hostClockNow() const override { return static_cast<uint64_t>(clockUs_) * 10; }
    const AirLog* airLog() const override { return &contents_.air; }

    // The replay clock and the end of the capture, in capture time since its first packet.
    int64_t clockUs() const { return clockUs_; }
    int64_t endUs() const { return endUs_; }
    static Guid interfaceGuid();

protected:
    // For a live source built on the replay: its contents grow, and its clock
    // follows what was heard last, the latest window ending there.
    CaptureContents& liveContents() { return contents_; }
    void followLiveClock(int64_t clockUs);

private:
    CaptureContents contents_;
    std::string fileName_;
    ReplayOptions options_;
    int64_t clockUs_;
    int64_t windowFromUs_;  // the latest window is (windowFromUs_, clockUs_]
    int64_t endUs_;
    bool endDelivered_ = false;
    std::chrono::steady_clock::time_point lastRequest_;
    WlanHandle nextHandle_ = 1;
};

}  // namespace nimbrela
