#pragma once

// The one place that talks to the kernel: a generic-netlink socket resolved to
// the nl80211 family, and one send/receive path with a deadline. Answers are
// handed to a callback as raw messages; their parsing lives in Nl80211Parse.

#include <netlink/msg.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct nl_sock;

namespace nimbrela {

// An error as a value: the errno the kernel (or the socket) gave, and the
// kernel's own text when it sent one (extended ack).
struct NlStatus {
    int error = 0;  // positive errno, 0 = success
    std::string text;
    bool ok() const { return error == 0; }
};

struct NlSockDeleter {
    void operator()(nl_sock* sock) const;
};
struct NlMsgDeleter {
    void operator()(nl_msg* msg) const { nlmsg_free(msg); }
};
using NlMsgPtr = std::unique_ptr<nl_msg, NlMsgDeleter>;

class NetlinkChannel {
public:
    struct OpenResult {
        std::unique_ptr<NetlinkChannel> channel;
        NlStatus status;
    };
    // Connects and resolves the generic-netlink family (nl80211 unless a test asks
    // for another); fails when the kernel has no such family.
    static OpenResult open(std::chrono::milliseconds timeout, const char* family = "nl80211");

    // Adds the request's attributes; false when one did not fit.
    using AttrWriter = std::function<bool(nl_msg*)>;
    // Called for every answer message of the request.
    using Receiver = std::function<void(nlmsghdr*)>;

    // One request to the family: a dump when `dump`, else one command that the kernel
    // acknowledges. Every answer goes to `receive` until the dump ends or the ack
    // arrives; the whole exchange is bounded by the channel's timeout.
    NlStatus request(uint8_t command, bool dump, const AttrWriter& writeAttrs, const Receiver& receive);

    uint16_t familyId() const { return familyId_; }

private:
    NetlinkChannel(std::unique_ptr<nl_sock, NlSockDeleter> sock, std::chrono::milliseconds timeout);
    NlStatus exchange(NlMsgPtr msg, const Receiver& receive);

    std::unique_ptr<nl_sock, NlSockDeleter> sock_;
    std::chrono::milliseconds timeout_;
    uint16_t familyId_ = 0;
    bool broken_ = false;  // a request timed out: late answers would confuse the next one
};

}  // namespace nimbrela
