#pragma once

// The `monitor:IFACE` radio source: every frame of a monitor-mode interface.
// nimbrela-capture-helper (the one program given CAP_NET_ADMIN and
// CAP_NET_RAW) makes the monitor interface, hops channels and writes pcapng to
// a pipe; this program, holding no capability, reads the pipe on a thread of
// its own and takes the frames in at each scan request, through the same
// decoder as a capture replay. The BSS list holds what was heard in the last
// scan window before the latest frame; the air log every frame.

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "wlan/capture/CaptureService.h"
#include "wlan/monitor/CaptureHelperProtocol.h"

namespace nimbrela {

class MonitorService : public CaptureService {
public:
    struct OpenResult {
        std::unique_ptr<MonitorService> service;
        std::string error;  // when service is null
    };
    // Starts the helper `helperPath` for the interface named `iface` with the plan and dwell of `arguments`
    // (its index is looked up here).
    static OpenResult open(const std::string& helperPath, const std::string& iface, CaptureArguments arguments);

    // Reads the pcapng stream on `streamFd` (owned from now on) until it ends;
    // `helper` is the process writing it, stopped and waited for at the end (-1: none).
    MonitorService(int streamFd, pid_t helper, std::string name);
    ~MonitorService() override;
    MonitorService(const MonitorService&) = delete;
    MonitorService& operator=(const MonitorService&) = delete;

    WlanError enumInterfaces(WlanHandle handle, Buffer& out) override;
    WlanError scan(WlanHandle handle, const Guid& iface) override;
    WlanError getNetworkBssList(WlanHandle handle, const Guid& iface, Buffer& out) override;
    bool exhausted() const override;
    std::string lastErrorText() const override;

    // Takes in the packets read since the last call; the scan requests do it too.
    void takeIn();
    // Packets read but not taken in because the queue was full.
    size_t droppedPackets() const;
    size_t packetsTakenIn() const { return taken_; }

    // The most packets kept between two scan requests.
    static constexpr size_t kMaxQueued = 1'000'000;

private:
    struct Packet {
        int64_t timeUs;
        uint32_t wireLength;
        std::vector<uint8_t> bytes;
    };
    void readStream(int fd);

    std::string name_;
    pid_t helper_;
    mutable std::mutex mutex_;
    std::vector<Packet> queue_;  // guarded by mutex_
    int linkType_ = -1;          // guarded by mutex_; -1 until the stream's header was read
    bool ended_ = false;         // guarded by mutex_
    std::string error_;          // guarded by mutex_
    size_t dropped_ = 0;         // guarded by mutex_
    std::unique_ptr<PacketIntake> intake_;
    size_t taken_ = 0;
    std::thread reader_;
};

}  // namespace nimbrela
