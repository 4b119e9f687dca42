/*
 * Turns one AP entry into a set of eight problem flags by comparing it with the other entries of
 * the same scan, and maps each bit to a short mark and a translated long text. kFlags is the one
 * table that pairs each bit with its mark and text, and marks come out in its order. diagnoseAll
 * calls diagnoseAp once per index, so crowding and SSID competition are counted over the whole
 * list for every entry.
 */
#include "analysis/Diagnosis.h"

#include "analysis/ApEntryText.h"
#include "wlan/AsciiText.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

struct FlagInfo {
    int32_t bit;
    const char* mark;
    const char* text;
};

// The order of this table sets the order of marks in diagnosisMarks; each text is translated
// through uiText only when asked for.
constexpr FlagInfo kFlags[8] = {
    {diag::kWeakSignal, "弱", UI_TEXT_NOOP("analysis", "電波が弱い (RSSI <= -75dBm)")},
    {diag::kCrowdedChannel, "混", UI_TEXT_NOOP("analysis", "チャンネル混雑 (同一chに4個以上)")},
    {diag::kBusyChannel, "率", UI_TEXT_NOOP("analysis", "チャンネル使用率が高い (>= 60%)")},
    {diag::kManyStations, "負", UI_TEXT_NOOP("analysis", "接続端末数が多い (>= 30台)")},
    {diag::kLegacyPhy, "規", UI_TEXT_NOOP("analysis", "レガシー規格 (11a/b/g)")},
    {diag::kWeakSecurity, "鍵", UI_TEXT_NOOP("analysis", "脆弱なセキュリティ (WEP/オープン)")},
    {diag::kWide24, "帯", UI_TEXT_NOOP("analysis", "2.4GHzで広帯域 (80MHz以上)")},
    {diag::kSsidCompetition, "競", UI_TEXT_NOOP("analysis", "同一SSIDで電波競合 (ローミング境界)")},
};

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// 11a/b/g and the older PHYs. An 11be (EHT) radio is as modern as 11ax and is
// not counted as legacy.
bool isLegacyPhy(std::string_view phy) {
    // An empty PHY is unknown, not legacy. The test uses substrings: "11g" contains none of the
    // four parts and is legacy, while "11n" and "11ac" are not.
    if (phy.empty()) return false;
    return !contains(phy, "ac") && !contains(phy, "ax") && !contains(phy, "n") && !contains(phy, "be");
}

constexpr int32_t kStrongForCompetition = -65;

}  // namespace

// Checked in order: WEP anywhere is weak, even next to WPA. An empty or all-blank text is weak,
// then OPEN or NONE. Only a text naming RSN, WPA or SAE is strong, and any other text is weak. For
// example, "wpa2-psk" uppercases to contain WPA and returns false.
bool isWeakSecurity(std::string_view sec) {
    const std::string s = asciiUppered(sec);
    if (contains(s, "WEP")) return true;
    if (s.find_first_not_of(' ') == std::string::npos) return true;
    if (contains(s, "OPEN") || s == "NONE") return true;
    if (contains(s, "RSN") || contains(s, "WPA") || contains(s, "SAE")) return false;
    return true;
}

int32_t diagnoseAp(std::span<const ApEntry> entries, size_t count, size_t index) {
    // A count past the array is clamped, and an index at or past count gives 0; entries after
    // count are neither judged nor compared.
    if (count > entries.size()) count = entries.size();
    if (index >= count) return 0;
    const std::span<const ApEntry> all = entries.first(count);
    const ApEntry& ap = all[index];
    int32_t flags = 0;

    // Signal marks need a reading: an entry without one is neither weak nor strong.
    if (ap.rssiDbm && *ap.rssiDbm <= -75) flags |= diag::kWeakSignal;

    // The entry counts itself, so 4 means it and three others share a band and channel.
    int sameChannel = 0;
    for (const ApEntry& other : all) {
        if (other.band == ap.band && other.channel == ap.channel) ++sameChannel;
    }
    if (sameChannel >= 4) flags |= diag::kCrowdedChannel;

    if (ap.channelUtilisationPercent >= 60) flags |= diag::kBusyChannel;
    if (ap.stationCount >= 30) flags |= diag::kManyStations;
    if (isLegacyPhy(ap.phy)) flags |= diag::kLegacyPhy;
    if (isWeakSecurity(securityText(ap))) flags |= diag::kWeakSecurity;
    if (ap.band == Band::Ghz2_4 && ap.widthMhz >= 80) flags |= diag::kWide24;

    // Both radios must reach −65 dBm. The entry counts itself again, so one other strong radio
    // with the same name, compared ignoring case, sets the flag.
    const auto strong = [](const ApEntry& e) { return e.rssiDbm && *e.rssiDbm >= kStrongForCompetition; };
    // Hidden networks compete with each other: the list shows them under one name.
    if (strong(ap)) {
        int strongSameSsid = 0;
        for (const ApEntry& other : all) {
            if (strong(other) && equalsIgnoringCase(ssidText(other), ssidText(ap))) ++strongSameSsid;
        }
        if (strongSameSsid >= 2) flags |= diag::kSsidCompetition;
    }
    return flags;
}

int32_t diagnoseAp(std::span<const ApEntry> entries, size_t index) {
    return diagnoseAp(entries, entries.size(), index);
}

std::vector<int32_t> diagnoseAll(std::span<const ApEntry> entries) {
    std::vector<int32_t> flags(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) flags[i] = diagnoseAp(entries, i);
    return flags;
}

std::string diagnosisMarks(int32_t flags) {
    std::string marks;
    for (const FlagInfo& flag : kFlags) {
        if (flags & flag.bit) marks += flag.mark;
    }
    // Bits outside the eight are ignored, so such a value also gives "OK".
    return marks.empty() ? "OK" : marks;
}

// Only an exact single bit matches: a combination such as 3 gives "".
std::string diagnosisText(int32_t bit) {
    for (const FlagInfo& flag : kFlags) {
        if (flag.bit == bit) return uiText("analysis", flag.text);
    }
    return {};
}

std::string diagnosisMark(int32_t bit) {
    for (const FlagInfo& flag : kFlags) {
        if (flag.bit == bit) return flag.mark;
    }
    return {};
}

}  // namespace nimbrela
