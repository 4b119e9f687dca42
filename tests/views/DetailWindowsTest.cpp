// The detail windows on Qt's offscreen platform: texts, copy, resizing and
// what a close by the user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include "app/ProgramWindows.h"
#include "ui/Canvas.h"
#include "ui/FakeDialogs.h"
#include "ui/Twips.h"
#include "views/DetailWindows.h"
#include "views/GroupWindow.h"
#include "views/ReportWindow.h"
#include "views/AdapterWindow.h"
#include "views/IeDetailWindow.h"
#include "views/GroupText.h"
#include "views/TextBox.h"
#include "support/WallTimeAt.h"

namespace nimbrela {
namespace {

// A close through the window system, as the close box sends it.
void closeByUser(QWidget* w) {
    ASSERT_NE(w->windowHandle(), nullptr);
    w->windowHandle()->close();
    QApplication::processEvents();
}

void resizeClient(QWidget* w, int widthTwips, int heightTwips) {
    w->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

std::vector<GroupMember> members(size_t n) {
    std::vector<GroupMember> v;
    for (size_t i = 0; i < n; ++i)
        v.push_back({"SSID" + std::to_string(i), "02:00:00:00:00:" + std::to_string(10 + i), 36, -50,
                     "WPA2-PSK(AES)"});
    return v;
}

// ---- GroupWindow ----

TEST(GroupWindow, TitleCaptionAndAtMost64Members) {
    GroupWindow f;
    f.ShowGroup("AA:BB:CC:DD:EE:F0", members(3));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.lblTitle->text().toStdString(), "代表BSSID: AA:BB:CC:DD:EE:F0  (3件)");
    EXPECT_EQ(f.windowTitle().toStdString(), "まとめ内訳 - AA:BB:CC:DD:EE:F0");
    EXPECT_TRUE(f.lblTitle->font().bold());

    f.ShowGroup("02:00:00:00:00:01", members(70));
    EXPECT_EQ(f.lblTitle->text().toStdString(), "代表BSSID: 02:00:00:00:00:01  (64件)");
    ASSERT_EQ(f.members().size(), 64u);
    EXPECT_EQ(f.members().back().ssid, "SSID63");
}

TEST(GroupWindow, ListDrawsHeaderAndAlternatingRowsUpTo64) {
    Canvas c(500, 20 + 18 * 70);
    drawGroupList(c, clampGroupMembers(members(70)));
    EXPECT_EQ(c.pixel(499, 0), (Rgb{232, 232, 232}));
    EXPECT_EQ(c.pixel(250, 18), (Rgb{192, 192, 192}));
    // Row 0 white, row 1 light grey, ... row 63 (odd) grey, nothing below it.
    EXPECT_EQ(c.pixel(499, 20), kWhite);
    EXPECT_EQ(c.pixel(499, 38), (Rgb{247, 247, 247}));
    EXPECT_EQ(c.pixel(499, 20 + 18 * 63), (Rgb{247, 247, 247}));
    EXPECT_EQ(c.pixel(499, 20 + 18 * 63 + 17), (Rgb{247, 247, 247}));
    EXPECT_EQ(c.pixel(499, 20 + 18 * 65), kWhite);
    // The BSSID is drawn in blue.
    bool blue = false;
    for (int x = 190; x < 310 && !blue; ++x)
        for (int y = 22; y < 36 && !blue; ++y) blue = c.pixel(x, y) == Rgb{0, 0, 192};
    EXPECT_TRUE(blue);
}

TEST(GroupWindow, LongSecurityIsFittedEvenInANarrowList) {
    for (int w : {480, 300}) {
        Canvas c(w, 60);
        const std::string sec = "WPA2-Enterprise/WPA3-Enterprise 192-bit (GCMP256) Transition";
        EXPECT_NE(c.fit(sec, w - 436), sec);
        EXPECT_EQ(c.fit(sec, w - 436).substr(c.fit(sec, w - 436).size() - 2), "..");
        // Drawing a row never fails, whatever the width.
        drawGroupList(c, {{"s", "b", 1, -40, sec}});
    }
}

TEST(GroupWindow, ResizeFollowsTheWindowAndCloseByUserHides) {
    GroupWindow f;
    f.ShowGroup("AA", members(2));
    resizeClient(&f, 9000, 6000);
    EXPECT_EQ(f.picList->geometry(), QRect(4, 28, 600 - 8, 400 - 28 - 6));
    const QRect before = f.picList->geometry();
    f.resize(5, 20);  // too small: the list keeps its last size
    EXPECT_EQ(f.picList->geometry(), before);

    closeByUser(&f);
    EXPECT_FALSE(f.isVisible());
    f.ShowGroup("BB", members(1));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.lblTitle->text().toStdString(), "代表BSSID: BB  (1件)");
}

// ---- ReportWindow ----

// The time the reports here are stamped with.
const FakeClock kClock{wallTimeAt(2026, 1, 9, 23, 5, 1)};

TEST(ReportWindow, ShowsReportAndSummaryAndCopiesEditedText) {
    FakeClipboard clip;
    ReportWindow f(clip, kClock);
    EXPECT_EQ(f.windowTitle().toStdString(), "無線環境 診断レポート");
    f.ShowReport({{"", "02:00:00:00:00:01", 6, -80, Band::Ghz2_4, 1, ""},
                  {"b", "02:00:00:00:00:02", 36, -50, Band::Ghz5, 0, ""}},
                 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.lblSummary->text().toStdString(), "検出AP 2個 / 問題 1個");
    EXPECT_EQ(f.cmdCopy->text().toStdString(), "クリップボードにコピー");
    EXPECT_EQ(f.txtReport->font().family().toStdString(), "ＭＳ ゴシック");

    f.cmdCopy->click();
    EXPECT_EQ(clip.text.rfind("===============================================\r\n 無線環境 診断レポート\r\n 2026/01/09 23:05:01\r\n", 0),
              0u);
    EXPECT_NE(clip.text.find("  [弱] (no SSID)  02:00:00:00:00:01  ch6  -80dBm\r\n"), std::string::npos);
    EXPECT_EQ(clip.text.substr(clip.text.size() - 2), "\r\n");
    EXPECT_EQ(clip.text, boxText(f.txtReport));

    // The user's edits are copied too.
    f.txtReport->moveCursor(QTextCursor::End);
    f.txtReport->insertPlainText(QStringLiteral("メモ\nok"));
    f.cmdCopy_Click();
    EXPECT_EQ(clip.text.substr(clip.text.size() - 12), "\r\nメモ\r\nok");
}

TEST(ReportWindow, OpensWideEnoughForItsLongestLineWithinTheScreen) {
    FakeClipboard clip;
    ReportWindow f(clip, kClock);
    const std::string ieCap = "HE | VHT | HT | 11k | 11v | 11r | WMM | MBSSID 4 | TWT | OCE";
    f.ShowReport({{"Nimbrela-Office-Guest", "02:00:00:00:00:01", 6, -80, Band::Ghz2_4, 3, ieCap}}, 1);
    const QString line = QString::fromStdString("  [弱混] Nimbrela-Office-Guest  02:00:00:00:00:01  ch6  -80dBm  能力: " + ieCap);
    const QRect avail = f.screen()->availableGeometry();
    EXPECT_LE(f.width(), avail.width());
    EXPECT_LE(f.height(), avail.height());
    if (f.fontMetrics().horizontalAdvance(line) * 2 < avail.width())
        EXPECT_LE(f.txtReport->fontMetrics().horizontalAdvance(line), f.txtReport->viewport()->width())
            << "the line is seen whole without scrolling";
    // The designed proportions: no lower than wide.
    EXPECT_GE(f.height() * 8400, f.width() * 6000 - 8400);
}

TEST(ReportWindow, ResizeMovesOnlyTheTextAndCloseByUserHides) {
    FakeClipboard clip;
    ReportWindow f(clip, kClock);
    f.ShowReport({{"a", "b", 1, -50, Band::Ghz2_4, 0, ""}}, 1);
    const QRect copyPlace = f.cmdCopy->geometry();
    resizeClient(&f, 12000, 9000);
    EXPECT_EQ(f.txtReport->geometry(), QRect(4, 32, 800 - 8, 600 - 32 - 6));
    EXPECT_EQ(f.cmdCopy->geometry(), copyPlace);
    closeByUser(&f);
    EXPECT_FALSE(f.isVisible());
}

// ---- IeDetailWindow ----

TEST(IeDetailWindow, TextCaretCopyAndResizeThreshold) {
    FakeClipboard clip;
    IeDetailWindow f(clip);
    EXPECT_EQ(f.windowTitle().toStdString(), "IE拡張解析 詳細");
    f.ShowIeDetail("Office", "12:34:56:78:9A:BC", 36, Band::Ghz5, "11ax", "HT 2SS | HE");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtIe->textCursor().position(), 0);
    f.cmdCopy7->click();
    EXPECT_EQ(clip.text.rfind("=== 対象AP ===\r\nSSID   : Office\r\n", 0), 0u);
    EXPECT_EQ(clip.text.substr(clip.text.size() - 21), "Wi-Fi Protected Setup");

    f.ShowIeDetail("", "b", 1, Band::Ghz2_4, "11g", "");
    f.cmdCopy7_Click();
    EXPECT_EQ(clip.text.substr(clip.text.size() - 12), "MLD(255:107)");

    resizeClient(&f, 9000, 6000);
    EXPECT_EQ(f.txtIe->geometry(), QRect(8, 40, 600 - 16, 400 - 48));
    EXPECT_EQ(f.cmdCopy7->x(), 600 - f.cmdCopy7->width() - 8);
    const QRect text = f.txtIe->geometry();
    const QPoint button = f.cmdCopy7->pos();
    // 2985 twips wide or 1995 high: below the threshold, nothing moves.
    for (auto [w, h] : {std::pair{199, 300}, {300, 133}}) {
        f.resize(w, h);
        EXPECT_EQ(f.txtIe->geometry(), text);
        EXPECT_EQ(f.cmdCopy7->pos(), button);
    }
    f.resize(200, 134);  // 3000 x 2010 twips
    EXPECT_EQ(f.txtIe->geometry(), QRect(8, 40, 200 - 16, 134 - 48));
}

// ---- AdapterWindow ----

AdapterInfo demoAdapter() {
    AdapterInfo a;
    a.found = true;
    a.description = "wlan0 (iwlwifi)";
    a.guidText = "{1a2b3c4d-5e6f-7a8b-0123-456789abcdef}";
    a.stateText = "接続中(認証待ち)";
    a.channel = 0;
    a.radioText = "ソフト:ON ハード:ON";
    a.pairsText = "Open/None, WPA2-PSK/CCMP(AES)";
    return a;
}

TEST(AdapterWindow, BuildsOnShowRefreshesAndCopies) {
    FakeClipboard clip;
    bool present = true;
    int connectionReads = 0;
    AdapterWindow f(
        clip, [&] { return present ? demoAdapter() : AdapterInfo{}; },
        [&] {
            ++connectionReads;
            return ConnInfo{};
        });
    EXPECT_EQ(f.windowTitle().toStdString(), "アダプタ詳細情報");
    f.ShowAdapter();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(connectionReads, 1);
    f.cmdCopy6->click();
    EXPECT_EQ(clip.text.rfind("=== アダプタ基本情報 ===\r\nデバイス名  : wlan0 (iwlwifi)\r\n", 0), 0u);
    EXPECT_NE(clip.text.find("現在ch      : (未接続/不明)\r\n"), std::string::npos);
    EXPECT_EQ(clip.text.substr(clip.text.size() - 4), "\r\n\r\n");
    EXPECT_EQ(f.txtAdp->textCursor().position(), 0);

    // The adapter went away: refresh shows the not-found text, no connection query.
    present = false;
    f.cmdRefresh6->click();
    f.cmdCopy6_Click();
    EXPECT_EQ(clip.text,
              "無線アダプタが見つかりませんでした。\r\n"
              "(無線LANアダプタが無効、またはWLANサービスが停止している可能性があります)");
    EXPECT_EQ(connectionReads, 1);
}

TEST(AdapterWindow, ResizeKeepsButtonsRightAlignedAboveTheThreshold) {
    FakeClipboard clip;
    AdapterWindow f(clip, demoAdapter, nullptr);
    f.ShowAdapter();
    resizeClient(&f, 12000, 7500);
    EXPECT_EQ(f.txtAdp->geometry(), QRect(8, 40, 800 - 16, 500 - 48));
    EXPECT_EQ(f.cmdRefresh6->x(), 800 - f.cmdRefresh6->width() - 8);
    EXPECT_EQ(f.cmdCopy6->x(), f.cmdRefresh6->x() - f.cmdCopy6->width() - 8);
    const QRect text = f.txtAdp->geometry();
    f.resize(150, 300);
    EXPECT_EQ(f.txtAdp->geometry(), text);
    EXPECT_EQ(f.cmdRefresh6->x(), 800 - f.cmdRefresh6->width() - 8);
}

// ---- ownership and close behaviour ----

TEST(DetailWindowsTest, HiddenWindowsLiveOnDiscardedOnesAreRebuilt) {
    FakeClipboard clip;
    DetailWindows windows(clip, kClock, demoAdapter, nullptr);

    windows.groupWindow().ShowGroup("AA", members(2));
    GroupWindow* group = windows.existingGroupWindow();
    closeByUser(group);
    EXPECT_EQ(&windows.groupWindow(), static_cast<GroupWindowApi*>(group));

    windows.reportWindow().ShowReport({{"a", "b", 1, -50, Band::Ghz2_4, 0, ""}}, 0);
    ReportWindow* report = windows.existingReportWindow();
    closeByUser(report);
    EXPECT_FALSE(report->isVisible());
    EXPECT_EQ(&windows.reportWindow(), static_cast<ReportWindowApi*>(report));

    windows.ieDetailWindow().ShowIeDetail("a", "b", 1, Band::Ghz2_4, "11n", "HT");
    ASSERT_NE(windows.existingIeDetailWindow(), nullptr);
    windows.existingIeDetailWindow()->resize(700, 500);
    closeByUser(windows.existingIeDetailWindow());
    EXPECT_EQ(windows.existingIeDetailWindow(), nullptr);
    windows.ieDetailWindow().ShowIeDetail("c", "d", 2, Band::Ghz2_4, "11n", "");
    ASSERT_NE(windows.existingIeDetailWindow(), nullptr);
    EXPECT_EQ(windows.existingIeDetailWindow()->size(), QSize(480, 340));  // a new window at its design size
    EXPECT_TRUE(windows.existingIeDetailWindow()->isVisible());

    windows.adapterWindow().ShowAdapter();
    ASSERT_NE(windows.existingAdapterWindow(), nullptr);
    closeByUser(windows.existingAdapterWindow());
    EXPECT_EQ(windows.existingAdapterWindow(), nullptr);
    windows.adapterWindow().ShowAdapter();
    ASSERT_NE(windows.existingAdapterWindow(), nullptr);
    EXPECT_NE(boxText(windows.existingAdapterWindow()->txtAdp).find("wlan0 (iwlwifi)"), std::string::npos);

    windows.closeAll();
    EXPECT_EQ(windows.existingGroupWindow(), nullptr);
    EXPECT_EQ(windows.existingReportWindow(), nullptr);
}

TEST(DetailWindowsTest, TheProgramsHubReachesTheDetailWindows) {
    FakeClipboard clip;
    DetailWindows details(clip, kClock, demoAdapter, nullptr);
    ProgramWindows hub;
    hub.setDetailWindows(&details);
    hub.reportWindow().ShowReport({{"a", "b", 1, -50, Band::Ghz2_4, 0, ""}}, 0);
    ASSERT_NE(details.existingReportWindow(), nullptr);
    EXPECT_TRUE(details.existingReportWindow()->isVisible());
    hub.adapterWindow().ShowAdapter();
    ASSERT_NE(details.existingAdapterWindow(), nullptr);
    hub.closeAll();
    EXPECT_EQ(details.existingReportWindow(), nullptr);
    EXPECT_EQ(details.existingAdapterWindow(), nullptr);
}

}  // namespace
}  // namespace nimbrela
