/*
 * Formats the clients list's cells. Rates are rounded to a tenth of a Mbit/s, ages come from
 * microsecond capture times, and a missing value prints "-".
 */
#include "common/ClientTexts.h"

#include "base/UiText.h"
#include "common/FixedDecimal.h"
#include "wlan/service/BssFromIes.h"

namespace nimbrela {

std::string rateMbpsText(uint32_t kbps) {
    // Rounds to the nearest tenth: 5500 kbps gives 55 tenths, "5.5". 144440 gives 1444, "144.4".
    // 1000 gives 10, and prints "1" with no ".0".
    const uint32_t tenths = (kbps + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text;
}

std::string rateListText(const std::vector<uint32_t>& kbps) {
    if (kbps.empty()) return "-";
    std::string text;
    // No leading separator before the first rate, then ", " between rates: 1000 and 5500 give "1,
    // 5.5".
    for (const uint32_t rate : kbps) text += (text.empty() ? "" : ", ") + rateMbpsText(rate);
    return text;
}

std::string percentText(std::optional<double> percent) { return percent ? fixedDecimal(*percent, 1) : "-"; }

std::string stationText(const MacAddress& mac) {
    return isRandomisedMac(mac) ? mac.text() + uiText("common", " (ランダム)") : mac.text();
}

std::string probedSsidsText(const ProbingStation& station) {
    std::string text;
    for (const std::string& ssid : station.ssids) text += (text.empty() ? "" : " / ") + ssid;
    if (station.asksForAny) text += (text.empty() ? "" : " / ") + std::string(uiText("common", "(任意)"));
    return text;
}

std::string channelNumberText(uint32_t freqMhz) {
    const auto channel = channelFromFrequency(freqMhz);
    return channel ? std::to_string(*channel) : "-";
}

std::string signalDbmText(std::optional<int8_t> dbm) { return dbm ? std::to_string(*dbm) : "-"; }

std::string ageText(int64_t seenUs, int64_t nowUs) {
    // A capture time after the report's gives 0 rather than a negative age. Seen at 1000000 µs and
    // reported at 2350000 µs gives 1.35 s, written to one decimal.
    return fixedDecimal(static_cast<double>(nowUs > seenUs ? nowUs - seenUs : 0) / 1e6, 1);
}

std::string bssMarksText(const BssActivity& bss) {
    return bss.deauthFlood ? std::string(uiText("common", "認証解除の嵐")) : std::string();
}

}  // namespace nimbrela
