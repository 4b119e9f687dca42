/*
 * Turns raw nl80211 and generic-netlink messages into plain structs, checking each message against
 * a static policy before reading it. parseTop and parseNested fill a table indexed by attribute
 * type and reject messages that break the policy. Each parser then copies the fields it needs and
 * leaves absent ones as empty optionals. mergeWiphy and appendWiphyFrequencies build up results
 * across several messages of one dump. extAckMessage digs the kernel's error text out of an error
 * reply. Policies are function-local statics, built on first use and then only read.
 */
#include "wlan/nl80211/Nl80211Parse.h"

#include <linux/genetlink.h>
#include <linux/nl80211.h>
#include <netlink/attr.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>

#include <algorithm>
#include <cstring>

namespace nimbrela {

namespace {

// A table indexed by attribute type 0..N, so the slot for type N exists.
template <size_t N>
using Attrs = std::array<nlattr*, N + 1>;

// A policy that requires exactly `length` bytes. It is used for 6-byte MAC addresses, so macOf can
// copy them without a length check of its own.
nla_policy fixedLength(int type, uint16_t length) {
    nla_policy p{};
    p.type = static_cast<uint16_t>(type);
    p.minlen = length;
    p.maxlen = length;
    return p;
}
// A policy that sets only the type, with no length bounds of its own.
nla_policy ofType(int type) {
    nla_policy p{};
    p.type = static_cast<uint16_t>(type);
    return p;
}

// The policies are built once and only read (libnl takes them as non-const).

// Parses the top-level attributes of a generic-netlink message; false when the
// message is too short or an attribute breaks the policy.
template <size_t M>
bool parseTop(nlmsghdr* header, std::array<nlattr*, M>& tb, const nla_policy* policy) {
    // Cleared first, so a failed parse leaves no pointers left over from an earlier message.
    tb.fill(nullptr);
    // A null header, or one too short to hold both the netlink and generic-netlink headers, is
    // rejected before any attribute is read.
    if (!header || header->nlmsg_len < NLMSG_HDRLEN + GENL_HDRLEN) return false;
    // M - 1 is the highest attribute type; genlmsg_parse returns 0 on success.
    return genlmsg_parse(header, 0, tb.data(), M - 1, const_cast<nla_policy*>(policy)) == 0;
}

template <size_t M>
bool parseNested(nlattr* nested, std::array<nlattr*, M>& tb, const nla_policy* policy) {
    tb.fill(nullptr);
    // Same contract as parseTop, for the attributes inside one nested attribute.
    return nla_parse_nested(tb.data(), M - 1, nested, const_cast<nla_policy*>(policy)) == 0;
}

MacAddress macOf(nlattr* a) {
    MacAddress::Octets octets{};
    // Copies six bytes; callers pass only attributes whose policy fixed that length.
    std::memcpy(octets.data(), nla_data(a), octets.size());
    return MacAddress(octets);
}

std::vector<uint8_t> bytesOf(nlattr* a) {
    const auto* p = static_cast<const uint8_t*>(nla_data(a));
    // The whole payload is copied, so the vector stays valid after the message is freed.
    return std::vector<uint8_t>(p, p + nla_len(a));
}

std::vector<uint32_t> u32ArrayOf(nlattr* a) {
    // The entry count is the payload length divided by 4, and any bytes beyond a multiple of 4 are
    // ignored. For example, 10 bytes give 2 entries.
    std::vector<uint32_t> out(static_cast<size_t>(nla_len(a)) / 4);
    if (!out.empty()) std::memcpy(out.data(), nla_data(a), out.size() * 4);
    return out;
}

// Bit rate of a NL80211_STA_INFO_[RT]X_BITRATE block in kbit/s (the kernel counts 100 kbit/s).
std::optional<uint32_t> bitrateKbps(nlattr* nested) {
    if (!nested) return std::nullopt;
    static const auto policy = [] {
        std::array<nla_policy, NL80211_RATE_INFO_MAX + 1> p{};
        p[NL80211_RATE_INFO_BITRATE] = ofType(NLA_U16);
        p[NL80211_RATE_INFO_BITRATE32] = ofType(NLA_U32);
        return p;
    }();
    Attrs<NL80211_RATE_INFO_MAX> rate;
    if (!parseNested(nested, rate, policy.data())) return std::nullopt;
    // The 32-bit field is used when present. Both fields count in 100 kbit/s, so 8667 becomes
    // 866,700 kbit/s.
    if (rate[NL80211_RATE_INFO_BITRATE32]) return nla_get_u32(rate[NL80211_RATE_INFO_BITRATE32]) * 100;
    if (rate[NL80211_RATE_INFO_BITRATE])
        return static_cast<uint32_t>(nla_get_u16(rate[NL80211_RATE_INFO_BITRATE])) * 100;
    return std::nullopt;
}

// An absent attribute gives nullopt, which keeps "not reported" apart from a reported 0.
std::optional<uint32_t> u32If(nlattr* a) {
    if (!a) return std::nullopt;
    return nla_get_u32(a);
}

}  // namespace

// Reads the family id from a controller reply; nullopt when the reply fails to parse or carries no
// id.
std::optional<uint16_t> parseFamilyId(nlmsghdr* header) {
    static const auto policy = [] {
        std::array<nla_policy, CTRL_ATTR_MAX + 1> p{};
        p[CTRL_ATTR_FAMILY_ID] = ofType(NLA_U16);
        return p;
    }();
    Attrs<CTRL_ATTR_MAX> tb;
    if (!parseTop(header, tb, policy.data()) || !tb[CTRL_ATTR_FAMILY_ID]) return std::nullopt;
    return nla_get_u16(tb[CTRL_ATTR_FAMILY_ID]);
}

std::optional<NlInterface> parseInterface(nlmsghdr* header) {
    static const auto policy = [] {
        std::array<nla_policy, NL80211_ATTR_MAX + 1> p{};
        p[NL80211_ATTR_IFINDEX] = ofType(NLA_U32);
        p[NL80211_ATTR_IFNAME] = ofType(NLA_STRING);
        p[NL80211_ATTR_WIPHY] = ofType(NLA_U32);
        p[NL80211_ATTR_IFTYPE] = ofType(NLA_U32);
        p[NL80211_ATTR_MAC] = fixedLength(NLA_UNSPEC, 6);
        p[NL80211_ATTR_WIPHY_FREQ] = ofType(NLA_U32);
        p[NL80211_ATTR_SSID] = ofType(NLA_UNSPEC);
        return p;
    }();
    Attrs<NL80211_ATTR_MAX> tb;
    if (!parseTop(header, tb, policy.data())) return std::nullopt;
    // Index, name and type are required; an entry missing any of them yields nullopt.
    if (!tb[NL80211_ATTR_IFINDEX] || !tb[NL80211_ATTR_IFNAME] || !tb[NL80211_ATTR_IFTYPE]) return std::nullopt;
    NlInterface out;
    out.ifindex = nla_get_u32(tb[NL80211_ATTR_IFINDEX]);
    out.name = nla_get_string(tb[NL80211_ATTR_IFNAME]);
    out.iftype = nla_get_u32(tb[NL80211_ATTR_IFTYPE]);
    if (tb[NL80211_ATTR_WIPHY]) out.wiphy = nla_get_u32(tb[NL80211_ATTR_WIPHY]);
    if (tb[NL80211_ATTR_MAC]) out.mac = macOf(tb[NL80211_ATTR_MAC]);
    if (tb[NL80211_ATTR_WIPHY_FREQ]) out.freqMhz = nla_get_u32(tb[NL80211_ATTR_WIPHY_FREQ]);
    // An SSID longer than 32 bytes is not taken, and ssid is left unset.
    if (tb[NL80211_ATTR_SSID] && nla_len(tb[NL80211_ATTR_SSID]) <= 32) out.ssid = bytesOf(tb[NL80211_ATTR_SSID]);
    return out;
}

std::optional<uint32_t> newScanResultsIfindex(nlmsghdr* header) {
    static const auto policy = [] {
        std::array<nla_policy, NL80211_ATTR_MAX + 1> p{};
        p[NL80211_ATTR_IFINDEX] = ofType(NLA_U32);
        return p;
    }();
    Attrs<NL80211_ATTR_MAX> tb;
    if (!parseTop(header, tb, policy.data()) || !tb[NL80211_ATTR_IFINDEX]) return std::nullopt;
    // The command byte is in the generic-netlink header at the start of the payload, which
    // parseTop has already checked is there.
    const uint8_t command = static_cast<const genlmsghdr*>(nlmsg_data(header))->cmd;
    // A scheduled scan's results are new results too.
    if (command != NL80211_CMD_NEW_SCAN_RESULTS && command != NL80211_CMD_SCHED_SCAN_RESULTS) return std::nullopt;
    // Any other command, such as NL80211_CMD_SCAN_ABORTED, has already returned nullopt above,
    // even though it carried an interface index.
    return nla_get_u32(tb[NL80211_ATTR_IFINDEX]);
}

std::optional<NlBss> parseScanResult(nlmsghdr* header) {
    static const auto top = [] {
        std::array<nla_policy, NL80211_ATTR_MAX + 1> p{};
        p[NL80211_ATTR_BSS] = ofType(NLA_NESTED);
        return p;
    }();
    Attrs<NL80211_ATTR_MAX> tb;
    // Only a message that carries a nested BSS attribute counts as a scan result.
    if (!parseTop(header, tb, top.data()) || !tb[NL80211_ATTR_BSS]) return std::nullopt;

    static const auto policy = [] {
        std::array<nla_policy, NL80211_BSS_MAX + 1> p{};
        p[NL80211_BSS_BSSID] = fixedLength(NLA_UNSPEC, 6);
        p[NL80211_BSS_FREQUENCY] = ofType(NLA_U32);
        p[NL80211_BSS_FREQUENCY_OFFSET] = ofType(NLA_U32);
        p[NL80211_BSS_TSF] = ofType(NLA_U64);
        p[NL80211_BSS_BEACON_INTERVAL] = ofType(NLA_U16);
        p[NL80211_BSS_CAPABILITY] = ofType(NLA_U16);
        p[NL80211_BSS_INFORMATION_ELEMENTS] = ofType(NLA_UNSPEC);
        p[NL80211_BSS_BEACON_IES] = ofType(NLA_UNSPEC);
        p[NL80211_BSS_SIGNAL_MBM] = ofType(NLA_U32);
        p[NL80211_BSS_SIGNAL_UNSPEC] = ofType(NLA_U8);
        p[NL80211_BSS_STATUS] = ofType(NLA_U32);
        p[NL80211_BSS_SEEN_MS_AGO] = ofType(NLA_U32);
        p[NL80211_BSS_LAST_SEEN_BOOTTIME] = ofType(NLA_U64);
        return p;
    }();
    Attrs<NL80211_BSS_MAX> bss;
    if (!parseNested(tb[NL80211_ATTR_BSS], bss, policy.data())) return std::nullopt;
    // A BSS without its BSSID cannot be told apart from others, so the entry is dropped.
    if (!bss[NL80211_BSS_BSSID]) return std::nullopt;

    NlBss out;
    out.bssid = macOf(bss[NL80211_BSS_BSSID]);
    if (bss[NL80211_BSS_FREQUENCY]) {
        // MHz becomes kHz, and the kernel's sub-MHz offset in kHz is added: 5180 MHz with an
        // offset of 500 gives 5,180,500 kHz.
        out.freqKhz = nla_get_u32(bss[NL80211_BSS_FREQUENCY]) * 1000;
        if (bss[NL80211_BSS_FREQUENCY_OFFSET]) out.freqKhz += nla_get_u32(bss[NL80211_BSS_FREQUENCY_OFFSET]);
    }
    if (bss[NL80211_BSS_TSF]) out.tsfUs = nla_get_u64(bss[NL80211_BSS_TSF]);
    if (bss[NL80211_BSS_BEACON_INTERVAL]) out.beaconIntervalTu = nla_get_u16(bss[NL80211_BSS_BEACON_INTERVAL]);
    if (bss[NL80211_BSS_CAPABILITY]) out.capability = nla_get_u16(bss[NL80211_BSS_CAPABILITY]);
    // The u32 is reinterpreted as signed, so negative readings such as -6500 mBm come through.
    if (bss[NL80211_BSS_SIGNAL_MBM]) out.signalMbm = static_cast<int32_t>(nla_get_u32(bss[NL80211_BSS_SIGNAL_MBM]));
    if (bss[NL80211_BSS_SIGNAL_UNSPEC]) out.signalPercent = nla_get_u8(bss[NL80211_BSS_SIGNAL_UNSPEC]);
    // NL80211_BSS_INFORMATION_ELEMENTS is preferred when it is non-empty; otherwise the beacon IEs
    // are used, and ies stays empty when neither is present.
    if (bss[NL80211_BSS_INFORMATION_ELEMENTS] && nla_len(bss[NL80211_BSS_INFORMATION_ELEMENTS]) > 0)
        out.ies = bytesOf(bss[NL80211_BSS_INFORMATION_ELEMENTS]);
    else if (bss[NL80211_BSS_BEACON_IES]) out.ies = bytesOf(bss[NL80211_BSS_BEACON_IES]);
    out.status = u32If(bss[NL80211_BSS_STATUS]);
    out.seenMsAgo = u32If(bss[NL80211_BSS_SEEN_MS_AGO]);
    if (bss[NL80211_BSS_LAST_SEEN_BOOTTIME]) out.lastSeenBoottimeNs = nla_get_u64(bss[NL80211_BSS_LAST_SEEN_BOOTTIME]);
    return out;
}

std::optional<NlStation> parseStation(nlmsghdr* header) {
    static const auto top = [] {
        std::array<nla_policy, NL80211_ATTR_MAX + 1> p{};
        p[NL80211_ATTR_MAC] = fixedLength(NLA_UNSPEC, 6);
        p[NL80211_ATTR_STA_INFO] = ofType(NLA_NESTED);
        return p;
    }();
    Attrs<NL80211_ATTR_MAX> tb;
    // Both the station address and its info block are required.
    if (!parseTop(header, tb, top.data()) || !tb[NL80211_ATTR_MAC] || !tb[NL80211_ATTR_STA_INFO]) return std::nullopt;

    static const auto policy = [] {
        std::array<nla_policy, NL80211_STA_INFO_MAX + 1> p{};
        p[NL80211_STA_INFO_SIGNAL] = ofType(NLA_U8);
        p[NL80211_STA_INFO_SIGNAL_AVG] = ofType(NLA_U8);
        p[NL80211_STA_INFO_BEACON_SIGNAL_AVG] = ofType(NLA_U8);
        p[NL80211_STA_INFO_RX_BITRATE] = ofType(NLA_NESTED);
        p[NL80211_STA_INFO_TX_BITRATE] = ofType(NLA_NESTED);
        p[NL80211_STA_INFO_RX_PACKETS] = ofType(NLA_U32);
        p[NL80211_STA_INFO_TX_PACKETS] = ofType(NLA_U32);
        p[NL80211_STA_INFO_TX_RETRIES] = ofType(NLA_U32);
        p[NL80211_STA_INFO_TX_FAILED] = ofType(NLA_U32);
        // The flags must be exactly the size of the mask/set struct, so the memcpy below stays
        // inside the attribute.
        p[NL80211_STA_INFO_STA_FLAGS] = fixedLength(NLA_UNSPEC, sizeof(nl80211_sta_flag_update));
        return p;
    }();
    Attrs<NL80211_STA_INFO_MAX> info;
    if (!parseNested(tb[NL80211_ATTR_STA_INFO], info, policy.data())) return std::nullopt;

    NlStation out;
    out.mac = macOf(tb[NL80211_ATTR_MAC]);
    // The first signal present is used, in this order: current, average, then beacon average.
    for (int type : {NL80211_STA_INFO_SIGNAL, NL80211_STA_INFO_SIGNAL_AVG, NL80211_STA_INFO_BEACON_SIGNAL_AVG}) {
        if (info[type]) {
            // The byte holds a signed dBm value, so 196 reads as -60.
            out.signalDbm = static_cast<int8_t>(nla_get_u8(info[type]));
            break;
        }
    }
    out.rxBitrateKbps = bitrateKbps(info[NL80211_STA_INFO_RX_BITRATE]);
    out.txBitrateKbps = bitrateKbps(info[NL80211_STA_INFO_TX_BITRATE]);
    out.rxPackets = u32If(info[NL80211_STA_INFO_RX_PACKETS]);
    out.txPackets = u32If(info[NL80211_STA_INFO_TX_PACKETS]);
    out.txRetries = u32If(info[NL80211_STA_INFO_TX_RETRIES]);
    out.txFailed = u32If(info[NL80211_STA_INFO_TX_FAILED]);
    if (info[NL80211_STA_INFO_STA_FLAGS]) {
        nl80211_sta_flag_update flags{};
        std::memcpy(&flags, nla_data(info[NL80211_STA_INFO_STA_FLAGS]), sizeof(flags));
        const uint32_t bit = 1u << NL80211_STA_FLAG_ASSOCIATED;
        // associated is changed only when the mask says the flag is reported; otherwise it keeps
        // NlStation's default.
        if (flags.mask & bit) out.associated = (flags.set & bit) != 0;
    }
    return out;
}

std::optional<NlSurvey> parseSurvey(nlmsghdr* header) {
    static const auto top = [] {
        std::array<nla_policy, NL80211_ATTR_MAX + 1> p{};
        p[NL80211_ATTR_SURVEY_INFO] = ofType(NLA_NESTED);
        return p;
    }();
    Attrs<NL80211_ATTR_MAX> tb;
    if (!parseTop(header, tb, top.data()) || !tb[NL80211_ATTR_SURVEY_INFO]) return std::nullopt;

    static const auto policy = [] {
        std::array<nla_policy, NL80211_SURVEY_INFO_MAX + 1> p{};
        p[NL80211_SURVEY_INFO_FREQUENCY] = ofType(NLA_U32);
        p[NL80211_SURVEY_INFO_NOISE] = ofType(NLA_U8);
        p[NL80211_SURVEY_INFO_IN_USE] = ofType(NLA_FLAG);
        p[NL80211_SURVEY_INFO_TIME] = ofType(NLA_U64);
        p[NL80211_SURVEY_INFO_TIME_BUSY] = ofType(NLA_U64);
        p[NL80211_SURVEY_INFO_TIME_RX] = ofType(NLA_U64);
        p[NL80211_SURVEY_INFO_TIME_TX] = ofType(NLA_U64);
        return p;
    }();
    Attrs<NL80211_SURVEY_INFO_MAX> info;
    // A survey entry without a frequency names no channel, so it is dropped.
    if (!parseNested(tb[NL80211_ATTR_SURVEY_INFO], info, policy.data()) || !info[NL80211_SURVEY_INFO_FREQUENCY])
        return std::nullopt;

    NlSurvey out;
    out.freqMhz = nla_get_u32(info[NL80211_SURVEY_INFO_FREQUENCY]);
    // Noise is a signed byte in dBm, so 161 reads as -95.
    if (info[NL80211_SURVEY_INFO_NOISE])
        out.noiseDbm = static_cast<int8_t>(nla_get_u8(info[NL80211_SURVEY_INFO_NOISE]));
    // A flag attribute has no payload; its presence alone means the channel is in use.
    out.inUse = info[NL80211_SURVEY_INFO_IN_USE] != nullptr;
    // Each time counter stays nullopt when the driver leaves it out.
    const auto u64If = [&](int type) -> std::optional<uint64_t> {
        return info[type] ? std::optional(nla_get_u64(info[type])) : std::nullopt;
    };
    out.activeMs = u64If(NL80211_SURVEY_INFO_TIME);
    out.busyMs = u64If(NL80211_SURVEY_INFO_TIME_BUSY);
    out.rxMs = u64If(NL80211_SURVEY_INFO_TIME_RX);
    out.txMs = u64If(NL80211_SURVEY_INFO_TIME_TX);
    return out;
}

// Merges one message of a wiphy dump into `wiphy`. Fields present in this message overwrite the
// stored ones, and absent fields keep what earlier messages set.
bool mergeWiphy(nlmsghdr* header, NlWiphy& wiphy) {
    static const auto policy = [] {
        std::array<nla_policy, NL80211_ATTR_MAX + 1> p{};
        p[NL80211_ATTR_WIPHY] = ofType(NLA_U32);
        p[NL80211_ATTR_WIPHY_NAME] = ofType(NLA_STRING);
        p[NL80211_ATTR_CIPHER_SUITES] = ofType(NLA_UNSPEC);
        p[NL80211_ATTR_AKM_SUITES] = ofType(NLA_UNSPEC);
        p[NL80211_ATTR_FEATURE_FLAGS] = ofType(NLA_U32);
        return p;
    }();
    Attrs<NL80211_ATTR_MAX> tb;
    if (!parseTop(header, tb, policy.data()) || !tb[NL80211_ATTR_WIPHY]) return false;
    const uint32_t index = nla_get_u32(tb[NL80211_ATTR_WIPHY]);
    // The first message fixes the index. A message for another wiphy is refused and leaves `wiphy`
    // unchanged.
    if (wiphy.index && *wiphy.index != index) return false;
    wiphy.index = index;
    if (tb[NL80211_ATTR_WIPHY_NAME]) wiphy.name = nla_get_string(tb[NL80211_ATTR_WIPHY_NAME]);
    if (tb[NL80211_ATTR_CIPHER_SUITES]) wiphy.cipherSuites = u32ArrayOf(tb[NL80211_ATTR_CIPHER_SUITES]);
    if (tb[NL80211_ATTR_AKM_SUITES]) {
        wiphy.akmSuites = u32ArrayOf(tb[NL80211_ATTR_AKM_SUITES]);
        // Records that the kernel did list AKMs, even an empty list, so authCipherPairsOf does not
        // fall back to its default set.
        wiphy.akmSuitesKnown = true;
    }
    if (tb[NL80211_ATTR_FEATURE_FLAGS]) wiphy.featureFlags = nla_get_u32(tb[NL80211_ATTR_FEATURE_FLAGS]);
    return true;
}

std::string extAckMessage(const nlmsghdr* header) {
    // Only an error reply flagged with ACK_TLVS carries extended-ack attributes; anything else
    // gives an empty string.
    if (!header || header->nlmsg_type != NLMSG_ERROR || !(header->nlmsg_flags & NLM_F_ACK_TLVS)) return {};
    const size_t total = header->nlmsg_len;
    // at moves past the netlink header and the nlmsgerr toward where the TLVs begin.
    size_t at = NLMSG_HDRLEN + sizeof(nlmsgerr);
    if (total < at) return {};
    const auto* err = reinterpret_cast<const nlmsgerr*>(reinterpret_cast<const char*>(header) + NLMSG_HDRLEN);
    // Unless capped, the request that failed is echoed before the TLVs.
    if (!(header->nlmsg_flags & NLM_F_CAPPED)) {
        if (err->msg.nlmsg_len < NLMSG_HDRLEN) return {};
        // An uncapped reply echoes the failed request. Its header is already counted inside
        // nlmsgerr, so only the aligned rest is skipped: a 36-byte request adds NLMSG_ALIGN(36) -
        // 16 = 20 bytes.
        at += NLMSG_ALIGN(err->msg.nlmsg_len) - NLMSG_HDRLEN;
    }
    // Nothing left after the skip means there are no TLVs.
    if (total <= at) return {};
    static const auto policy = [] {
        std::array<nla_policy, NLMSGERR_ATTR_MAX + 1> p{};
        p[NLMSGERR_ATTR_MSG] = ofType(NLA_STRING);
        return p;
    }();
    std::array<nlattr*, NLMSGERR_ATTR_MAX + 1> tb{};
    auto* first = reinterpret_cast<nlattr*>(const_cast<char*>(reinterpret_cast<const char*>(header) + at));
    // The TLVs run to the end of the message; only the text attribute is read from them.
    if (nla_parse(tb.data(), NLMSGERR_ATTR_MAX, first, static_cast<int>(total - at),
                  const_cast<nla_policy*>(policy.data())) != 0)
        return {};
    if (!tb[NLMSGERR_ATTR_MSG]) return {};
    return nla_get_string(tb[NLMSGERR_ATTR_MSG]);
}

// Adds the enabled frequencies of one wiphy to `out`. It returns false for a message about another
// wiphy or one that fails to parse, and true otherwise, even when the message lists no bands.
// Because it adds to `out` without duplicates, every message of a split dump can be fed through
// it.
bool appendWiphyFrequencies(nlmsghdr* header, uint32_t wiphy, std::vector<uint32_t>& out) {
    static const auto policy = [] {
        std::array<nla_policy, NL80211_ATTR_MAX + 1> p{};
        p[NL80211_ATTR_WIPHY] = ofType(NLA_U32);
        p[NL80211_ATTR_WIPHY_BANDS] = ofType(NLA_NESTED);
        return p;
    }();
    static const auto bandPolicy = [] {
        std::array<nla_policy, NL80211_BAND_ATTR_MAX + 1> p{};
        p[NL80211_BAND_ATTR_FREQS] = ofType(NLA_NESTED);
        return p;
    }();
    static const auto freqPolicy = [] {
        std::array<nla_policy, NL80211_FREQUENCY_ATTR_MAX + 1> p{};
        p[NL80211_FREQUENCY_ATTR_FREQ] = ofType(NLA_U32);
        p[NL80211_FREQUENCY_ATTR_DISABLED] = ofType(NLA_FLAG);
        return p;
    }();
    Attrs<NL80211_ATTR_MAX> tb;
    if (!parseTop(header, tb, policy.data()) || !tb[NL80211_ATTR_WIPHY]) return false;
    if (nla_get_u32(tb[NL80211_ATTR_WIPHY]) != wiphy) return false;
    if (!tb[NL80211_ATTR_WIPHY_BANDS]) return true;
    nlattr* band = nullptr;
    int bandsLeft = 0;
    nla_for_each_nested(band, tb[NL80211_ATTR_WIPHY_BANDS], bandsLeft) {
        Attrs<NL80211_BAND_ATTR_MAX> bt;
        // A band that fails to parse or lists no frequencies is skipped; the other bands are still
        // read.
        if (!parseNested(band, bt, bandPolicy.data()) || !bt[NL80211_BAND_ATTR_FREQS]) continue;
        nlattr* freq = nullptr;
        int freqsLeft = 0;
        nla_for_each_nested(freq, bt[NL80211_BAND_ATTR_FREQS], freqsLeft) {
            Attrs<NL80211_FREQUENCY_ATTR_MAX> ft;
            if (!parseNested(freq, ft, freqPolicy.data()) || !ft[NL80211_FREQUENCY_ATTR_FREQ]) continue;
            // Disabled channels are left out.
            if (ft[NL80211_FREQUENCY_ATTR_DISABLED]) continue;
            const uint32_t mhz = nla_get_u32(ft[NL80211_FREQUENCY_ATTR_FREQ]);
            // Only the first occurrence is kept, so frequencies repeated across messages or bands
            // appear once, in the order they were first seen.
            if (std::find(out.begin(), out.end(), mhz) == out.end()) out.push_back(mhz);
        }
    }
    return true;
}

}  // namespace nimbrela
