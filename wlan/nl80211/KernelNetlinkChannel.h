#pragma once

// The one place that talks to the kernel: a generic-netlink socket resolved to
// a family (nl80211), and one send/receive path with a deadline.

#include <chrono>
#include <memory>

#include "wlan/nl80211/NetlinkChannel.h"

struct nl_sock;

namespace nimbrela {

struct NlSockDeleter {
    void operator()(nl_sock* sock) const;
};

// A connected generic-netlink socket; null, with `status` saying why, when
// there is none.
std::unique_ptr<nl_sock, NlSockDeleter> connectGenericNetlink(NlStatus& status);

class KernelNetlinkChannel final : public NetlinkChannel {
public:
    struct Opened {
        std::unique_ptr<KernelNetlinkChannel> channel;
        NlStatus status;
    };
    // Connects and resolves the generic-netlink family (nl80211 unless a test asks
    // for another); fails when the kernel has no such family.
    static Opened open(std::chrono::milliseconds timeout, const char* family = "nl80211");

    NlStatus request(uint8_t command, bool dump, const AttrWriter& writeAttrs, const Receiver& receive) override;
    bool usable() const override { return !broken_; }

    uint16_t familyId() const { return familyId_; }

private:
    KernelNetlinkChannel(std::unique_ptr<nl_sock, NlSockDeleter> sock, std::chrono::milliseconds timeout);
    NlStatus exchange(NlMsgPtr msg, const Receiver& receive);

    std::unique_ptr<nl_sock, NlSockDeleter> sock_;
    std::chrono::milliseconds timeout_;
    uint16_t familyId_ = 0;
    bool broken_ = false;  // a request timed out: late answers would confuse the next one
};

// The service's way to the kernel: a KernelNetlinkChannel to nl80211.
OpenedChannel openNl80211Channel(std::chrono::milliseconds timeout);

}  // namespace nimbrela
