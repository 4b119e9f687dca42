#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wlan/service/AirLog.h"
#include "wlan/service/WlanError.h"

namespace nimbrela {

using Guid = std::array<uint8_t, 16>;
using Buffer = std::vector<uint8_t>;
using WlanHandle = uint64_t;

// Query opcodes of the platform's WLAN service.
enum class WlanOpcode : uint32_t {
    RadioState = 4,
    CurrentConnection = 7,
    ChannelNumber = 8,
    SupportedInfrastructureAuthCipherPairs = 9,
    Statistics = 0x10000101,
    // The adapter's noise figure on its channel in use; a Linux addition in
    // the range the platform leaves to implementations (layout::kNoiseFloor*).
    NoiseFloor = 0x20000001,
    // Every channel's survey data: busy, receive and transmit time, noise
    // (layout::kSurvey*, wlan/service/SurveyLayout.h).
    ChannelSurvey = 0x20000002,
};

// The WLAN service contract: a small set of calls whose answers are byte
// buffers in the platform's published layouts, each call saying whether and
// why it failed (see wlan/service/Layouts.h).
// Backends (kernel, capture replay, demo, test fakes) implement it; the decoders
// above it never know which one answers. A returned buffer is the caller's own
// copy, so nothing the service owns outlives a call.
class WlanService {
public:
    virtual ~WlanService() = default;

    virtual WlanError openHandle(WlanHandle& handle) = 0;
    virtual void closeHandle(WlanHandle handle) = 0;
    // WLAN_INTERFACE_INFO_LIST
    virtual WlanError enumInterfaces(WlanHandle handle, Buffer& out) = 0;
    // Asks for a new scan; nobody waits for it.
    virtual WlanError scan(WlanHandle handle, const Guid& iface) = 0;
    // WLAN_BSS_LIST
    virtual WlanError getNetworkBssList(WlanHandle handle, const Guid& iface, Buffer& out) = 0;
    // The structure that belongs to the opcode.
    virtual WlanError queryInterface(WlanHandle handle, const Guid& iface, WlanOpcode opcode, Buffer& out) = 0;

    // The clock the entries' host timestamps are stamped on, now, in 100 ns
    // units: how long ago each AP was last heard is the difference. None when
    // the source keeps no such clock (its entries then have no age).
    virtual std::optional<uint64_t> hostClockNow() const { return std::nullopt; }

    // True when a finite source (a capture replay) has nothing more to give;
    // live sources never end.
    virtual bool exhausted() const { return false; }

    // A descriptor that turns readable when new scan results can be read
    // without waiting for the next poll (the kernel finished a scan, whoever
    // asked for it); -1 for sources that are only polled, whose callers keep
    // their timer. It stays valid as long as the service lives.
    virtual int resultsReadyFd() { return -1; }
    // Takes what made the descriptor readable, so it stops being readable:
    // true when new scan results can be read now.
    virtual bool takeResultsReady() { return false; }

    // The source's own words for why its last call failed (the kernel's error
    // text, or who refused a scan request), "" when it gave none.
    virtual std::string lastErrorText() const { return {}; }

    // Every frame heard by a source that hears the air itself (a capture
    // replay, a monitor interface), in the order heard; null for sources that
    // only scan. The frames up to the source's clock (hostClockNow) are those
    // the scans read so far have seen.
    virtual const AirLog* airLog() const { return nullptr; }

    // Which way a scan request for the interface goes ("NetworkManager (D-Bus
    // RequestScan)" ...); "" for sources that need none.
    virtual std::string scanRouteText(WlanHandle handle, const Guid& iface) {
        (void)handle;
        (void)iface;
        return {};
    }
};

}  // namespace nimbrela
