#pragma once

// The demo environment made as crowded as a conference hall: each of its
// radios is repeated under other BSSIDs (and a slightly weaker signal) until
// the BSS list holds `entries` entries. Benchmarks and tests of the table at
// 300 to 3000 APs read it.

#include <cstddef>

#include "wlan/demo/DemoService.h"

namespace nimbrela {

class ScaledDemoService : public WlanService {
public:
    explicit ScaledDemoService(size_t entries, uint64_t seed = 1) : entries_(entries), demo_(seed) {}

    // Raw entries of the list; some expand into several radios when decoded.
    void setEntries(size_t entries) { entries_ = entries; }
    size_t entries() const { return entries_; }

    WlanError openHandle(WlanHandle& h) override { return demo_.openHandle(h); }
    void closeHandle(WlanHandle h) override { demo_.closeHandle(h); }
    WlanError enumInterfaces(WlanHandle h, Buffer& out) override { return demo_.enumInterfaces(h, out); }
    WlanError scan(WlanHandle h, const Guid& g) override { return demo_.scan(h, g); }
    WlanError queryInterface(WlanHandle h, const Guid& g, WlanOpcode op, Buffer& out) override {
        return demo_.queryInterface(h, g, op, out);
    }
    WlanError getNetworkBssList(WlanHandle h, const Guid& g, Buffer& out) override;
    std::optional<uint64_t> hostClockNow() const override { return demo_.hostClockNow(); }

private:
    size_t entries_;
    DemoService demo_;
};

}  // namespace nimbrela
