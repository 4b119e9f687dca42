/*
 * Tests the nl80211 parsers on messages built with the helper builders, then runs the kernel
 * netlink channel and listener against the generic-netlink controller. Each parser test pairs a
 * complete message with variants that lack or mis-size attributes. A required attribute that is
 * wrong makes the parser return no value, and an optional one stays empty. The scan-result
 * failures run as one parameterised suite whose cases build fresh messages. The kernel tests skip
 * themselves when no netlink socket can be opened.
 */
#include <gtest/gtest.h>
#include <linux/nl80211.h>
#include <netlink/attr.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "Nl80211Messages.h"
#include "wlan/nl80211/KernelNetlinkChannel.h"
#include "wlan/nl80211/KernelNetlinkListener.h"
#include "wlan/nl80211/Nl80211Parse.h"

namespace nimbrela {
namespace {

using testing::message;
using testing::nested;
using testing::Writer;

// The address used as both BSSID and station MAC. Tests compare it against MacAddress{0x02, 0, 0,
// 0, 1, 0}.
constexpr uint8_t kBssid[6] = {0x02, 0x00, 0x00, 0x00, 0x01, 0x00};

// NL80211_ATTR_BSS holding what `write` adds.
NlMsgPtr scanResult(const Writer& write) {
    return message(NL80211_CMD_NEW_SCAN_RESULTS, [&](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_IFINDEX, 3);
        // Every scan-result case uses interface 3 and puts its BSS attributes in one nest.
        nested(m, NL80211_ATTR_BSS, write);
    });
}

void fullBss(nl_msg* m) {
    // Each IE array is one element in type-length-value form: type 0, its length, then that many
    // bytes. The two arrays differ so the test can tell which kind the parser kept.
    const uint8_t ies[] = {0, 3, 'L', 'a', 'b'};
    const uint8_t beaconIes[] = {0, 1, 'B'};
    nla_put(m, NL80211_BSS_BSSID, 6, kBssid);
    nla_put_u32(m, NL80211_BSS_FREQUENCY, 5180);
    // TSF must be 64 bits; the ShortTsf case shows a 32-bit TSF drops the whole result.
    nla_put_u64(m, NL80211_BSS_TSF, 1797108463108152ull);
    nla_put_u16(m, NL80211_BSS_BEACON_INTERVAL, 100);
    nla_put_u16(m, NL80211_BSS_CAPABILITY, 0x0011);
    // -2700 mBm, cast to u32 bit-for-bit.
    nla_put_u32(m, NL80211_BSS_SIGNAL_MBM, static_cast<uint32_t>(-2700));
    nla_put(m, NL80211_BSS_INFORMATION_ELEMENTS, sizeof(ies), ies);
    nla_put(m, NL80211_BSS_BEACON_IES, sizeof(beaconIes), beaconIes);
    nla_put_u32(m, NL80211_BSS_STATUS, NL80211_BSS_STATUS_ASSOCIATED);
    nla_put_u32(m, NL80211_BSS_SEEN_MS_AGO, 1500);
    nla_put_u64(m, NL80211_BSS_LAST_SEEN_BOOTTIME, 86'400'000'000'000ull);
}

TEST(Nl80211Parse, ReadsAScanResult) {
    const auto msg = scanResult(fullBss);
    const auto bss = parseScanResult(nlmsg_hdr(msg.get()));
    ASSERT_TRUE(bss.has_value());
    EXPECT_EQ(bss->bssid, (MacAddress{0x02, 0, 0, 0, 1, 0}));
    // The parser scales MHz to kHz: 5180 × 1000 = 5180000.
    EXPECT_EQ(bss->freqKhz, 5180000u);
    EXPECT_EQ(bss->tsfUs, 1797108463108152ull);
    EXPECT_EQ(bss->beaconIntervalTu, 100);
    EXPECT_EQ(bss->capability, 0x0011);
    EXPECT_EQ(bss->signalMbm, -2700);
    EXPECT_EQ(bss->ies, (std::vector<uint8_t>{0, 3, 'L', 'a', 'b'})) << "probe-response IEs come first";
    EXPECT_EQ(bss->status, static_cast<uint32_t>(NL80211_BSS_STATUS_ASSOCIATED));
    EXPECT_EQ(bss->seenMsAgo, 1500u);
    EXPECT_EQ(bss->lastSeenBoottimeNs, 86'400'000'000'000ull);
}

// Of the scan group's notices only new results name an interface to read again.
TEST(Nl80211Parse, NoticesOfNewScanResults) {
    // Each case owns its message, and `ifindex` is the expected answer, empty where no re-read is
    // due.
    struct Case {
        const char* what;
        NlMsgPtr msg;
        std::optional<uint32_t> ifindex;
    };
    const auto withIfindex = [](uint8_t command) {
        // The index is written as u32, the size the parser accepts.
        return message(command, [](nl_msg* m) { nla_put_u32(m, NL80211_ATTR_IFINDEX, 5); });
    };
    // Only the two results commands give an index. The started and aborted notices carry the same
    // attribute yet give none, and a u16 index is refused on its size.
    Case cases[] = {
        {"new results", withIfindex(NL80211_CMD_NEW_SCAN_RESULTS), 5u},
        {"a scheduled scan's results", withIfindex(NL80211_CMD_SCHED_SCAN_RESULTS), 5u},
        {"a scan started", withIfindex(NL80211_CMD_TRIGGER_SCAN), std::nullopt},
        {"a scan aborted", withIfindex(NL80211_CMD_SCAN_ABORTED), std::nullopt},
        {"no interface", message(NL80211_CMD_NEW_SCAN_RESULTS, [](nl_msg*) {}), std::nullopt},
        {"an interface index of two bytes",
         message(NL80211_CMD_NEW_SCAN_RESULTS, [](nl_msg* m) { nla_put_u16(m, NL80211_ATTR_IFINDEX, 5); }),
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(newScanResultsIfindex(nlmsg_hdr(c.msg.get())), c.ifindex) << c.what;
    // A header whose length is only NLMSG_HDRLEN has zero payload, so the parser has to check the
    // length before reading the command.
    nlmsghdr shortHeader{};
    shortHeader.nlmsg_len = NLMSG_HDRLEN;
    EXPECT_EQ(newScanResultsIfindex(&shortHeader), std::nullopt) << "no room for the generic header";
}

TEST(Nl80211Parse, ScanResultsWithMissingParts) {
    // Beacon IEs when the kernel has no probe-response IEs; kHz offset added; no signal.
    const auto msg = scanResult([](nl_msg* m) {
        const uint8_t beaconIes[] = {0, 1, 'B'};
        nla_put(m, NL80211_BSS_BSSID, 6, kBssid);
        // Frequency plus offset: 916 × 1000 + 500 = 916500 kHz.
        nla_put_u32(m, NL80211_BSS_FREQUENCY, 916);
        nla_put_u32(m, NL80211_BSS_FREQUENCY_OFFSET, 500);
        nla_put(m, NL80211_BSS_BEACON_IES, sizeof(beaconIes), beaconIes);
        // The unspecified signal fills `signalPercent` and leaves `signalMbm` empty.
        nla_put_u8(m, NL80211_BSS_SIGNAL_UNSPEC, 80);
    });
    const auto bss = parseScanResult(nlmsg_hdr(msg.get()));
    ASSERT_TRUE(bss.has_value());
    EXPECT_EQ(bss->freqKhz, 916500u);
    EXPECT_EQ(bss->ies, (std::vector<uint8_t>{0, 1, 'B'}));
    EXPECT_FALSE(bss->signalMbm.has_value());
    EXPECT_EQ(bss->signalPercent, 80);
    EXPECT_FALSE(bss->status.has_value());
    // A missing TSF reads as 0, while the seen-ago and boottime values stay empty.
    EXPECT_EQ(bss->tsfUs, 0u);
    EXPECT_FALSE(bss->seenMsAgo.has_value());
    EXPECT_FALSE(bss->lastSeenBoottimeNs.has_value());
}

// `build` is a factory so each test run allocates its own message; `name` becomes the test name
// through the lambda passed to the suite, so it must be a valid identifier.
struct Broken {
    const char* name;
    std::function<NlMsgPtr()> build;
};

class Nl80211BrokenScanResult : public ::testing::TestWithParam<Broken> {};

// Every broken shape must make the parser return no value, with no partial result.
TEST_P(Nl80211BrokenScanResult, IsDropped) {
    const auto msg = GetParam().build();
    EXPECT_FALSE(parseScanResult(nlmsg_hdr(msg.get())).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Nl80211BrokenScanResult,
    ::testing::Values(
        Broken{"NoBssid", [] { return scanResult([](nl_msg* m) { nla_put_u32(m, NL80211_BSS_FREQUENCY, 2412); }); }},
        Broken{"ShortBssid", [] { return scanResult([](nl_msg* m) { nla_put(m, NL80211_BSS_BSSID, 4, kBssid); }); }},
        Broken{"LongBssid",
               [] {
                   // Captured by reference. This holds only because scanResult runs the writer
                   // before it returns, while the array is still alive.
                   const uint8_t eight[8] = {};
                   return scanResult([&](nl_msg* m) { nla_put(m, NL80211_BSS_BSSID, 8, eight); });
               }},
        Broken{"ShortFrequency",
               [] {
                   return scanResult([](nl_msg* m) {
                       nla_put(m, NL80211_BSS_BSSID, 6, kBssid);
                       // A u16 frequency, which is refused even though the BSSID is correct.
                       nla_put_u16(m, NL80211_BSS_FREQUENCY, 2412);
                   });
               }},
        Broken{"ShortTsf",
               [] {
                   return scanResult([](nl_msg* m) {
                       nla_put(m, NL80211_BSS_BSSID, 6, kBssid);
                       nla_put_u32(m, NL80211_BSS_TSF, 1);
                   });
               }},
        Broken{"NoBssBlock",
               [] {
                   return message(NL80211_CMD_NEW_SCAN_RESULTS,
                                  [](nl_msg* m) { nla_put_u32(m, NL80211_ATTR_IFINDEX, 3); });
               }},
        Broken{"BssNotNested",
               [] {
                   // ATTR_BSS as a plain byte, so there are no nested attributes to parse.
                   return message(NL80211_CMD_NEW_SCAN_RESULTS, [](nl_msg* m) { nla_put_u8(m, NL80211_ATTR_BSS, 1); });
               }},
        Broken{"CutMessage",
               [] {
                   auto msg = scanResult(fullBss);
                   // This leaves 2 bytes of payload, fewer than the 4-byte generic header, while
                   // the buffer still holds the full BSS.
                   nlmsg_hdr(msg.get())->nlmsg_len = NLMSG_HDRLEN + 2;  // shorter than the generic header
                   return msg;
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every station uses kBssid as its MAC and nests `info` in STA_INFO.
NlMsgPtr station(const Writer& info) {
    return message(NL80211_CMD_NEW_STATION, [&](nl_msg* m) {
        nla_put(m, NL80211_ATTR_MAC, 6, kBssid);
        nested(m, NL80211_ATTR_STA_INFO, info);
    });
}

TEST(Nl80211Parse, ReadsAStation) {
    const auto msg = station([](nl_msg* m) {
        // Both the average (-30) and the last frame (-27) are present, so the test shows the
        // parser's order of preference.
        nla_put_u8(m, NL80211_STA_INFO_SIGNAL_AVG, static_cast<uint8_t>(-30));
        nla_put_u8(m, NL80211_STA_INFO_SIGNAL, static_cast<uint8_t>(-27));
        // The 16-bit rate is in 100 kbit/s units: 60 × 100 = 6000 kbit/s.
        nested(m, NL80211_STA_INFO_RX_BITRATE, [](nl_msg* r) { nla_put_u16(r, NL80211_RATE_INFO_BITRATE, 60); });
        nested(m, NL80211_STA_INFO_TX_BITRATE, [](nl_msg* r) {
            nla_put_u16(r, NL80211_RATE_INFO_BITRATE, 1560);
            // 8667 × 100 = 866700 is chosen over the 16-bit 1560, which would give 156000.
            nla_put_u32(r, NL80211_RATE_INFO_BITRATE32, 8667);
        });
        nla_put_u32(m, NL80211_STA_INFO_RX_PACKETS, 25);
        nla_put_u32(m, NL80211_STA_INFO_TX_PACKETS, 8);
        nla_put_u32(m, NL80211_STA_INFO_TX_RETRIES, 2);
        nla_put_u32(m, NL80211_STA_INFO_TX_FAILED, 1);
        nl80211_sta_flag_update flags{};
        // Authorized is set together with associated to show that an extra bit does not disturb
        // the association answer.
        flags.mask = (1u << NL80211_STA_FLAG_ASSOCIATED) | (1u << NL80211_STA_FLAG_AUTHORIZED);
        flags.set = flags.mask;
        nla_put(m, NL80211_STA_INFO_STA_FLAGS, sizeof(flags), &flags);
    });
    const auto s = parseStation(nlmsg_hdr(msg.get()));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->mac, (MacAddress{0x02, 0, 0, 0, 1, 0}));
    EXPECT_EQ(s->signalDbm, -27) << "the last frame's signal before the average";
    EXPECT_EQ(s->rxBitrateKbps, 6000u);
    EXPECT_EQ(s->txBitrateKbps, 866700u) << "the 32-bit rate before the 16-bit one";
    EXPECT_EQ(s->rxPackets, 25u);
    EXPECT_EQ(s->txPackets, 8u);
    EXPECT_EQ(s->txRetries, 2u);
    EXPECT_EQ(s->txFailed, 1u);
    EXPECT_TRUE(s->associated);
}

TEST(Nl80211Parse, StationsWithMissingOrBrokenParts) {
    // Nothing the parser knows: every value unknown, associated by default.
    const auto bare = station([](nl_msg* m) { nla_put_u32(m, NL80211_STA_INFO_INACTIVE_TIME, 124); });
    const auto s = parseStation(nlmsg_hdr(bare.get()));
    ASSERT_TRUE(s.has_value());
    EXPECT_FALSE(s->signalDbm || s->rxBitrateKbps || s->txBitrateKbps || s->rxPackets || s->txRetries);
    EXPECT_TRUE(s->associated);

    // Flags that know the association bit and say "not associated".
    const auto authenticating = station([](nl_msg* m) {
        nl80211_sta_flag_update flags{};
        flags.mask = 1u << NL80211_STA_FLAG_ASSOCIATED;
        // The mask has the association bit but `set` stays zero, which means explicitly not
        // associated.
        nla_put(m, NL80211_STA_INFO_STA_FLAGS, sizeof(flags), &flags);
        // With no per-frame signal and no average, the beacon average of -70 fills `signalDbm`.
        nla_put_u8(m, NL80211_STA_INFO_BEACON_SIGNAL_AVG, static_cast<uint8_t>(-70));
        nested(m, NL80211_STA_INFO_TX_BITRATE, [](nl_msg*) {});  // a rate block without a rate
    });
    const auto a = parseStation(nlmsg_hdr(authenticating.get()));
    ASSERT_TRUE(a.has_value());
    EXPECT_FALSE(a->associated);
    EXPECT_EQ(a->signalDbm, -70);
    EXPECT_FALSE(a->txBitrateKbps.has_value());

    // 4 bytes is smaller than nl80211_sta_flag_update's two u32 fields, and the whole station is
    // rejected.
    const auto shortFlags = station([](nl_msg* m) { nla_put_u32(m, NL80211_STA_INFO_STA_FLAGS, 1); });
    // A 16-bit counter rejects the station instead of only clearing that counter.
    const auto shortCounter = station([](nl_msg* m) { nla_put_u16(m, NL80211_STA_INFO_TX_PACKETS, 1); });
    const auto noInfo = message(NL80211_CMD_NEW_STATION, [](nl_msg* m) { nla_put(m, NL80211_ATTR_MAC, 6, kBssid); });
    // An empty STA_INFO but no MAC is still rejected.
    const auto noMac = message(NL80211_CMD_NEW_STATION, [](nl_msg* m) {
        nlattr* nest = nla_nest_start(m, NL80211_ATTR_STA_INFO);
        nla_nest_end(m, nest);
    });
    for (const auto* msg : {&shortFlags, &shortCounter, &noInfo, &noMac})
        EXPECT_FALSE(parseStation(nlmsg_hdr(msg->get())).has_value());
}

TEST(Nl80211Parse, ReadsInterfaces) {
    // SSID bytes without a terminator, compared byte for byte after parsing.
    const uint8_t ssid[] = {'L', 'a', 'b', '-', '5', 'G'};
    const auto msg = message(NL80211_CMD_NEW_INTERFACE, [&](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_IFINDEX, 7);
        nla_put_string(m, NL80211_ATTR_IFNAME, "wlan4");
        nla_put_u32(m, NL80211_ATTR_WIPHY, 4);
        nla_put_u32(m, NL80211_ATTR_IFTYPE, NL80211_IFTYPE_STATION);
        nla_put(m, NL80211_ATTR_MAC, 6, kBssid);
        nla_put_u32(m, NL80211_ATTR_WIPHY_FREQ, 5180);
        nla_put(m, NL80211_ATTR_SSID, sizeof(ssid), ssid);
    });
    const auto iface = parseInterface(nlmsg_hdr(msg.get()));
    ASSERT_TRUE(iface.has_value());
    EXPECT_EQ(iface->ifindex, 7u);
    EXPECT_EQ(iface->name, "wlan4");
    EXPECT_EQ(iface->wiphy, 4u);
    EXPECT_EQ(iface->iftype, static_cast<uint32_t>(NL80211_IFTYPE_STATION));
    EXPECT_EQ(iface->freqMhz, 5180u);
    EXPECT_EQ(iface->ssid, std::vector<uint8_t>(ssid, ssid + sizeof(ssid)));

    // No wiphy, MAC or frequency. The interface still parses, and the frequency and MAC come back
    // empty.
    const auto idle = message(NL80211_CMD_NEW_INTERFACE, [](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_IFINDEX, 8);
        nla_put_string(m, NL80211_ATTR_IFNAME, "wlan5");
        nla_put_u32(m, NL80211_ATTR_IFTYPE, NL80211_IFTYPE_STATION);
    });
    const auto i = parseInterface(nlmsg_hdr(idle.get()));
    ASSERT_TRUE(i.has_value());
    EXPECT_FALSE(i->freqMhz.has_value());
    EXPECT_FALSE(i->mac.has_value());

    // A name without its terminating zero, or no name at all, is not an interface.
    const auto unterminated = message(NL80211_CMD_NEW_INTERFACE, [](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_IFINDEX, 9);
        // Length 5 copies "wlan6" without its terminating zero.
        nla_put(m, NL80211_ATTR_IFNAME, 5, "wlan6");
        nla_put_u32(m, NL80211_ATTR_IFTYPE, NL80211_IFTYPE_STATION);
    });
    const auto nameless = message(NL80211_CMD_NEW_INTERFACE, [](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_IFINDEX, 9);
        nla_put_u32(m, NL80211_ATTR_IFTYPE, NL80211_IFTYPE_STATION);
    });
    EXPECT_FALSE(parseInterface(nlmsg_hdr(unterminated.get())).has_value());
    EXPECT_FALSE(parseInterface(nlmsg_hdr(nameless.get())).has_value());
}

TEST(Nl80211Parse, MergesASplitWiphyDump) {
    // Suite values taken as plain u32s; the parser keeps them in the order given.
    const uint32_t ciphers[] = {0x000FAC01, 0x000FAC05, 0x000FAC02, 0x000FAC04};
    const uint32_t akms[] = {0x000FAC02, 0x000FAC08};
    const auto first = message(NL80211_CMD_NEW_WIPHY, [&](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_WIPHY, 2);
        nla_put_string(m, NL80211_ATTR_WIPHY_NAME, "phy2");
        nla_put(m, NL80211_ATTR_CIPHER_SUITES, sizeof(ciphers), ciphers);
    });
    const auto second = message(NL80211_CMD_NEW_WIPHY, [&](nl_msg* m) {
        nla_put_u32(m, NL80211_ATTR_WIPHY, 2);
        nla_put(m, NL80211_ATTR_AKM_SUITES, sizeof(akms), akms);
        nla_put_u32(m, NL80211_ATTR_FEATURE_FLAGS, NL80211_FEATURE_SAE);
    });
    const auto other = message(NL80211_CMD_NEW_WIPHY, [&](nl_msg* m) { nla_put_u32(m, NL80211_ATTR_WIPHY, 3); });
    // One NlWiphy collects the parts of a dump that the kernel splits across several messages.
    NlWiphy w;
    // Each message for wiphy 2 adds its own attributes without clearing those merged earlier, so
    // the name and ciphers survive the second call.
    EXPECT_TRUE(mergeWiphy(nlmsg_hdr(first.get()), w));
    EXPECT_TRUE(mergeWiphy(nlmsg_hdr(second.get()), w));
    // A message for another wiphy returns false and leaves `w` as it was, which is why the index
    // still reads 2 afterwards.
    EXPECT_FALSE(mergeWiphy(nlmsg_hdr(other.get()), w));
    EXPECT_EQ(w.index, 2u);
    EXPECT_EQ(w.name, "phy2");
    EXPECT_EQ(w.cipherSuites, std::vector<uint32_t>(ciphers, ciphers + 4));
    EXPECT_EQ(w.akmSuites, std::vector<uint32_t>(akms, akms + 2));
    // Set once an AKM attribute was seen, so an empty list can be told apart from an unreported
    // one.
    EXPECT_TRUE(w.akmSuitesKnown);
    EXPECT_EQ(w.featureFlags, static_cast<uint32_t>(NL80211_FEATURE_SAE));
}

TEST(Nl80211Parse, ReadsTheFamilyId) {
    const auto msg = message(CTRL_CMD_NEWFAMILY, [](nl_msg* m) {
        nla_put_string(m, CTRL_ATTR_FAMILY_NAME, "nl80211");
        // The id is written as u16, the size parseFamilyId reads.
        nla_put_u16(m, CTRL_ATTR_FAMILY_ID, 0x21);
    });
    EXPECT_EQ(parseFamilyId(nlmsg_hdr(msg.get())), 0x21);
    const auto none = message(CTRL_CMD_NEWFAMILY, [](nl_msg* m) { nla_put_string(m, CTRL_ATTR_FAMILY_NAME, "x"); });
    EXPECT_FALSE(parseFamilyId(nlmsg_hdr(none.get())).has_value());
}

// An NLMSG_ERROR answer: the error, the echoed request (its header only when capped)
// and the extended-ack attributes.
NlMsgPtr errorAnswer(int flags, size_t echoedPayload, const char* text) {
    // The nlmsgerr holds -EPERM and an echoed header whose length claims the header plus
    // `echoedPayload` bytes.
    NlMsgPtr msg(nlmsg_alloc_simple(NLMSG_ERROR, flags));
    nlmsgerr err{};
    err.error = -EPERM;
    err.msg.nlmsg_len = static_cast<uint32_t>(NLMSG_HDRLEN + echoedPayload);
    nlmsg_append(msg.get(), &err, sizeof(err), 0);
    // Without NLM_F_CAPPED the echoed request's payload follows, here filled with 0xee. The parser
    // must skip exactly the echoed length to reach the attributes, and with the flag it skips only
    // the header.
    if (!(flags & NLM_F_CAPPED) && echoedPayload > 0) {
        std::vector<uint8_t> payload(echoedPayload, 0xee);
        nlmsg_append(msg.get(), payload.data(), payload.size(), NLMSG_ALIGNTO);
    }
    // The text attribute is appended after the echo, where the parser looks for extended-ack
    // attributes.
    if (text) nla_put_string(msg.get(), NLMSGERR_ATTR_MSG, text);
    return msg;
}

TEST(Nl80211Parse, ReadsTheKernelsErrorText) {
    struct Case {
        int flags;
        size_t echoed;
        const char* text;
        std::string expected;
    };
    // Text is returned only when NLM_F_ACK_TLVS is set and the attribute exists; otherwise the
    // result is an empty string.
    const Case cases[] = {
        {NLM_F_CAPPED | NLM_F_ACK_TLVS, 8, "scan not allowed", "scan not allowed"},
        {NLM_F_ACK_TLVS, 8, "interface is down", "interface is down"},
        {NLM_F_ACK_TLVS, 0, "no echo", "no echo"},
        {NLM_F_CAPPED, 8, "not flagged", ""},
        {NLM_F_CAPPED | NLM_F_ACK_TLVS, 8, nullptr, ""},
    };
    for (const Case& c : cases) {
        const auto msg = errorAnswer(c.flags, c.echoed, c.text);
        EXPECT_EQ(extAckMessage(nlmsg_hdr(msg.get())), c.expected) << c.flags << " " << c.echoed;
    }
    // An echo that claims more than the message holds gives no text and no overread.
    auto liar = errorAnswer(NLM_F_ACK_TLVS, 8, "text");
    auto* err = static_cast<nlmsgerr*>(nlmsg_data(nlmsg_hdr(liar.get())));
    // Uncapped, a claimed 4000-byte echo would point past the message's end, so the parser has to
    // bound the skip by the message length.
    err->msg.nlmsg_len = 4000;
    EXPECT_EQ(extAckMessage(nlmsg_hdr(liar.get())), "");
}

}  // namespace
}  // namespace nimbrela

namespace nimbrela {
namespace {

// The send/receive path against the kernel's generic-netlink controller, which
// every Linux kernel has: a dump until its end, a command with its answer, and
// a refusal as an error value.
TEST(NetlinkChannel, TalksToTheGenericNetlinkController) {
    // Opens with a 2000 ms timeout on the controller family itself. On failure `channel` is empty
    // and `status` explains why.
    auto opened = KernelNetlinkChannel::open(std::chrono::milliseconds(2000), "nlctrl");
    if (!opened.channel) GTEST_SKIP() << "no netlink here: " << opened.status.text;
    KernelNetlinkChannel& ch = *opened.channel;
    EXPECT_EQ(ch.familyId(), GENL_ID_CTRL);

    int families = 0;
    bool sawController = false;
    // `true` with no writer asks for every family; the callback runs once per message until the
    // dump ends.
    NlStatus status = ch.request(CTRL_CMD_GETFAMILY, true, nullptr, [&](nlmsghdr* h) {
        ++families;
        if (parseFamilyId(h) == GENL_ID_CTRL) sawController = true;
    });
    EXPECT_TRUE(status.ok()) << status.text;
    EXPECT_GE(families, 1);
    EXPECT_TRUE(sawController);

    std::optional<uint16_t> id;
    status = ch.request(
        CTRL_CMD_GETFAMILY, false, [](nl_msg* m) { return nla_put_string(m, CTRL_ATTR_FAMILY_NAME, "nlctrl") == 0; },
        [&](nlmsghdr* h) { id = parseFamilyId(h); });
    EXPECT_TRUE(status.ok()) << status.text;
    EXPECT_EQ(id, GENL_ID_CTRL);

    status = ch.request(
        CTRL_CMD_GETFAMILY, false,
        [](nl_msg* m) { return nla_put_string(m, CTRL_ATTR_FAMILY_NAME, "nosuchfamily") == 0; }, [](nlmsghdr*) {});
    // The kernel's refusal comes back as a positive errno in `status.error` rather than through
    // the callback.
    EXPECT_EQ(status.error, ENOENT);
    EXPECT_FALSE(status.text.empty());

    // The channel stays usable after a refusal.
    families = 0;
    EXPECT_TRUE(ch.request(CTRL_CMD_GETFAMILY, true, nullptr, [&](nlmsghdr*) { ++families; }).ok());
    EXPECT_GE(families, 1);

    // Resolving an unknown family makes the open itself fail.
    EXPECT_FALSE(KernelNetlinkChannel::open(std::chrono::milliseconds(2000), "nosuchfamily").channel);
}

// A listener joins a group every kernel has (the controller's "notify") and
// never waits when nothing was sent; groups that do not exist are refused.
TEST(NetlinkListener, JoinsTheControllersGroupAndNeverWaits) {
    auto opened = KernelNetlinkListener::open("nlctrl", "notify");
    if (!opened.listener) GTEST_SKIP() << "no netlink here: " << opened.status.text;
    // The listener exposes its socket descriptor so a caller can wait on it.
    EXPECT_GE(opened.listener->fd(), 0);
    int received = 0;
    // drain returns at once when nothing is queued, with an ok status and no callbacks.
    EXPECT_TRUE(opened.listener->drain([&](nlmsghdr*) { ++received; }).ok());
    EXPECT_EQ(received, 0);
    // An unknown group name fails the open and gives a non-empty status text.
    const auto missing = KernelNetlinkListener::open("nlctrl", "nosuchgroup");
    EXPECT_FALSE(missing.listener);
    EXPECT_FALSE(missing.status.text.empty());
}

}  // namespace
}  // namespace nimbrela
