// The diagnostic report window on Qt's offscreen platform: the report of an
// AP list, copying, resizing and the close box.

#include <gtest/gtest.h>

#include <QScreen>

#include "support/FakeDialogs.h"
#include "support/UserActions.h"
#include "views/DetailSamples.h"
#include "views/ReportWindow.h"
#include "views/TextBox.h"

namespace nimbrela {
namespace {

// The window takes its time from the injected clock, so the header stamp is fixed. The copy button
// puts the box's current text on the clipboard, not the report as first built.
TEST(ReportWindow, ShowsReportAndSummaryAndCopiesEditedText) {
    FakeClipboard clip;
    ReportWindow f(clip, kReportClock);
    EXPECT_EQ(f.windowTitle().toStdString(), "無線環境 診断レポート");
    // Of the entries at -80 and -50 dBm only the first is flagged weak, so the summary reads 2 APs
    // and 1 problem.
    f.showReport({heard("", 0x01, Band::Ghz2_4, 6, -80), heard("b", 0x02, Band::Ghz5, 36, -50)});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.controls().summaryLabel->text().toStdString(), "検出AP 2個 / 問題 1個");
    EXPECT_EQ(f.controls().copyButton->text().toStdString(), "クリップボードにコピー");
    EXPECT_EQ(f.controls().reportBox->font().family().toStdString(), "ＭＳ ゴシック");

    f.controls().copyButton->click();
    EXPECT_EQ(
        clip.text.rfind(
            "===============================================\r\n 無線環境 診断レポート\r\n 2026/01/09 23:05:01\r\n", 0),
        0u);
    // An empty SSID is a hidden network.
    EXPECT_NE(clip.text.find("  [弱] (ステルス)  02:00:00:00:00:01  ch6  -80dBm\r\n"), std::string::npos);
    EXPECT_EQ(clip.text.substr(clip.text.size() - 2), "\r\n");
    EXPECT_EQ(clip.text, boxText(f.controls().reportBox));

    // The user's edits are copied too.
    f.controls().reportBox->moveCursor(QTextCursor::End);
    // The inserted text uses a bare LF, yet the copied tail shows CRLF, so line ends in edited
    // text are converted on copy.
    f.controls().reportBox->insertPlainText(QStringLiteral("メモ\nok"));
    f.onCopyClicked();
    EXPECT_EQ(clip.text.substr(clip.text.size() - 12), "\r\nメモ\r\nok");
}

TEST(ReportWindow, ResizeMovesOnlyTheTextAndCloseByUserHides) {
    FakeClipboard clip;
    ReportWindow f(clip, kReportClock);
    f.showReport({heard("a", 0x0b, Band::Ghz2_4, 1, -50)});
    const QRect copyPlace = f.controls().copyButton->geometry();
    resizeClient(&f, 12000, 9000);
    // resizeClient takes twips, 15 per pixel here, so 12000 x 9000 gives an 800 x 600 client. Only
    // the report box follows it, with margins of 4 at the sides, 32 at the top and 6 at the
    // bottom.
    EXPECT_EQ(f.controls().reportBox->geometry(), QRect(4, 32, 800 - 8, 600 - 32 - 6));
    EXPECT_EQ(f.controls().copyButton->geometry(), copyPlace);
    closeByUser(&f);
    EXPECT_FALSE(f.isVisible());
}

TEST(ReportWindow, OpensWideEnoughForItsLongestLineWithinTheScreen) {
    FakeClipboard clip;
    ReportWindow f(clip, kReportClock);
    ApEntry ap = heard("Nimbrela-Office-Guest", 0x01, Band::Ghz2_4, 6, -80);
    ap.ieCap = "HE | VHT | HT | 11k | 11v | 11r | WMM | MBSSID 4 | TWT | OCE";
    f.showReport({ap});
    const QString line =
        QString::fromStdString("  [弱] Nimbrela-Office-Guest  " + ap.bssid.text() + "  ch6  -80dBm  能力: " + ap.ieCap);
    const QRect avail = f.screen()->availableGeometry();
    EXPECT_LE(f.width(), avail.width());
    EXPECT_LE(f.height(), avail.height());
    // The width check runs only when the line fits in half the screen, because the window is
    // capped to the available area, and on a narrower screen the line could need scrolling.
    if (f.fontMetrics().horizontalAdvance(line) * 2 < avail.width())
        EXPECT_LE(f.controls().reportBox->fontMetrics().horizontalAdvance(line),
                  f.controls().reportBox->viewport()->width())
            << "the line is seen whole without scrolling";
    // The designed proportions: no lower than wide.
    EXPECT_GE(f.height() * 8400, f.width() * 6000 - 8400);
}

}  // namespace
}  // namespace nimbrela
