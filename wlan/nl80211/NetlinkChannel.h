#pragma once

// The seam between the nl80211 service and the kernel: requests to one
// generic-netlink family, each answered by raw messages handed to a callback
// (their parsing lives in Nl80211Parse). KernelNetlinkChannel is the real one;
// tests stand in for the kernel behind the same calls.

#include <netlink/msg.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace nimbrela {

// An error as a value: the errno the kernel (or the socket) gave, and the
// kernel's own text when it sent one (extended ack).
struct NlStatus {
    int error = 0;  // positive errno, 0 = success
    std::string text;
    bool ok() const { return error == 0; }
};

struct NlMsgDeleter {
    void operator()(nl_msg* msg) const { nlmsg_free(msg); }
};
using NlMsgPtr = std::unique_ptr<nl_msg, NlMsgDeleter>;

class NetlinkChannel {
public:
    virtual ~NetlinkChannel() = default;

    // Adds the request's attributes; false when one did not fit.
    using AttrWriter = std::function<bool(nl_msg*)>;
    // Called for every answer message of the request.
    using Receiver = std::function<void(nlmsghdr*)>;

    // One request to the family: a dump when `dump`, else one command that the kernel
    // acknowledges. Every answer goes to `receive` until the dump ends or the ack
    // arrives; the whole exchange is bounded by the channel's timeout.
    virtual NlStatus request(uint8_t command, bool dump, const AttrWriter& writeAttrs, const Receiver& receive) = 0;

    // False once the channel is out of step with the kernel (a request timed out and
    // late answers would confuse the next one): its owner opens a new channel.
    virtual bool usable() const = 0;
};

struct OpenedChannel {
    std::unique_ptr<NetlinkChannel> channel;  // null when it could not be opened
    NlStatus status;
};

// Opens a channel to the nl80211 family whose requests end after `timeout`.
using ChannelOpener = std::function<OpenedChannel(std::chrono::milliseconds timeout)>;

// What the kernel sends of its own accord to one multicast group of the family
// (nl80211's "scan": a scan started, ended or was aborted, whoever asked for it).
class NetlinkListener {
public:
    virtual ~NetlinkListener() = default;

    using Receiver = std::function<void(nlmsghdr*)>;

    // Readable while messages wait; valid as long as the listener lives.
    virtual int fd() const = 0;
    // Hands every waiting message to `receive` and returns without waiting. An
    // error means messages may have been lost (the socket overran).
    virtual NlStatus drain(const Receiver& receive) = 0;
};

struct OpenedListener {
    std::unique_ptr<NetlinkListener> listener;  // null when it could not be opened
    NlStatus status;
};

// Opens a listener to the named multicast group of nl80211.
using ListenerOpener = std::function<OpenedListener(const char* group)>;

}  // namespace nimbrela
