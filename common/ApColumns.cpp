/*
 * Defines every AP column in one array, indexed by ApColumnId, so its entries must stay in the
 * enum's order. Each entry gives the header, the list width in pixels, the menu item, the
 * right-align flag, a function that turns an ApEntry and its RowFacts into cell text, and
 * optionally the widest sample texts. Most text functions read the entry's own fields. The group
 * size, estimated speed, diagnosis and link columns read only the RowFacts. The last two entries
 * have width 0 and an empty menu item.
 */
#include "common/ApColumns.h"

#include "analysis/ApEntryText.h"
#include "common/CsvLine.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

// Plain decimal with a leading minus for negatives, so an RSSI of -100 prints "-100", matching
// that column's widest sample.
std::string num(int32_t v) { return std::to_string(v); }
// Shows "-" for an empty country or mesh ID, so the cell reads as "no value" rather than blank.
std::string orDash(const std::string& text) { return text.empty() ? "-" : text; }
// The channel span, or the bare channel for a record without one.
std::string orChannel(const std::string& span, const ApEntry& e) { return span.empty() ? num(e.channel) : span; }

}  // namespace

// Does no clamping: 87 gives "87%", and any out-of-range value prints as it stands.
std::string qualityText(int32_t quality) { return num(quality) + "%"; }

// The signal-quality and last-seen columns both call this. An absent reading gives "-", the same
// mark the other columns use for no value.
std::string lastSeenText(const std::optional<std::chrono::milliseconds>& lastSeen) {
    if (!lastSeen) return "-";
    // duration_cast truncates toward zero, so 2999 ms prints as "2" plus the localized unit, and
    // anything under a second prints "0".
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(*lastSeen).count()) + uiText("common", "秒");
}

// Entries that omit the last member get an empty widest text, so their list column is fitted with
// "..". Reordering rows here changes which text a column id shows.
const std::array<ApColumn, kApColumnCount> kApColumns{{
    {"SSID", 120, "SSID", false,
     [](const ApEntry& e, const RowFacts&) { const std::string ssid(ssidText(e)); return e.connected ? "* " + ssid : ssid; }},
    {"Vendor", 78, "Vendor", false, [](const ApEntry& e, const RowFacts&) { return e.vendor; }},
    {"BSSID", 104, "BSSID", false, [](const ApEntry& e, const RowFacts&) { return e.bssid.text(); },
     "DD:DD:DD:DD:DD:DD|BB:BB:BB:BB:BB:BB|00:00:00:00:00:00"},
    {"CH", 96, "CH", false, [](const ApEntry& e, const RowFacts&) { return orChannel(channelSpanText(e), e); },
     "188~216 P188|100(P)+104|100+104(P)"},
    {UI_TEXT_NOOP("common", "帯域"), 52, UI_TEXT_NOOP("common", "帯域"), true,
     [](const ApEntry& e, const RowFacts&) { return e.widthMhz < 1 ? std::string("?") : num(e.widthMhz) + "MHz"; },
     "160MHz|320MHz"},
    {UI_TEXT_NOOP("common", "規格"), 44, UI_TEXT_NOOP("common", "規格"), false,
     [](const ApEntry& e, const RowFacts&) { return e.phy; }, "11ax|11be|11ac"},
    {"Security", 104, "Security", false, [](const ApEntry& e, const RowFacts&) { return securityText(e); }},
    {"RSSI", 44, "RSSI", true,
     [](const ApEntry& e, const RowFacts&) { return e.rssiDbm ? num(*e.rssiDbm) : std::string("-"); }, "-100"},
    {"Color", 40, "Color", true,
     [](const ApEntry& e, const RowFacts&) {
         // A colour of 1 or more prints as a number, 0 prints an empty cell, and a negative value
         // prints the localized text from uiText. So 63 gives "63" and -1 gives that text.
         return e.bssColor >= 1 ? num(e.bssColor)
                                : (e.bssColor == 0 ? std::string() : std::string(uiText("common", "無効")));
     },
     "無効|63"},
    {UI_TEXT_NOOP("common", "端末"), 38, UI_TEXT_NOOP("common", "端末数"), true,
     [](const ApEntry& e, const RowFacts&) { return e.stationCount < 0 ? std::string("-") : num(e.stationCount); },
     "255"},
    {UI_TEXT_NOOP("common", "使用率"), 44, UI_TEXT_NOOP("common", "使用率"), true,
     [](const ApEntry& e, const RowFacts&) {
         // A negative utilisation means no reading and shows "-". A real 0 still prints "0%".
         return e.channelUtilisationPercent < 0 ? std::string("-") : num(e.channelUtilisationPercent) + "%";
     },
     "100%"},
    {UI_TEXT_NOOP("common", "速度"), 44, UI_TEXT_NOOP("common", "速度"), true,
     [](const ApEntry& e, const RowFacts&) { return e.maxRateMbps < 1 ? std::string("-") : num(e.maxRateMbps); },
     "2882"},
    {"Beacon", 54, "Beacon", true, [](const ApEntry& e, const RowFacts&) { return num(e.beaconIntervalMs) + "ms"; },
     "1024ms"},
    {"Cap", 40, "Cap", false, [](const ApEntry& e, const RowFacts&) { return capLetters(e.capabilityInfo); }, "EPS"},
    {UI_TEXT_NOOP("common", "稼働時間"), 66, UI_TEXT_NOOP("common", "稼働時間"), true,
     [](const ApEntry& e, const RowFacts&) { return uptimeText(e); }, "400:00:00"},
    {UI_TEXT_NOOP("common", "国"), 28, UI_TEXT_NOOP("common", "国"), false,
     [](const ApEntry& e, const RowFacts&) { return orDash(e.country); }, "JP|WW"},
    {"EIRP", 40, "EIRP", true,
     [](const ApEntry& e, const RowFacts&) { return e.eirpDbm == 0 ? std::string("-") : num(e.eirpDbm) + "dBm"; },
     "36dBm"},
    {"11kvr", 44, "11kvr", false, [](const ApEntry& e, const RowFacts&) { return roamText(e); }, "kvr"},
    {"Mesh", 70, "Mesh", false, [](const ApEntry& e, const RowFacts&) { return orDash(e.meshId); }},
    {UI_TEXT_NOOP("common", "まとめ"), 44, UI_TEXT_NOOP("common", "まとめ数"), true,
     [](const ApEntry&, const RowFacts& f) { return f.grouping ? num(f.groupSize) : std::string("-"); }, "64"},
    {UI_TEXT_NOOP("common", "推定速度"), 62, UI_TEXT_NOOP("common", "推定速度"), true,
     [](const ApEntry&, const RowFacts& f) { return f.estSpeed < 1 ? std::string("-") : num(f.estSpeed) + "M"; },
     "5765M"},
    {UI_TEXT_NOOP("common", "診断"), 70, UI_TEXT_NOOP("common", "診断"), false,
     [](const ApEntry&, const RowFacts& f) { return f.diagMarks; }, "弱混率負"},
    {UI_TEXT_NOOP("common", "IE能力"), 220, UI_TEXT_NOOP("common", "IE能力"), false,
     [](const ApEntry& e, const RowFacts&) { return e.ieCap; }},
    {UI_TEXT_NOOP("common", "電波強度"), 96, UI_TEXT_NOOP("common", "電波強度"), false,
     [](const ApEntry& e, const RowFacts&) { return qualityText(e.qualityPercent); }, "100%"},
    {UI_TEXT_NOOP("common", "リンク"), 40, UI_TEXT_NOOP("common", "リンク数"), true,
     [](const ApEntry&, const RowFacts& f) { return f.linkCount < 1 ? std::string("-") : num(f.linkCount); }, "16"},
    {UI_TEXT_NOOP("common", "最終受信"), 62, UI_TEXT_NOOP("common", "最終受信"), true,
     [](const ApEntry& e, const RowFacts&) { return lastSeenText(e.lastSeen); }, "9999秒"},
    {"Band", 0, "", false, [](const ApEntry& e, const RowFacts&) { return std::string(bandText(e.band)); }},
    {UI_TEXT_NOOP("common", "品質"), 0, "", true,
     [](const ApEntry& e, const RowFacts&) { return qualityText(e.qualityPercent); }},
}};

}  // namespace nimbrela
