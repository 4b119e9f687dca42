#include "wlan/nl80211/KernelNetlinkListener.h"

#include <netlink/genl/ctrl.h>
#include <netlink/genl/genl.h>
#include <netlink/socket.h>

#include <cerrno>

namespace nimbrela {

namespace {

constexpr int kBatchesPerDrain = 256;

struct CbDeleter {
    void operator()(nl_cb* cb) const { nl_cb_put(cb); }
};

int onValid(nl_msg* msg, void* arg) {
    (*static_cast<const NetlinkListener::Receiver*>(arg))(nlmsg_hdr(msg));
    return NL_OK;
}

}  // namespace

KernelNetlinkListener::KernelNetlinkListener(std::unique_ptr<nl_sock, NlSockDeleter> sock) : sock_(std::move(sock)) {}

KernelNetlinkListener::Opened KernelNetlinkListener::open(const char* family, const char* group) {
    Opened result;
    std::unique_ptr<nl_sock, NlSockDeleter> sock = connectGenericNetlink(result.status);
    if (!sock) return result;
    // The controller answers the group's number at once, while the socket still blocks.
    const int id = genl_ctrl_resolve_grp(sock.get(), family, group);
    if (id < 0) {
        result.status = {ENOENT, std::string(family) + " " + group + ": " + nl_geterror(id)};
        return result;
    }
    if (const int rc = nl_socket_add_membership(sock.get(), id); rc < 0) {
        result.status = {EACCES, nl_geterror(rc)};
        return result;
    }
    // Notices come with sequence numbers of their own, and are never waited for.
    nl_socket_disable_seq_check(sock.get());
    nl_socket_set_nonblocking(sock.get());
    nl_socket_enable_msg_peek(sock.get());
    result.listener.reset(new KernelNetlinkListener(std::move(sock)));
    return result;
}

int KernelNetlinkListener::fd() const { return nl_socket_get_fd(sock_.get()); }

NlStatus KernelNetlinkListener::drain(const Receiver& receive) {
    std::unique_ptr<nl_cb, CbDeleter> cb(nl_cb_alloc(NL_CB_DEFAULT));
    if (!cb) return {ENOMEM, "netlink callbacks"};
    nl_cb_set(cb.get(), NL_CB_VALID, NL_CB_CUSTOM, onValid, const_cast<Receiver*>(&receive));
    // A bounded turn: whatever is left keeps the descriptor readable for the next one.
    for (int batch = 0; batch < kBatchesPerDrain; ++batch) {
        const int rc = nl_recvmsgs(sock_.get(), cb.get());
        if (rc == -NLE_AGAIN) return {};
        // Overrun (ENOBUFS) or a broken socket: the caller reads afresh.
        if (rc < 0) return {EIO, nl_geterror(rc)};
    }
    return {};
}

OpenedListener openNl80211Listener(const char* group) {
    auto opened = KernelNetlinkListener::open("nl80211", group);
    return {std::move(opened.listener), std::move(opened.status)};
}

}  // namespace nimbrela
