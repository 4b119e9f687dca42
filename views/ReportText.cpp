/*
 * Builds the diagnostic report text from the report rows. One pass over the rows counts each band
 * and each diagnosis flag, and collects one line per flagged AP. The text is then put together
 * section by section in CR LF lines: scan summary, flag breakdown, 2.4 GHz channel plan, the
 * flagged list, and the legend. The short summary is built from the same counts.
 */
#include "views/ReportText.h"

#include "analysis/Diagnosis.h"
#include "common/SignalText.h"
#include "views/TextLines.h"
#include "base/UiText.h"

namespace nimbrela {

// Only a 2.4 GHz entry can be off plan, so channel 36 on 5 GHz gives false, while channel 0 or 3
// on 2.4 GHz gives true.
bool isOffPlan24(Band band, int32_t ch) { return band == Band::Ghz2_4 && ch != 1 && ch != 6 && ch != 11; }

DiagnosticReport buildDiagnosticReport(const std::vector<ReportAp>& aps, int32_t bad24, const std::string& stamp) {
    DiagnosticReport r;
    std::string problemList;
    for (const ReportAp& ap : aps) {
        // countedBand turns Unknown into 5 GHz, so bandIndex gives 0..2 here and the three band
        // counts always add up to aps.size().
        ++r.bandCount[static_cast<size_t>(bandIndex(countedBand(ap.band)))];
        if (ap.flags == 0) continue;
        ++r.problemCount;
        // Only bits 0..7 are counted, one slot each. Flags 5 (bits 0 and 2) add one to slot 0 and
        // one to slot 2, while problemCount grows by just one.
        for (size_t bit = 0; bit < r.flagCount.size(); ++bit)
            if (ap.flags & (1u << bit)) ++r.flagCount[bit];
        // Each flagged row is built ahead of time because its section comes after the counts. An
        // empty SSID is shown as a placeholder.
        problemList += "  [" + diagnosisMarks(static_cast<int32_t>(ap.flags)) + "] " +
                       (ap.ssid.empty() ? std::string("(no SSID)") : ap.ssid) + "  " + ap.bssid + "  ch" +
                       std::to_string(ap.ch) + "  " + dbmText(ap.rssi);
        if (!ap.ieCap.empty()) problemList += uiText("views", "  能力: ") + ap.ieCap;
        problemList += kCrLf;
    }

    // The lambda appends straight to r.text, so every section written through it ends in CR LF.
    std::string& t = r.text;
    const auto line = [&t](std::string_view s) {
        t += s;
        t += kCrLf;
    };
    const std::string rule(47, '=');
    const std::string cnt = std::to_string(aps.size());
    line(rule);
    line(uiText("views", " 無線環境 診断レポート"));
    line(" " + stamp);
    line(rule);
    line("");
    line(uiText("views", "[スキャン概要]"));
    line(withArgs(uiText("views", "  検出AP総数: %1 個"), {cnt}));
    line("  2.4GHz: " + std::to_string(r.bandCount[0]) + " / 5GHz: " + std::to_string(r.bandCount[1]) +
         " / 6GHz: " + std::to_string(r.bandCount[2]));
    line(withArgs(uiText("views", "  問題を検出したAP: %1 個"), {std::to_string(r.problemCount)}));
    line("");
    line(uiText("views", "[検出された問題の内訳]"));
    // Only flags that occurred are listed, in bit order, each named by diagnosisText of its single
    // bit.
    if (r.problemCount > 0) {
        for (size_t bit = 0; bit < r.flagCount.size(); ++bit) {
            if (r.flagCount[bit] > 0)
                line(withArgs(uiText("views", "  ・%1 : %2個"),
                              {diagnosisText(1 << bit), std::to_string(r.flagCount[bit])}));
        }
    } else {
        line(uiText("views", "  問題は検出されませんでした。"));
    }
    line("");
    line(uiText("views", "[2.4GHz チャンネル配置]"));
    // bad24 comes from the caller and is not recounted from the rows here.
    if (bad24 > 0)
        line(withArgs(uiText("views", "  推奨(1/6/11)以外のchを使うAP: %1個。重複を避けるため1/6/11への変更を推奨。"),
                      {std::to_string(bad24)}));
    else line(uiText("views", "  1/6/11 の推奨配置に沿っています。"));
    line("");
    if (r.problemCount > 0) {
        line(uiText("views", "[問題ありAP 一覧]"));
        // Every row in problemList already ends in CR LF, so it is appended as it is rather than
        // through line.
        t += problemList;
        line("");
    }
    line(uiText("views", "[凡例] 弱=電波弱 混=ch混雑 率=使用率高 負=高負荷"));
    line(uiText("views", "       規=レガシー 鍵=脆弱暗号 帯=広帯域 競=SSID競合"));

    // The summary reuses cnt, so its AP total matches the one in the report.
    r.summary = withArgs(uiText("views", "検出AP %1個 / 問題 %2個"), {cnt, std::to_string(r.problemCount)});
    return r;
}

}  // namespace nimbrela
