#pragma once

// The built-in simulated radio source (`--source demo`): one adapter in a
// simulated office building. It answers every call of the service contract
// through the layout encoder, so the whole decoding path runs on it.
//
// Time is simulated: each scan request moves the environment one step on,
// each connection query moves the link one poll on, and each statistics
// query counts frames. Nothing reads the wall clock; the same seed and the
// same calls give the same answers.

#include <cstdint>

#include "wlan/demo/DemoConnection.h"
#include "wlan/demo/DemoEnvironment.h"
#include "wlan/service/Layouts.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

class DemoService : public WlanService {
public:
    explicit DemoService(uint64_t seed = 1);

    uint32_t openHandle(WlanHandle& handle) override;
    void closeHandle(WlanHandle handle) override;
    uint32_t enumInterfaces(WlanHandle handle, Buffer& out) override;
    uint32_t scan(WlanHandle handle, const Guid& iface) override;
    uint32_t getNetworkBssList(WlanHandle handle, const Guid& iface, Buffer& out) override;
    uint32_t queryInterface(WlanHandle handle, const Guid& iface, WlanOpcode opcode, Buffer& out) override;
    std::optional<uint64_t> hostClockNow() const override { return env_.clockNow(); }

    // The adapter's GUID: the same in every run.
    static const Guid& adapterGuid();
    static const char16_t* adapterDescription();
    // The pairs the demo adapter supports (DOT11 authentication, cipher).
    static const std::vector<layout::AuthCipherPair>& authCipherPairs();

    const demo::DemoEnvironment& environment() const { return env_; }
    // Where the adapter stands on the demo floor; none: every AP at its own level.
    void placeAdapter(std::optional<PlanPoint> at) { env_.placeAdapter(at); }
    const demo::DemoConnection& connection() const { return link_; }
    // Handles opened and not yet closed.
    int openHandles() const { return openHandles_; }

private:
    uint32_t interfaceState() const;
    uint32_t answerConnection(Buffer& out);
    uint32_t answerStatistics(Buffer& out);
    uint32_t answerChannel(Buffer& out) const;
    uint32_t answerNoiseFloor(Buffer& out) const;

    demo::DemoEnvironment env_;
    demo::DemoConnection link_;
    layout::StatisticsFields stats_;
    uint64_t seed_;
    uint64_t statisticsQueries_ = 0;
    WlanHandle lastHandle_ = 0;
    int openHandles_ = 0;
};

}  // namespace nimbrela
