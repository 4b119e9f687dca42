/*
 * Opens a generic-netlink socket, resolves a family name to its numeric id and runs each request
 * as one send followed by a receive loop with a deadline. open builds the channel and sends
 * CTRL_CMD_GETFAMILY through the same exchange that request uses, so familyId_ is set before the
 * caller gets the channel. exchange points libnl callbacks at an Exchange record on its stack:
 * each valid message goes to the caller's Receiver, and the finish, ack or error callback sets
 * done to end the loop. A timeout or socket failure sets broken_, and every later exchange then
 * fails at once.
 */
#include "wlan/nl80211/KernelNetlinkChannel.h"

#include <linux/genetlink.h>
#include <linux/netlink.h>
#include <netlink/genl/genl.h>
#include <netlink/socket.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "wlan/nl80211/Nl80211Parse.h"

#ifndef SOL_NETLINK
#define SOL_NETLINK 270
#endif

namespace nimbrela {

void NlSockDeleter::operator()(nl_sock* sock) const { nl_socket_free(sock); }

std::unique_ptr<nl_sock, NlSockDeleter> connectGenericNetlink(NlStatus& status) {
    std::unique_ptr<nl_sock, NlSockDeleter> sock(nl_socket_alloc());
    if (!sock) {
        // An allocation failure is reported as ENOMEM; the caller gets a null pointer and reads
        // status.
        status = {ENOMEM, "netlink socket"};
        return nullptr;
    }
    if (const int rc = genl_connect(sock.get()); rc < 0) {
        // libnl's negative code becomes EAFNOSUPPORT, and libnl's own text is kept as the message.
        status = {EAFNOSUPPORT, nl_geterror(rc)};
        return nullptr;
    }
    return sock;
}

namespace {

struct CbDeleter {
    void operator()(nl_cb* cb) const { nl_cb_put(cb); }
};

// State shared with the callbacks through their void* argument. It lives on exchange's stack, so
// it is valid only while nl_recvmsgs runs inside that call.
struct Exchange {
    const NetlinkChannel::Receiver* receive = nullptr;
    bool done = false;
    NlStatus status;
};

int onValid(nl_msg* msg, void* arg) {
    auto* x = static_cast<Exchange*>(arg);
    (*x->receive)(nlmsg_hdr(msg));
    return NL_OK;
}

// Serves both the end of a dump and the ack of a plain command. NL_STOP returns from nl_recvmsgs
// so the loop can see done.
int onFinish(nl_msg*, void* arg) {
    static_cast<Exchange*>(arg)->done = true;
    return NL_STOP;
}

int onError(sockaddr_nl*, nlmsgerr* err, void* arg) {
    auto* x = static_cast<Exchange*>(arg);
    x->done = true;
    // The kernel's code is stored as a positive errno, so -19 becomes 19 and NlStatus::ok() reads
    // it as a failure.
    x->status.error = err->error < 0 ? -err->error : err->error;
    // libnl has checked that the whole nlmsgerr is there; the header sits just in front.
    const auto* header = reinterpret_cast<const nlmsghdr*>(reinterpret_cast<const char*>(err) - NLMSG_HDRLEN);
    x->status.text = extAckMessage(header);
    // When the reply carries no extended-ack text, the errno's standard description is used
    // instead.
    if (x->status.text.empty()) x->status.text = std::strerror(x->status.error);
    return NL_STOP;
}

}  // namespace

KernelNetlinkChannel::KernelNetlinkChannel(std::unique_ptr<nl_sock, NlSockDeleter> sock,
                                           std::chrono::milliseconds timeout)
    : sock_(std::move(sock)), timeout_(timeout) {}

KernelNetlinkChannel::Opened KernelNetlinkChannel::open(std::chrono::milliseconds timeout, const char* family) {
    Opened result;
    std::unique_ptr<nl_sock, NlSockDeleter> sock = connectGenericNetlink(result.status);
    if (!sock) return result;
    // Non-blocking, so nl_recvmsgs in exchange returns rather than waits; poll supplies the
    // waiting and the deadline.
    nl_socket_set_nonblocking(sock.get());
    nl_socket_enable_msg_peek(sock.get());
    const int one = 1;
    // The kernel's own error texts; an old kernel without them is fine too.
    setsockopt(nl_socket_get_fd(sock.get()), SOL_NETLINK, NETLINK_EXT_ACK, &one, sizeof(one));

    // The constructor is private, which is why new is used here rather than make_unique.
    std::unique_ptr<KernelNetlinkChannel> channel(new KernelNetlinkChannel(std::move(sock), timeout));
    // Resolve the family through the same path as every other request.
    NlMsgPtr msg(nlmsg_alloc());
    // Controller requests go to the fixed GENL_ID_CTRL family, so the still-zero familyId_ plays
    // no part in this exchange.
    if (!msg || !genlmsg_put(msg.get(), NL_AUTO_PORT, NL_AUTO_SEQ, GENL_ID_CTRL, 0, 0, CTRL_CMD_GETFAMILY, 1) ||
        nla_put_string(msg.get(), CTRL_ATTR_FAMILY_NAME, family) < 0) {
        result.status = {ENOMEM, "netlink message"};
        return result;
    }
    std::optional<uint16_t> familyId;
    const NlStatus status = channel->exchange(std::move(msg), [&](nlmsghdr* h) {
        // Any message that carries a family id sets it; messages without one leave familyId
        // unchanged.
        if (auto id = parseFamilyId(h)) familyId = id;
    });
    if (!status.ok()) {
        result.status = status;
        return result;
    }
    if (!familyId) {
        // The exchange succeeded but no answer named an id, so the kernel has no family by that
        // name.
        result.status = {ENOENT, family};
        return result;
    }
    channel->familyId_ = *familyId;
    result.channel = std::move(channel);
    return result;
}

NlStatus KernelNetlinkChannel::request(uint8_t command, bool dump, const AttrWriter& writeAttrs,
                                       const Receiver& receive) {
    NlMsgPtr msg(nlmsg_alloc());
    if (!msg || !genlmsg_put(msg.get(), NL_AUTO_PORT, NL_AUTO_SEQ, familyId_, 0, dump ? NLM_F_DUMP : 0, command, 0))
        return {ENOMEM, "netlink message"};
    // A writer that returns false means the attributes did not fit into the message.
    if (writeAttrs && !writeAttrs(msg.get())) return {EMSGSIZE, "netlink message"};
    return exchange(std::move(msg), receive);
}

NlStatus KernelNetlinkChannel::exchange(NlMsgPtr msg, const Receiver& receive) {
    // After a timeout or socket error, the call fails without touching the socket.
    if (broken_) return {EIO, "netlink channel out of step"};
    std::unique_ptr<nl_cb, CbDeleter> cb(nl_cb_alloc(NL_CB_DEFAULT));
    if (!cb) return {ENOMEM, "netlink callbacks"};
    Exchange x;
    x.receive = &receive;
    nl_cb_set(cb.get(), NL_CB_VALID, NL_CB_CUSTOM, onValid, &x);
    nl_cb_set(cb.get(), NL_CB_FINISH, NL_CB_CUSTOM, onFinish, &x);
    // A plain command ends with an ack and a dump with a done message; either one marks the
    // exchange finished.
    nl_cb_set(cb.get(), NL_CB_ACK, NL_CB_CUSTOM, onFinish, &x);
    nl_cb_err(cb.get(), NL_CB_CUSTOM, onError, &x);

    // nl_send_auto asks for an acknowledgement, so a plain command ends with one.
    if (const int rc = nl_send_auto(sock_.get(), msg.get()); rc < 0) return {EIO, nl_geterror(rc)};

    // One deadline covers the whole exchange, not each poll. With a 1000 ms timeout and 400 ms
    // already spent, the next poll waits at most 600 ms.
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    const int fd = nl_socket_get_fd(sock_.get());
    while (!x.done) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            broken_ = true;
            return {ETIMEDOUT, "nl80211 did not answer in time"};
        }
        pollfd pfd{fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, static_cast<int>(left.count()));
        if (ready < 0) {
            // A signal that interrupts poll is not a failure; the loop recomputes the time left
            // and polls again.
            if (errno == EINTR) continue;
            broken_ = true;
            return {errno, std::strerror(errno)};
        }
        if (ready == 0) continue;  // the deadline check above ends it
        const int rc = nl_recvmsgs(sock_.get(), cb.get());
        // Done is checked first: once a callback has ended the exchange, rc is not looked at.
        if (x.done) break;
        // -NLE_AGAIN means the non-blocking socket ran dry before the answer was complete, so the
        // loop polls again for the rest.
        if (rc < 0 && rc != -NLE_AGAIN) {
            broken_ = true;
            return {EIO, nl_geterror(rc)};
        }
    }
    // Stays success unless onError filled it in.
    return x.status;
}

OpenedChannel openNl80211Channel(std::chrono::milliseconds timeout) {
    auto opened = KernelNetlinkChannel::open(timeout);
    return {std::move(opened.channel), std::move(opened.status)};
}

}  // namespace nimbrela
