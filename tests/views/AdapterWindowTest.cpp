// The adapter information window on Qt's offscreen platform: building,
// refreshing, copying and resizing.

#include <gtest/gtest.h>

#include "support/FakeDialogs.h"
#include "support/UserActions.h"
#include "views/AdapterWindow.h"
#include "views/DetailSamples.h"

namespace nimbrela {
namespace {

// The adapter reader returns demo data or an empty AdapterInfo depending on present, and the
// connection reader counts its calls so the test sees when a connection query is made.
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
    f.showAdapter();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(connectionReads, 1);
    f.controls().copyButton->click();
    // rfind at position 0 checks that the copied report begins with the header and device lines,
    // with CRLF line ends.
    EXPECT_EQ(clip.text.rfind("=== アダプタ基本情報 ===\r\nデバイス名  : wlan0 (iwlwifi)\r\n", 0), 0u);
    EXPECT_NE(clip.text.find("現在ch      : (未接続/不明)\r\n"), std::string::npos);
    EXPECT_EQ(clip.text.substr(clip.text.size() - 4), "\r\n\r\n");
    EXPECT_EQ(f.controls().adapterBox->textCursor().position(), 0);

    // The adapter went away: refresh shows the not-found text, no connection query.
    present = false;
    f.controls().refreshButton->click();
    f.onCopyClicked();
    EXPECT_EQ(clip.text,
              "無線アダプタが見つかりませんでした。\r\n"
              "(無線LANアダプタが無効、またはドライバが読み込まれていない可能性があります)");
    // Still 1: with no adapter found, refresh makes no connection query.
    EXPECT_EQ(connectionReads, 1);
}

TEST(AdapterWindow, ResizeKeepsButtonsRightAlignedAboveTheThreshold) {
    FakeClipboard clip;
    AdapterWindow f(clip, demoAdapter, nullptr);
    f.showAdapter();
    // At 15 twips per pixel, 12000 by 7500 twips is an 800 by 500 client area (12000 / 15 = 800),
    // which the expected geometries below use.
    resizeClient(&f, 12000, 7500);
    EXPECT_EQ(f.controls().adapterBox->geometry(), QRect(8, 40, 800 - 16, 500 - 48));
    EXPECT_EQ(f.controls().refreshButton->x(), 800 - f.controls().refreshButton->width() - 8);
    EXPECT_EQ(f.controls().copyButton->x(), f.controls().refreshButton->x() - f.controls().copyButton->width() - 8);
    const QRect text = f.controls().adapterBox->geometry();
    // A size below the threshold leaves the layout as it was, so the box and buttons keep their
    // earlier places.
    f.resize(150, 300);
    EXPECT_EQ(f.controls().adapterBox->geometry(), text);
    EXPECT_EQ(f.controls().refreshButton->x(), 800 - f.controls().refreshButton->width() - 8);
}

}  // namespace
}  // namespace nimbrela
