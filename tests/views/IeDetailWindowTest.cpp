// The IE detail window on Qt's offscreen platform: text, caret, copy and
// the resize threshold.

#include <gtest/gtest.h>

#include "support/FakeDialogs.h"
#include "support/UserActions.h"
#include "views/IeDetailWindow.h"

namespace nimbrela {
namespace {

TEST(IeDetailWindow, TextCaretCopyAndResizeThreshold) {
    FakeClipboard clip;
    IeDetailWindow f(clip);
    EXPECT_EQ(f.windowTitle().toStdString(), "IE拡張解析 詳細");
    f.showIeDetail("Office", "12:34:56:78:9A:BC", 36, Band::Ghz5, "11ax", "HT 2SS | HE", {}, {});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.controls().detailBox->textCursor().position(), 0);
    f.controls().copyButton->click();
    EXPECT_EQ(clip.text.rfind("=== 対象AP ===\r\nSSID   : Office\r\n", 0), 0u);
    EXPECT_EQ(clip.text.substr(clip.text.size() - 21), "Wi-Fi Protected Setup");

    f.showIeDetail("", "b", 1, Band::Ghz2_4, "11g", "", {}, {});
    f.onCopyClicked();
    EXPECT_EQ(clip.text.substr(clip.text.size() - 12), "MLD(255:107)");
    EXPECT_EQ(clip.text.find("=== 要素の検査 ==="), std::string::npos);

    // A list with a cut end says so.
    f.showIeDetail("", "b", 1, Band::Ghz2_4, "11g", "", {}, ElementListCheck{.trailingBytes = 2});
    f.onCopyClicked();
    EXPECT_NE(clip.text.find("  ・要素リストの末尾 2 バイトは完全な要素になっていません\r\n"), std::string::npos);

    resizeClient(&f, 9000, 6000);
    EXPECT_EQ(f.controls().detailBox->geometry(), QRect(8, 40, 600 - 16, 400 - 48));
    EXPECT_EQ(f.controls().copyButton->x(), 600 - f.controls().copyButton->width() - 8);
    const QRect text = f.controls().detailBox->geometry();
    const QPoint button = f.controls().copyButton->pos();
    // 2985 twips wide or 1995 high: below the threshold, nothing moves.
    for (auto [w, h] : {std::pair{199, 300}, {300, 133}}) {
        f.resize(w, h);
        EXPECT_EQ(f.controls().detailBox->geometry(), text);
        EXPECT_EQ(f.controls().copyButton->pos(), button);
    }
    f.resize(200, 134);  // 3000 x 2010 twips
    EXPECT_EQ(f.controls().detailBox->geometry(), QRect(8, 40, 200 - 16, 134 - 48));
}

}  // namespace
}  // namespace nimbrela
