/*
 * Ties one client handle's life to the object: it is closed on destruction only if it opened, and
 * each call forwards with it or returns the opening status.
 */
#include "wlan/WlanSession.h"

namespace nimbrela {

// handle_ is declared before openStatus_, so it is already 0 when openHandle fills it.
WlanSession::WlanSession(WlanService& service) : service_(service), openStatus_(service.openHandle(handle_)) {}

WlanSession::~WlanSession() {
    if (isOpen()) service_.closeHandle(handle_);
}

WlanError WlanSession::enumInterfaces(Buffer& out) {
    return isOpen() ? service_.enumInterfaces(handle_, out) : openStatus_;
}

WlanError WlanSession::scan(const Guid& iface) { return isOpen() ? service_.scan(handle_, iface) : openStatus_; }

WlanError WlanSession::getNetworkBssList(const Guid& iface, Buffer& out) {
    return isOpen() ? service_.getNetworkBssList(handle_, iface, out) : openStatus_;
}

WlanError WlanSession::queryInterface(const Guid& iface, WlanOpcode opcode, Buffer& out) {
    return isOpen() ? service_.queryInterface(handle_, iface, opcode, out) : openStatus_;
}

}  // namespace nimbrela
