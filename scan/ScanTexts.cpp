#include "scan/ScanTexts.h"

namespace nimbrela {

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

LocalTime toLocalTime(const std::tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::string clockText(const std::tm& t) { return clockText(toLocalTime(t)); }

std::string fileStamp(const std::tm& t) { return fileStamp(toLocalTime(t), '-'); }

std::string statusScanOk(int n, int c24, int c5, int c6, const std::tm& t) {
    return "AP: " + std::to_string(n) + " (2.4G:" + std::to_string(c24) + " 5G:" + std::to_string(c5) +
           " 6G:" + std::to_string(c6) + ")  " + clockText(t);
}

std::string statusScanFailed(const std::tm& t) { return "取得できません (無線I/F未検出?) " + clockText(t); }

std::string statusListCleared(const std::tm& t) { return "一覧クリア  " + clockText(t); }

std::string statusNotice(std::string_view notice, const std::tm& t) { return std::string(notice) + "  " + clockText(t); }

std::string statusAdapterSwitched(std::string_view adapterText) {
    return "アダプタを切り替えました: " + std::string(adapterText);
}

int intervalMs(int index) {
    static constexpr int kMs[6] = {250, 500, 1000, 2000, 5000, 10000};
    return index >= 0 && index < 6 ? kMs[index] : 10000;
}

std::string groupTolItem(int tolerance) { return "±" + std::to_string(tolerance); }

int preferredAdapterItem(const std::vector<std::string>& displayTexts, std::string_view description) {
    int pick = 0;
    if (description.empty()) return pick;
    for (size_t i = 0; i < displayTexts.size(); ++i)
        if (std::string_view(displayTexts[i]).substr(0, description.size()) == description) pick = static_cast<int>(i);
    return pick;
}

}  // namespace nimbrela
