#pragma once

// One conversation with the WLAN service: the client handle is opened when the
// session starts and closed when it ends, on every way out. The calls are the
// service's own, on that handle.

#include "wlan/service/WlanService.h"

namespace nimbrela {

class WlanSession {
public:
    explicit WlanSession(WlanService& service);
    ~WlanSession();
    WlanSession(const WlanSession&) = delete;
    WlanSession& operator=(const WlanSession&) = delete;

    bool isOpen() const { return openStatus_ == WlanError::None; }
    WlanService& service() const { return service_; }

    // Each gives the service's status; on a session that did not open, the
    // status of opening, without asking the service.
    WlanError enumInterfaces(Buffer& out);
    WlanError scan(const Guid& iface);
    WlanError getNetworkBssList(const Guid& iface, Buffer& out);
    WlanError queryInterface(const Guid& iface, WlanOpcode opcode, Buffer& out);

private:
    WlanService& service_;
    WlanHandle handle_ = 0;
    WlanError openStatus_;
};

}  // namespace nimbrela
