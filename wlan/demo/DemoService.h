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
#include "wlan/demo/DemoSurvey.h"
#include "wlan/service/Layouts.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

class DemoService : public WlanService {
public:
    explicit DemoService(uint64_t seed = 1);

    WlanError openHandle(WlanHandle& handle) override;
    void closeHandle(WlanHandle handle) override;
    WlanError enumInterfaces(WlanHandle handle, Buffer& out) override;
    WlanError scan(WlanHandle handle, const Guid& iface) override;
    WlanError getNetworkBssList(WlanHandle handle, const Guid& iface, Buffer& out) override;
    WlanError queryInterface(WlanHandle handle, const Guid& iface, WlanOpcode opcode, Buffer& out) override;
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
    WlanError answerConnection(Buffer& out);
    WlanError answerStatistics(Buffer& out);
    WlanError answerChannel(Buffer& out) const;
    WlanError answerNoiseFloor(Buffer& out) const;

    demo::DemoEnvironment env_;
    demo::DemoConnection link_;
    demo::DemoSurvey survey_;  // one dwell on every channel per scan
    layout::StatisticsFields stats_;
    uint64_t seed_;
    uint64_t statisticsQueries_ = 0;
    WlanHandle lastHandle_ = 0;
    int openHandles_ = 0;
};

}  // namespace nimbrela
