/*
 * Pins the exact text of three formatters: the IE detail report built from an AP's identity,
 * capability string, RSN suites and an optional element-list check; the adapter report built from
 * an AdapterInfo plus a connection callback; and the group window's title, caption, dBm and
 * member-limit helpers. Expected texts are compared byte for byte, CRLF line ends included, so any
 * change to wording, spacing or section order in those formatters fails here. The shared head and
 * legend constants frame every IE report, and the tests splice their own sections between them.
 * The generic splitAll helper is checked last, for how it treats empty pieces.
 */
#include <gtest/gtest.h>

#include "common/SignalText.h"
#include "views/AdapterText.h"
#include "views/DetailSamples.h"
#include "views/GroupText.h"
#include "views/IeDetailText.h"
#include "views/TextLines.h"

namespace nimbrela {
namespace {

// ---- IE detail ----

const char* const kIeHead =
    "=== 対象AP ===\r\n"
    "SSID   : Office\r\n"
    "BSSID  : 12:34:56:78:9A:BC\r\n"
    "バンド : 5G   CH: 36\r\n"
    "規格   : 11ax\r\n"
    "\r\n"
    "=== セキュリティ (RSN) ===\r\n"
    "(RSN要素なし)\r\n"
    "\r\n"
    "=== IE拡張解析 (能力情報) ===\r\n";
// The legend closes every IE report and has no trailing line break, so expected texts end directly
// with this constant.
const char* const kIeLegend =
    "\r\n"
    "凡例:\r\n"
    "  HT   = 802.11n 能力 (空間ストリーム/40MHz/SGI)\r\n"
    "  VHT  = 802.11ac 能力 (帯域/SS/ビームフォーミング)\r\n"
    "  HE   = 802.11ax(Wi-Fi6) 能力\r\n"
    "  EHT  = 802.11be(Wi-Fi7) 能力 (320MHz/4096-QAM)\r\n"
    "  BSS Color = 空間再利用の識別色 (1-63)\r\n"
    "  拡張[] = BSS遷移(11v)/TWT等の拡張機能\r\n"
    "  MLD  = Multi-Link(Wi-Fi7/11be) 対応\r\n"
    "  WMM  = QoS(WMM/WME)対応, WPS = Wi-Fi Protected Setup";

// Each case pairs a raw capability string with the bullet lines it must become; the head and the
// legend around them stay fixed.
TEST(IeDetailText, ItemLinesFromTheSeparatorSplit) {
    struct Case {
        const char* ieCap;
        const char* items;
    };
    // Empty pieces survive the split: "A |  | B" splits at both " | " into A, an empty item and B.
    // A lone " | " yields two empty bullets, so the splitter never drops empty items.
    const Case cases[] = {
        {"HE 2SS", "  ・HE 2SS\r\n"},
        {"HT 2SS 40MHz | VHT 80MHz | HE", "  ・HT 2SS 40MHz\r\n  ・VHT 80MHz\r\n  ・HE\r\n"},
        {"A |  | B", "  ・A\r\n  ・\r\n  ・B\r\n"},
        // Only blank-bar-blank separates: a bare bar stays inside the item.
        {"A|B | C", "  ・A|B\r\n  ・C\r\n"},
        {" | ", "  ・\r\n  ・\r\n"},
    };
    // The empty RSN suites argument is what prints the no-RSN-element line inside kIeHead. Each
    // case's capability string is streamed as the failure message.
    for (const Case& c : cases) {
        EXPECT_EQ(ieDetailText("Office", "12:34:56:78:9A:BC", 36, Band::Ghz5, "11ax", c.ieCap, {}),
                  std::string(kIeHead) + c.items + kIeLegend)
            << c.ieCap;
    }
}

// With an empty capability string, the bullet list is replaced by a not-found line, and the
// element IDs the parser reads are listed before the end. An empty SSID prints as the
// hidden-network marker.
TEST(IeDetailText, NoCapabilitiesAndHiddenSsid) {
    EXPECT_EQ(ieDetailText("", "02:00:00:00:00:01", 0, Band::Unknown, "?", "", {}),
              "=== 対象AP ===\r\n"
              "SSID   : (非通知)\r\n"
              "BSSID  : 02:00:00:00:00:01\r\n"
              "バンド : ?   CH: 0\r\n"
              "規格   : ?\r\n"
              "\r\n"
              "=== セキュリティ (RSN) ===\r\n"
              "(RSN要素なし)\r\n"
              "\r\n"
              "=== IE拡張解析 (能力情報) ===\r\n"
              "(解析可能な拡張IEが見つかりませんでした)\r\n"
              "\r\n"
              "対応IE: HT(45) 拡張(127) VHT(191) Vendor(221)\r\n"
              "        HE Cap(255:35) HE Op(255:36) EHT Op(255:106) EHT Cap(255:108) MLD(255:107)");
    // A non-empty SSID is printed verbatim even when it looks like a marker, and a negative
    // channel is printed as given.
    EXPECT_NE(ieDetailText("(ステルス)", "b", -1, Band::Ghz6, "11be", "", {})
                  .find("SSID   : (ステルス)\r\nBSSID  : b\r\nバンド : 6G   CH: -1\r\n"),
              std::string::npos);
}

// A WPA2/WPA3 transition AP is one BSS with both AKMs and PMF capable.
TEST(IeDetailText, SecuritySectionNamesEverySuite) {
    // Suite selectors combine the IEEE OUI with a type number. The expected text names pairwise
    // type 4 CCMP-128 and AKM types 2, 8 and 4 PSK, SAE and FT-PSK, listed in the order given.
    RsnSuites transition;
    transition.pairwise = {suiteSelector(kIeee80211Oui, 4)};
    transition.akms = {suiteSelector(kIeee80211Oui, 2), suiteSelector(kIeee80211Oui, 8),
                       suiteSelector(kIeee80211Oui, 4)};
    transition.pmf = Pmf::Capable;
    EXPECT_NE(ieDetailText("Office", "b", 36, Band::Ghz5, "11ax", "", transition)
                  .find("=== セキュリティ (RSN) ===\r\n暗号   : CCMP-128\r\n認証   : PSK, SAE, FT-PSK\r\n"
                        "PMF    : 対応 (capable)\r\n\r\n=== IE拡張解析"),
              std::string::npos);
    // With no pairwise suite the cipher line shows a dash. AKM type 24 is named SAE-EXT-KEY, and
    // required PMF has its own wording.
    RsnSuites noPairwise;
    noPairwise.akms = {suiteSelector(kIeee80211Oui, 24)};
    noPairwise.pmf = Pmf::Required;
    EXPECT_NE(ieDetailText("x", "b", 1, Band::Ghz6, "11be", "", noPairwise)
                  .find("暗号   : -\r\n認証   : SAE-EXT-KEY\r\nPMF    : 必須 (required)\r\n"),
              std::string::npos);
}

// What was wrong with the element list stands between the security and the
// capability sections, and only when something was.
TEST(IeDetailText, ElementCheckSection) {
    struct Case {
        const char* what;
        ElementListCheck check;
        const char* section;
    };
    // Inside the section the order is fixed: first the first malformed element with its length and
    // allowed range, then the number of further malformed elements (malformedCount minus one, so 3
    // gives 2), then the trailing-byte note. An extension element is written as 255:id, or as a
    // plain 255 when its ID is absent.
    const Case cases[] = {
        {"whole", {}, ""},
        {"truncated", {.trailingBytes = 3},
         "=== 要素の検査 ===\r\n  ・要素リストの末尾 3 バイトは完全な要素になっていません\r\n\r\n"},
        {"HT Capabilities too long", {.firstMalformed = MalformedElement{45, {}, 30}, .malformedCount = 1},
         "=== 要素の検査 ===\r\n  ・長さが規定外の要素: 45 (長さ 30, 規定 26)\r\n\r\n"},
        {"HE Operation too short, another, and a cut end",
         {.trailingBytes = 1, .firstMalformed = MalformedElement{255, 36, 5}, .malformedCount = 3},
         "=== 要素の検査 ===\r\n  ・長さが規定外の要素: 255:36 (長さ 5, 規定 7〜16)\r\n"
         "  ・ほかに長さが規定外の要素: 2 個\r\n"
         "  ・要素リストの末尾 1 バイトは完全な要素になっていません\r\n\r\n"},
        {"extension without its ID", {.firstMalformed = MalformedElement{255, {}, 0}, .malformedCount = 1},
         "=== 要素の検査 ===\r\n  ・長さが規定外の要素: 255 (長さ 0, 規定 1〜255)\r\n\r\n"},
    };
    const std::string head(kIeHead);
    // The check section goes just before the capability heading. The expected text is therefore
    // the head cut at that heading, then the section, the rest of the head, the single HT bullet
    // and the legend.
    const size_t capabilities = head.find("=== IE拡張解析");
    for (const Case& c : cases) {
        const std::string expected =
            head.substr(0, capabilities) + c.section + head.substr(capabilities) + "  ・HT\r\n" + kIeLegend;
        // The check is an extra trailing argument; the earlier calls leave it out and get no check
        // section.
        EXPECT_EQ(ieDetailText("Office", "12:34:56:78:9A:BC", 36, Band::Ghz5, "11ax", "HT", {}, c.check), expected)
            << c.what;
    }
}

// ---- adapter ----

// The sample adapter on channel 36 with a third pair.
AdapterInfo adapter() {
    AdapterInfo a = demoAdapter();
    a.description = "Intel Wi-Fi 6 AX201";
    a.channel = 36;
    // The appended pair uses the same comma-space separator that adapterText splits on, so the
    // adapter shows three bullet lines.
    a.pairsText += ", WPA3-SAE/CCMP(AES)";
    return a;
}

TEST(AdapterText, ConnectedAdapterWithPairs) {
    // The fields in order are: connected, BSSID, quality percent, RSSI, receive rate and transmit
    // rate in Mbps. A transmit rate of 1200.96 is shown as 1201.0, so rates are rounded to one
    // decimal.
    ConnInfo c{true, "12:34:56:78:9A:BC", 75, -62, 866.7, 1200.96};
    // The connection comes through a callback rather than as a value, which lets adapterText avoid
    // the query entirely when there is no adapter.
    EXPECT_EQ(adapterText(adapter(), [&] { return c; }),
              "=== アダプタ基本情報 ===\r\n"
              "デバイス名  : Intel Wi-Fi 6 AX201\r\n"
              "GUID        : {1a2b3c4d-5e6f-7a8b-0123-456789abcdef}\r\n"
              "状態        : 接続中\r\n"
              "現在ch      : 36\r\n"
              "無線状態    : ソフト:ON ハード:ON\r\n"
              "\r\n"
              "=== 現在の接続 ===\r\n"
              "接続BSSID   : 12:34:56:78:9A:BC\r\n"
              "信号品質    : 75%\r\n"
              "RSSI(概算)  : -62 dBm\r\n"
              "受信速度    : 866.7 Mbps\r\n"
              "送信速度    : 1201.0 Mbps\r\n"
              "\r\n"
              "=== 対応認証/暗号ペア ===\r\n"
              "  ・Open/None\r\n"
              "  ・WPA2-PSK/CCMP(AES)\r\n"
              "  ・WPA3-SAE/CCMP(AES)\r\n"
              "\r\n");
}

TEST(AdapterText, NotConnectedNoChannelNoPairs) {
    AdapterInfo a = adapter();
    // Channel 0 and, further down, channel -5 both print as not-connected/unknown. An empty pair
    // text prints a could-not-get line instead of bullets.
    a.channel = 0;
    a.pairsText = "";
    // A default ConnInfo counts as not connected, so the connection section holds a single
    // not-connected line.
    const std::string text = adapterText(a, [] { return ConnInfo{}; });
    EXPECT_NE(text.find("現在ch      : (未接続/不明)\r\n"), std::string::npos);
    const std::string tail =
        "=== 現在の接続 ===\r\n"
        "(未接続)\r\n"
        "\r\n"
        "=== 対応認証/暗号ペア ===\r\n"
        "(取得できませんでした)\r\n";
    // Guards the substr below, which would throw std::out_of_range if the text were shorter than
    // the tail.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    a.channel = -5;
    // A null callback is accepted as well; only the channel line is checked here.
    EXPECT_NE(adapterText(a, nullptr).find("現在ch      : (未接続/不明)\r\n"), std::string::npos);
}

TEST(AdapterText, PairSplitting) {
    struct Case {
        const char* pairs;
        const char* lines;
    };
    // Only comma-space separates pairs, so "a,b, c" keeps a,b together, and a trailing separator
    // yields a final empty bullet. Each list is followed by one blank line.
    const Case cases[] = {
        {"OWE/GCMP256", "  ・OWE/GCMP256\r\n\r\n"},
        // A list cut short by the adapter keeps its trailing separator: one empty item.
        {"Open/None, WPA2/TKIP, ", "  ・Open/None\r\n  ・WPA2/TKIP\r\n  ・\r\n\r\n"},
        {"a,b, c", "  ・a,b\r\n  ・c\r\n\r\n"},
    };
    for (const Case& c : cases) {
        AdapterInfo a = adapter();
        a.pairsText = c.pairs;
        const std::string text = adapterText(a, nullptr);
        const std::string tail = std::string("=== 対応認証/暗号ペア ===\r\n") + c.lines;
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << c.pairs;
    }
}

// With found false, the whole text is a two-line not-found message and the callback must not run,
// which the asked flag records.
TEST(AdapterText, MissingAdapterSkipsTheConnectionQuery) {
    bool asked = false;
    EXPECT_EQ(adapterText(AdapterInfo{},
                          [&] {
                              asked = true;
                              return ConnInfo{};
                          }),
              "無線アダプタが見つかりませんでした。\r\n"
              "(無線LANアダプタが無効、またはドライバが読み込まれていない可能性があります)");
    EXPECT_FALSE(asked);
}

// ---- group ----

TEST(GroupText, TitleCaptionAndMemberLimit) {
    // The title is the BSSID, two spaces and the count in parentheses. The caption puts the
    // breakdown label before the BSSID.
    EXPECT_EQ(groupTitle("AA:BB:CC:DD:EE:F0", 3), "代表BSSID: AA:BB:CC:DD:EE:F0  (3件)");
    EXPECT_EQ(groupCaption("AA:BB:CC:DD:EE:F0"), "まとめ内訳 - AA:BB:CC:DD:EE:F0");
    EXPECT_EQ(dbmText(-58), "-58dBm");
    EXPECT_EQ(dbmText(std::nullopt), "-");  // heard without a reading

    // These sizes straddle the limit: 1, 63 and 64 are kept whole, while 65 and 70 are cut to 64.
    // The last kept member is index 63, so clamping keeps the first members in their order.
    for (size_t n : {1u, 63u, 64u, 65u, 70u}) {
        std::vector<GroupMember> members(n);
        for (size_t i = 0; i < n; ++i) members[i].bssid = std::to_string(i);
        const auto kept = clampGroupMembers(members);
        ASSERT_EQ(kept.size(), std::min<size_t>(n, 64));
        EXPECT_EQ(kept.back().bssid, std::to_string(kept.size() - 1));
    }
}

TEST(TextLines, SplitKeepsEmptyPieces) {
    EXPECT_EQ(splitAll("a, b", ", "), (std::vector<std::string>{"a", "b"}));
    // An empty input yields one empty piece rather than an empty vector, and a lone separator
    // yields two.
    EXPECT_EQ(splitAll("", ", "), (std::vector<std::string>{""}));
    EXPECT_EQ(splitAll(", ", ", "), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(splitAll("a, , b", ", "), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace nimbrela
