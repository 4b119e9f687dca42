#include "views/ReportText.h"

#include "analysis/Diagnosis.h"
#include "common/SignalText.h"
#include "views/TextLines.h"

namespace nimbrela {

bool isOffPlan24(Band band, int32_t ch) { return band == Band::Ghz2_4 && ch != 1 && ch != 6 && ch != 11; }

DiagnosticReport buildDiagnosticReport(const std::vector<ReportAp>& aps, int32_t bad24, const std::string& stamp) {
    DiagnosticReport r;
    std::string problemList;
    for (const ReportAp& ap : aps) {
        ++r.bandCount[static_cast<size_t>(bandIndex(countedBand(ap.band)))];
        if (ap.flags == 0) continue;
        ++r.problemCnt;
        for (size_t bit = 0; bit < r.flagCount.size(); ++bit)
            if (ap.flags & (1u << bit)) ++r.flagCount[bit];
        problemList += "  [" + diagnosisMarks(static_cast<int32_t>(ap.flags)) + "] " +
                       (ap.ssid.empty() ? std::string("(no SSID)") : ap.ssid) + "  " + ap.bssid + "  ch" +
                       std::to_string(ap.ch) + "  " + dbmText(ap.rssi);
        if (!ap.ieCap.empty()) problemList += "  能力: " + ap.ieCap;
        problemList += kCrLf;
    }

    std::string& t = r.text;
    const auto line = [&t](std::string_view s) {
        t += s;
        t += kCrLf;
    };
    const std::string rule(47, '=');
    const std::string cnt = std::to_string(aps.size());
    line(rule);
    line(" 無線環境 診断レポート");
    line(" " + stamp);
    line(rule);
    line("");
    line("[スキャン概要]");
    line("  検出AP総数: " + cnt + " 個");
    line("  2.4GHz: " + std::to_string(r.bandCount[0]) + " / 5GHz: " + std::to_string(r.bandCount[1]) +
         " / 6GHz: " + std::to_string(r.bandCount[2]));
    line("  問題を検出したAP: " + std::to_string(r.problemCnt) + " 個");
    line("");
    line("[検出された問題の内訳]");
    if (r.problemCnt > 0) {
        for (size_t bit = 0; bit < r.flagCount.size(); ++bit) {
            if (r.flagCount[bit] > 0)
                line("  ・" + diagnosisText(1 << bit) + " : " + std::to_string(r.flagCount[bit]) + "個");
        }
    } else {
        line("  問題は検出されませんでした。");
    }
    line("");
    line("[2.4GHz チャンネル配置]");
    if (bad24 > 0)
        line("  推奨(1/6/11)以外のchを使うAP: " + std::to_string(bad24) + "個。重複を避けるため1/6/11への変更を推奨。");
    else line("  1/6/11 の推奨配置に沿っています。");
    line("");
    if (r.problemCnt > 0) {
        line("[問題ありAP 一覧]");
        t += problemList;
        line("");
    }
    line("[凡例] 弱=電波弱 混=ch混雑 率=使用率高 負=高負荷");
    line("       規=レガシー 鍵=脆弱暗号 帯=広帯域 競=SSID競合");

    r.summary = "検出AP " + cnt + "個 / 問題 " + std::to_string(r.problemCnt) + "個";
    return r;
}

}  // namespace nimbrela
