/*
 * Builds nl80211 reply messages from the parsers' own value structs, so tests can push known
 * values through the same parsing path the service uses. `message` writes the generic-netlink
 * header and then runs a writer callback that adds attributes. `nested` wraps whatever a writer
 * adds in one nested attribute. The per-type builders compose these two and write an optional
 * field only when it holds a value, so an absent value is also absent from the message. Unit
 * changes (kbit/s to 100 kbit/s, kHz to MHz) undo the scaling the parsers apply.
 */
#pragma once

// nl80211 messages as the kernel sends them, built in tests: the parse tests
// feed them to the parsers, the fake kernel answers the service's requests
// with them.

#include <linux/nl80211.h>
#include <netlink/attr.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>

#include <functional>

#include "wlan/nl80211/NetlinkChannel.h"
#include "wlan/nl80211/Nl80211Parse.h"

namespace nimbrela::testing {

using Writer = std::function<void(nl_msg*)>;

// A generic-netlink message of `command`, its attributes written by `write`.
inline NlMsgPtr message(uint8_t command, const Writer& write) {
    NlMsgPtr msg(nlmsg_alloc());
    // Port 0, sequence 1, a fixed family id, no user header and no flags, so every builder shares
    // one header; only the command and the writer's attributes differ.
    genlmsg_put(msg.get(), 0, 1, 0x1c, 0, 0, command, 1);
    write(msg.get());
    return msg;
}

// A nested attribute of `type` holding what `write` adds.
inline void nested(nl_msg* m, int type, const Writer& write) {
    // The nest start records where the attribute begins, and the nest end patches its length to
    // cover everything `write` appended, so `write` must add to this same message and nothing may
    // be added between the two calls.
    nlattr* nest = nla_nest_start(m, type);
    write(m);
    nla_nest_end(m, nest);
}

// The answers of an interface, station and scan dump for plain values: what
// the service reads of them.
inline NlMsgPtr interfaceMessage(const NlInterface& i) {
    return message(NL80211_CMD_NEW_INTERFACE, [&](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_IFINDEX, i.ifindex);
        nla_put_string(m, NL80211_ATTR_IFNAME, i.name.c_str());
        nla_put_u32(m, NL80211_ATTR_WIPHY, i.wiphy);
        nla_put_u32(m, NL80211_ATTR_IFTYPE, i.iftype);
        // Written as exactly 6 bytes, the only MAC length the parsers accept.
        if (i.mac) nla_put(m, NL80211_ATTR_MAC, 6, i.mac->octets().data());
        if (i.freqMhz) nla_put_u32(m, NL80211_ATTR_WIPHY_FREQ, *i.freqMhz);
        // Raw bytes with no terminating zero; an empty SSID leaves the attribute out entirely, not
        // zero-length.
        if (!i.ssid.empty()) nla_put(m, NL80211_ATTR_SSID, static_cast<int>(i.ssid.size()), i.ssid.data());
    });
}

inline NlMsgPtr stationMessage(const NlStation& s) {
    return message(NL80211_CMD_NEW_STATION, [&](nl_msg* m) {
        nla_put(m, NL80211_ATTR_MAC, 6, s.mac.octets().data());
        nested(m, NL80211_ATTR_STA_INFO, [&](nl_msg* info) {
            // The signed dBm is stored as one byte: -27 goes out as 229, and the parser reads it
            // back as -27.
            if (s.signalDbm) nla_put_u8(info, NL80211_STA_INFO_SIGNAL, static_cast<uint8_t>(*s.signalDbm));
            if (s.rxBitrateKbps) {
                // The rate goes into the 32-bit field in 100 kbit/s units: 6000 kbit/s is written
                // as 60, and any remainder below 100 is dropped.
                nested(info, NL80211_STA_INFO_RX_BITRATE,
                       [&](nl_msg* r) { nla_put_u32(r, NL80211_RATE_INFO_BITRATE32, *s.rxBitrateKbps / 100); });
            }
            if (s.rxPackets) nla_put_u32(info, NL80211_STA_INFO_RX_PACKETS, *s.rxPackets);
            if (s.txPackets) nla_put_u32(info, NL80211_STA_INFO_TX_PACKETS, *s.txPackets);
            nl80211_sta_flag_update flags{};
            // The mask names only the association bit, and `set` mirrors `associated`. The parser
            // therefore sees an explicit answer in both directions rather than falling back to its
            // default.
            flags.mask = 1u << NL80211_STA_FLAG_ASSOCIATED;
            flags.set = s.associated ? flags.mask : 0;
            nla_put(info, NL80211_STA_INFO_STA_FLAGS, sizeof(flags), &flags);
        });
    });
}

inline NlMsgPtr scanResultMessage(uint32_t ifindex, const NlBss& b) {
    return message(NL80211_CMD_NEW_SCAN_RESULTS, [&](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_IFINDEX, ifindex);
        nested(m, NL80211_ATTR_BSS, [&](nl_msg* bss) {
            nla_put(bss, NL80211_BSS_BSSID, 6, b.bssid.octets().data());
            // Only whole MHz are written, and no frequency-offset attribute follows: 916500 kHz
            // goes out as 916.
            nla_put_u32(bss, NL80211_BSS_FREQUENCY, b.freqKhz / 1000);
            nla_put_u16(bss, NL80211_BSS_BEACON_INTERVAL, b.beaconIntervalTu);
            nla_put_u16(bss, NL80211_BSS_CAPABILITY, b.capability);
            // The cast keeps the two's-complement bits, so a negative mBm such as -2700 comes back
            // negative.
            if (b.signalMbm) nla_put_u32(bss, NL80211_BSS_SIGNAL_MBM, static_cast<uint32_t>(*b.signalMbm));
            // Written even when empty, as a zero-length attribute.
            nla_put(bss, NL80211_BSS_INFORMATION_ELEMENTS, static_cast<int>(b.ies.size()), b.ies.data());
            if (b.status) nla_put_u32(bss, NL80211_BSS_STATUS, *b.status);
        });
    });
}

inline NlMsgPtr surveyMessage(uint32_t ifindex, const NlSurvey& c) {
    return message(NL80211_CMD_NEW_SURVEY_RESULTS, [&](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_IFINDEX, ifindex);
        nested(m, NL80211_ATTR_SURVEY_INFO, [&](nl_msg* info) {
            nla_put_u32(info, NL80211_SURVEY_INFO_FREQUENCY, c.freqMhz);
            // One signed byte, the same as the station signal.
            if (c.noiseDbm) nla_put_u8(info, NL80211_SURVEY_INFO_NOISE, static_cast<uint8_t>(*c.noiseDbm));
            // A flag attribute carries its meaning by being present, so a false `inUse` writes
            // nothing.
            if (c.inUse) nla_put_flag(info, NL80211_SURVEY_INFO_IN_USE);
            if (c.activeMs) nla_put_u64(info, NL80211_SURVEY_INFO_TIME, *c.activeMs);
            if (c.busyMs) nla_put_u64(info, NL80211_SURVEY_INFO_TIME_BUSY, *c.busyMs);
            if (c.rxMs) nla_put_u64(info, NL80211_SURVEY_INFO_TIME_RX, *c.rxMs);
            if (c.txMs) nla_put_u64(info, NL80211_SURVEY_INFO_TIME_TX, *c.txMs);
        });
    });
}

}  // namespace nimbrela::testing
