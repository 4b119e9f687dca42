#include "views/IeDetailText.h"

#include "analysis/Security.h"
#include "views/TextLines.h"

namespace nimbrela {

namespace {

// "CCMP-128, GCMP-256"; "-" for none.
std::string joinedNames(const std::vector<uint32_t>& selectors, std::string (*nameOf)(uint32_t)) {
    std::string text;
    for (uint32_t s : selectors) text += (text.empty() ? "" : ", ") + nameOf(s);
    return text.empty() ? "-" : text;
}

// The state in words, with the JSON output's name beside it.
std::string pmfText(Pmf pmf) {
    const char* word = pmf == Pmf::Required ? "必須" : pmf == Pmf::Capable ? "対応" : "なし";
    return std::string(word) + " (" + pmfName(pmf) + ")";
}

}  // namespace

std::string ieDetailText(const std::string& ssid, const std::string& bssid, int32_t ch, Band band,
                         const std::string& phy, const std::string& ieCap, const RsnSuites& rsn) {
    std::string t;
    const auto line = [&t](std::string_view s) {
        t += s;
        t += kCrLf;
    };
    line("=== 対象AP ===");
    line("SSID   : " + (ssid.empty() ? std::string("(非通知)") : ssid));
    line("BSSID  : " + bssid);
    line("バンド : " + std::string(bandText(band)) + "   CH: " + std::to_string(ch));
    line("規格   : " + phy);
    line("");
    line("=== セキュリティ (RSN) ===");
    if (rsn.pairwise.empty() && rsn.akms.empty()) {
        line("(RSN要素なし)");
    } else {
        line("暗号   : " + joinedNames(rsn.pairwise, cipherSuiteName));
        line("認証   : " + joinedNames(rsn.akms, akmSuiteName));
        line("PMF    : " + pmfText(rsn.pmf));
    }
    line("");
    line("=== IE拡張解析 (能力情報) ===");
    if (!ieCap.empty()) {
        for (const std::string& item : splitAll(ieCap, " | ")) line("  ・" + item);
        line("");
        line("凡例:");
        line("  HT   = 802.11n 能力 (空間ストリーム/40MHz/SGI)");
        line("  VHT  = 802.11ac 能力 (帯域/SS/ビームフォーミング)");
        line("  HE   = 802.11ax(Wi-Fi6) 能力");
        line("  EHT  = 802.11be(Wi-Fi7) 能力 (320MHz/4096-QAM)");
        line("  BSS Color = 空間再利用の識別色 (1-63)");
        line("  拡張[] = BSS遷移(11v)/TWT等の拡張機能");
        line("  MLD  = Multi-Link(Wi-Fi7/11be) 対応");
        t += "  WMM  = QoS(WMM/WME)対応, WPS = Wi-Fi Protected Setup";
    } else {
        line("(解析可能な拡張IEが見つかりませんでした)");
        line("");
        line("対応IE: HT(45) 拡張(127) VHT(191) Vendor(221)");
        t += "        HE Cap(255:35) HE Op(255:36) EHT Op(255:106) EHT Cap(255:108) MLD(255:107)";
    }
    return t;
}

}  // namespace nimbrela
