#pragma once

// The default radio source: the Linux kernel's nl80211 interface through
// libnl-genl. One netlink socket serves every handle: it is opened with the
// first one (the nl80211 family resolved then) and kept while it stays in step
// with the kernel. What the kernel says is kept for a moment, so that one
// refresh and its scan request ask for the interfaces, the station, the scan
// results and the trigger once each. Every request has a deadline; every
// failure (no nl80211, no wireless interface, an interface that went away, a
// busy radio, no permission) is a status code, never a crash.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "wlan/nl80211/NetlinkChannel.h"
#include "wlan/nl80211/Nl80211Parse.h"
#include "wlan/scanrequest/ScanRequester.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

struct Nl80211Options {
    std::chrono::milliseconds timeout{2000};  // per netlink request
    // How long the kernel's answers serve further calls: longer than the calls of
    // one refresh take, shorter than the fastest polling (200 ms).
    std::chrono::milliseconds answerLife{100};
    std::string sysRoot = "/sys";
    std::string rfkillDevice = "/dev/rfkill";
    ChannelOpener openChannel;    // empty: the kernel's nl80211
    ListenerOpener openListener;  // the kernel's notices; empty: nl80211's
    // How a scan is asked for; empty: NetworkManager, iwd or the helper (this
    // process never holds the capability the kernel wants for it).
    std::shared_ptr<ScanRequester> scanRequester;
};

class Nl80211Service : public WlanService {
public:
    explicit Nl80211Service(Nl80211Options options = {});
    ~Nl80211Service() override;

    WlanError openHandle(WlanHandle& handle) override;
    void closeHandle(WlanHandle handle) override;
    WlanError enumInterfaces(WlanHandle handle, Buffer& out) override;
    WlanError scan(WlanHandle handle, const Guid& iface) override;
    WlanError getNetworkBssList(WlanHandle handle, const Guid& iface, Buffer& out) override;
    WlanError queryInterface(WlanHandle handle, const Guid& iface, WlanOpcode opcode, Buffer& out) override;
    std::string scanRouteText(WlanHandle handle, const Guid& iface) override;
    // Readable when the kernel says a scan of any interface has new results:
    // NetworkManager's and wpa_supplicant's own scans count as much as ours.
    int resultsReadyFd() override;
    bool takeResultsReady() override;
    // CLOCK_BOOTTIME, the clock of the kernel's BSS timestamps.
    std::optional<uint64_t> hostClockNow() const override;

    // The kernel's text of the last call's failure, or who refused the last scan request.
    std::string lastErrorText() const override { return lastError_; }

private:
    struct Station {
        NlInterface nl;
        Guid guid{};
        std::string driver;
    };
    // What the kernel said since `since`; all of it is dropped once it is older
    // than the answer life, or when a request fails.
    struct Answers {
        std::chrono::steady_clock::time_point since{};
        std::optional<std::vector<Station>> stations;      // the station interfaces
        std::map<uint32_t, std::vector<NlStation>> peers;  // station dump by ifindex
        std::map<uint32_t, std::vector<NlBss>> bsses;      // scan dump by ifindex
    };

    // Starts a call on a handle: the last call's error text is forgotten. Gives
    // the channel, null for a handle that is not open.
    NetlinkChannel* startCall(WlanHandle handle);
    Answers& answers();
    WlanError fail(const NlStatus& status);
    WlanError listStations(NetlinkChannel& ch, std::vector<Station>& out);
    WlanError resolve(NetlinkChannel& ch, const Guid& guid, Station& out);
    // The dump of `command` for one interface: the one kept in `kept` while the
    // answers live, else the kernel's, kept from then on.
    template <typename Item>
    WlanError interfaceDump(NetlinkChannel& ch, uint8_t command, uint32_t ifindex,
                           std::map<uint32_t, std::vector<Item>> Answers::*kept,
                           std::optional<Item> (*parse)(nlmsghdr*), std::vector<Item>& out);
    WlanError stationDump(NetlinkChannel& ch, uint32_t ifindex, std::vector<NlStation>& out);
    WlanError scanDump(NetlinkChannel& ch, uint32_t ifindex, std::vector<NlBss>& out);
    // The survey dump of one interface: every channel the driver has data of.
    WlanError surveyDump(NetlinkChannel& ch, uint32_t ifindex, std::vector<NlSurvey>& out);

    Nl80211Options options_;
    std::unique_ptr<NetlinkChannel> channel_;
    std::unique_ptr<NetlinkListener> listener_;
    bool listenerTried_ = false;  // opened once at most: a kernel without it stays without
    std::set<WlanHandle> handles_;
    WlanHandle nextHandle_ = 1;
    Answers answers_;
    std::string lastError_;
};

}  // namespace nimbrela
