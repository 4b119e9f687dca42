#pragma once

// A generic-netlink socket that joins one multicast group of a family and is
// only read: the kernel's notices, taken without ever blocking.

#include <memory>

#include "wlan/nl80211/KernelNetlinkChannel.h"

namespace nimbrela {

class KernelNetlinkListener final : public NetlinkListener {
public:
    struct Opened {
        std::unique_ptr<KernelNetlinkListener> listener;
        NlStatus status;
    };
    // Joins `group` of `family`; fails when the kernel has neither.
    static Opened open(const char* family, const char* group);

    int fd() const override;
    NlStatus drain(const Receiver& receive) override;

private:
    explicit KernelNetlinkListener(std::unique_ptr<nl_sock, NlSockDeleter> sock);

    std::unique_ptr<nl_sock, NlSockDeleter> sock_;
};

// The service's way to nl80211's notices.
OpenedListener openNl80211Listener(const char* group);

}  // namespace nimbrela
