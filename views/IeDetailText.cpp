/*
 * Builds the text of the IE detail window from one AP's fields, its RSN suites and the check of
 * its element list. The sections are: the AP itself, RSN security, the element faults (only when
 * there are any), then the capability items with a legend, or the list of elements that are read
 * when no item was found. Each line goes through a local lambda that adds CR LF. The last line is
 * appended directly, so the text ends without a line break.
 */
#include "views/IeDetailText.h"

#include "analysis/Security.h"
#include "views/TextLines.h"
#include "base/UiText.h"
#include "wlan/ElementLengths.h"

namespace nimbrela {

namespace {

// "CCMP-128, GCMP-256"; "-" for none.
std::string joinedNames(const std::vector<uint32_t>& selectors, std::string (*nameOf)(uint32_t)) {
    std::string text;
    // The separator goes in only once text exists: selectors naming A and B give "A, B".
    for (uint32_t s : selectors) text += (text.empty() ? "" : ", ") + nameOf(s);
    return text.empty() ? "-" : text;
}

// The state in words, with the JSON output's name beside it.
std::string pmfText(Pmf pmf) {
    // Any state other than Required or Capable reads as none.
    const char* word = pmf == Pmf::Required  ? uiText("views", "必須")
                       : pmf == Pmf::Capable ? uiText("views", "対応")
                                             : uiText("views", "なし");
    return std::string(word) + " (" + pmfName(pmf) + ")";
}

// "45" or, for an extension element, "255:35", as the legend names them.
std::string elementName(const MalformedElement& e) {
    std::string name = std::to_string(e.id);
    if (e.extensionId) name += ":" + std::to_string(*e.extensionId);
    return name;
}

// The lengths the standard allows the element: "26" or "6〜255".
std::string allowedLengths(const MalformedElement& e) {
    // An extension element whose length fits its base element's range is judged by the extension's
    // range. Otherwise the base element's range is shown, since that is the one the length broke.
    // Equal ends print as one number, for example "26".
    const LengthRange range = e.extensionId && elementLengthRange(e.id).holds(e.length)
                                  ? extensionLengthRange(*e.extensionId)
                                  : elementLengthRange(e.id);
    if (range.min == range.max) return std::to_string(range.min);
    return withArgs(uiText("views", "%1〜%2"), {std::to_string(range.min), std::to_string(range.max)});
}

// The lines that say what was wrong with the element list; none for a whole one.
std::vector<std::string> elementCheckLines(const ElementListCheck& check) {
    std::vector<std::string> lines;
    if (check.firstMalformed) {
        const MalformedElement& bad = *check.firstMalformed;
        lines.push_back(withArgs(uiText("views", "  ・長さが規定外の要素: %1 (長さ %2, 規定 %3)"),
                                 {elementName(bad), std::to_string(bad.length), allowedLengths(bad)}));
        // Only the first malformed element is described in full; the count excludes it, so a
        // malformedCount of 3 reports 2 more.
        if (check.malformedCount > 1)
            lines.push_back(withArgs(uiText("views", "  ・ほかに長さが規定外の要素: %1 個"),
                                     {std::to_string(check.malformedCount - 1)}));
    }
    if (check.trailingBytes > 0)
        lines.push_back(withArgs(uiText("views", "  ・要素リストの末尾 %1 バイトは完全な要素になっていません"),
                                 {std::to_string(check.trailingBytes)}));
    return lines;
}

}  // namespace

std::string ieDetailText(const std::string& ssid, const std::string& bssid, int32_t ch, Band band,
                         const std::string& phy, const std::string& ieCap, const RsnSuites& rsn,
                         const ElementListCheck& check) {
    std::string t;
    const auto line = [&t](std::string_view s) {
        t += s;
        t += kCrLf;
    };
    line(uiText("views", "=== 対象AP ==="));
    // An empty SSID is shown with the hidden-name marker.
    line("SSID   : " + (ssid.empty() ? std::string(uiText("views", "(非通知)")) : ssid));
    line("BSSID  : " + bssid);
    line(uiText("views", "バンド : ") + std::string(bandText(band)) + "   CH: " + std::to_string(ch));
    line(uiText("views", "規格   : ") + phy);
    line("");
    line(uiText("views", "=== セキュリティ (RSN) ==="));
    // The RSN element counts as absent only when both the pairwise and AKM lists are empty; PMF is
    // printed only when it is present.
    if (rsn.pairwise.empty() && rsn.akms.empty()) {
        line(uiText("views", "(RSN要素なし)"));
    } else {
        line(uiText("views", "暗号   : ") + joinedNames(rsn.pairwise, cipherSuiteName));
        line(uiText("views", "認証   : ") + joinedNames(rsn.akms, akmSuiteName));
        line("PMF    : " + pmfText(rsn.pmf));
    }
    line("");
    // The whole section, with its heading, appears only when the check produced a line.
    if (const std::vector<std::string> faults = elementCheckLines(check); !faults.empty()) {
        line(uiText("views", "=== 要素の検査 ==="));
        for (const std::string& fault : faults) line(fault);
        line("");
    }
    line(uiText("views", "=== IE拡張解析 (能力情報) ==="));
    if (!ieCap.empty()) {
        // ieCap holds items joined by " | "; each becomes its own bullet line.
        for (const std::string& item : splitAll(ieCap, " | ")) line(uiText("views", "  ・") + item);
        line("");
        line(uiText("views", "凡例:"));
        line(uiText("views", "  HT   = 802.11n 能力 (空間ストリーム/40MHz/SGI)"));
        line(uiText("views", "  VHT  = 802.11ac 能力 (帯域/SS/ビームフォーミング)"));
        line(uiText("views", "  HE   = 802.11ax(Wi-Fi6) 能力"));
        line(uiText("views", "  EHT  = 802.11be(Wi-Fi7) 能力 (320MHz/4096-QAM)"));
        line(uiText("views", "  BSS Color = 空間再利用の識別色 (1-63)"));
        line(uiText("views", "  拡張[] = BSS遷移(11v)/TWT等の拡張機能"));
        line(uiText("views", "  MLD  = Multi-Link(Wi-Fi7/11be) 対応"));
        // The last line is appended without CR LF, so the text has no trailing line end.
        t += uiText("views", "  WMM  = QoS(WMM/WME)対応, WPS = Wi-Fi Protected Setup");
    } else {
        line(uiText("views", "(解析可能な拡張IEが見つかりませんでした)"));
        line("");
        line(uiText("views", "対応IE: HT(45) 拡張(127) VHT(191) Vendor(221)"));
        t += "        HE Cap(255:35) HE Op(255:36) EHT Op(255:106) EHT Cap(255:108) MLD(255:107)";
    }
    return t;
}

}  // namespace nimbrela
