#pragma once

// The built-in simulated radio environment.

#include <cstdint>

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

private:
    uint64_t seed_;
};

}  // namespace nimbrela
