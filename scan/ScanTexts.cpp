/*
 * Builds the scan window's computed texts and values. It formats status lines that end with the
 * clock text, maps an interval index to a timer period, formats the group tolerance choices, and
 * picks the adapter to preselect.
 */
#include "scan/ScanTexts.h"

#include "base/UiText.h"

namespace nimbrela {

std::string statusScanOk(int n, int c24, int c5, int c6, WallTime t, int hidden) {
    // The hidden part appears only when hidden is positive, so a scan with nothing filtered out
    // matches the header's first example.
    const std::string filtered =
        hidden > 0 ? " " + std::string(uiText("scan", "非表示:")) + std::to_string(hidden) : std::string();
    return "AP: " + std::to_string(n) + " (2.4G:" + std::to_string(c24) + " 5G:" + std::to_string(c5) +
           " 6G:" + std::to_string(c6) + ")" + filtered + "  " + clockText(t);
}

std::string statusScanFailed(WallTime t) { return uiText("scan", "取得できません (無線I/F未検出?) ") + clockText(t); }

std::string statusListCleared(WallTime t) { return uiText("scan", "一覧クリア  ") + clockText(t); }

std::string statusNotice(std::string_view notice, WallTime t) { return std::string(notice) + "  " + clockText(t); }

std::string statusAdapterSwitched(std::string_view adapterText) {
    return uiText("scan", "アダプタを切り替えました: ") + std::string(adapterText);
}

int intervalMs(int index) {
    static constexpr int kMs[6] = {250, 500, 1000, 2000, 5000, 10000};
    // Indexes outside 0..5, including -1 from an empty choice, fall back to 10000 ms. For example,
    // index 2 gives 1000 ms.
    return index >= 0 && index < 6 ? kMs[index] : 10000;
}

// For example, 3 gives "±3"; the caller passes choice index + 1.
std::string groupToleranceItem(int tolerance) { return "±" + std::to_string(tolerance); }

int preferredAdapterItem(const std::vector<std::string>& displayTexts, std::string_view description) {
    int pick = 0;
    if (description.empty()) return pick;
    for (size_t i = 0; i < displayTexts.size(); ++i)
        if (std::string_view(displayTexts[i]).substr(0, description.size()) == description) pick = static_cast<int>(i);
    return pick;
}

}  // namespace nimbrela
