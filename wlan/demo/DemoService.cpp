#include "wlan/demo/DemoService.h"

// Placeholder: the demo environment is being written.

namespace nimbrela {

DemoService::DemoService(uint64_t seed) : seed_(seed) {}
uint32_t DemoService::openHandle(WlanHandle& handle) { handle = 1; return kWlanOk; }
void DemoService::closeHandle(WlanHandle) {}
uint32_t DemoService::enumInterfaces(WlanHandle, Buffer& out) { out.assign(8, 0); return kWlanOk; }
uint32_t DemoService::scan(WlanHandle, const Guid&) { return kWlanOk; }
uint32_t DemoService::getNetworkBssList(WlanHandle, const Guid&, Buffer&) { return kWlanErrorNotFound; }
uint32_t DemoService::queryInterface(WlanHandle, const Guid&, WlanOpcode, Buffer&) { return kWlanErrorNotSupported; }

}  // namespace nimbrela
