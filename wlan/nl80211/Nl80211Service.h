#pragma once

// The default radio source: the Linux kernel's nl80211 interface through
// libnl-genl. Every handle is its own netlink socket; every request has a
// deadline; every failure (no nl80211, no wireless interface, an interface that
// went away, a busy radio, no permission) is a status code, never a crash.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wlan/nl80211/NetlinkChannel.h"
#include "wlan/nl80211/Nl80211Parse.h"
#include "wlan/scanrequest/ScanRequester.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

struct Nl80211Options {
    std::chrono::milliseconds timeout{2000};  // per netlink request
    std::string sysRoot = "/sys";
    std::string rfkillDevice = "/dev/rfkill";
    // How a scan is asked for; empty: NetworkManager, iwd or the helper (this
    // process never holds the capability the kernel wants for it).
    std::shared_ptr<ScanRequester> scanRequester;
};

// The service's status code for an errno from the kernel.
uint32_t statusOfErrno(int error);

class Nl80211Service : public WlanService {
public:
    explicit Nl80211Service(Nl80211Options options = {});
    ~Nl80211Service() override;

    uint32_t openHandle(WlanHandle& handle) override;
    void closeHandle(WlanHandle handle) override;
    uint32_t enumInterfaces(WlanHandle handle, Buffer& out) override;
    uint32_t scan(WlanHandle handle, const Guid& iface) override;
    uint32_t getNetworkBssList(WlanHandle handle, const Guid& iface, Buffer& out) override;
    uint32_t queryInterface(WlanHandle handle, const Guid& iface, WlanOpcode opcode, Buffer& out) override;
    std::string scanRouteText(WlanHandle handle, const Guid& iface) override;

    // The kernel's text of the last failure, or who refused the last scan request.
    std::string lastErrorText() const override { return lastError_; }

private:
    struct Station {
        NlInterface nl;
        Guid guid{};
    };
    NetlinkChannel* channelFor(WlanHandle handle);
    uint32_t fail(const NlStatus& status);
    uint32_t listStations(NetlinkChannel& ch, std::vector<Station>& out);
    uint32_t resolve(NetlinkChannel& ch, const Guid& guid, Station& out);
    uint32_t stationDump(NetlinkChannel& ch, uint32_t ifindex, std::vector<NlStation>& out);
    uint32_t scanDump(NetlinkChannel& ch, uint32_t ifindex, std::vector<NlBss>& out);

    Nl80211Options options_;
    std::map<WlanHandle, std::unique_ptr<NetlinkChannel>> channels_;
    WlanHandle nextHandle_ = 1;
    std::string lastError_;
};

}  // namespace nimbrela
