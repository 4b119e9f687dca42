// The group breakdown window on Qt's offscreen platform: title, caption,
// the member list as drawn, resizing and the close box.

#include <gtest/gtest.h>

#include "support/UserActions.h"
#include "ui/Canvas.h"
#include "views/DetailSamples.h"
#include "views/GroupText.h"
#include "views/GroupWindow.h"

namespace nimbrela {
namespace {

TEST(GroupWindow, TitleCaptionAndAtMost64Members) {
    GroupWindow f;
    f.showGroup("AA:BB:CC:DD:EE:F0", members(3));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.controls().titleLabel->text().toStdString(), "代表BSSID: AA:BB:CC:DD:EE:F0  (3件)");
    EXPECT_EQ(f.windowTitle().toStdString(), "まとめ内訳 - AA:BB:CC:DD:EE:F0");
    EXPECT_TRUE(f.controls().titleLabel->font().bold());

    f.showGroup("02:00:00:00:00:01", members(70));
    EXPECT_EQ(f.controls().titleLabel->text().toStdString(), "代表BSSID: 02:00:00:00:00:01  (64件)");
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
    for (int x = 156; x < 280 && !blue; ++x)
        for (int y = 22; y < 36 && !blue; ++y) blue = c.pixel(x, y) == Rgb{0, 0, 192};
    EXPECT_TRUE(blue);
}

// The links of a Wi-Fi 7 device differ in band, channel and width: each is written.
TEST(GroupWindow, MembersShowTheirBandChannelAndWidth) {
    Canvas c(592, 60);
    drawGroupList(c, {{"Nimbrela-7", "00:09:5B:70:80:9C", 69, -60, "WPA3-SAE", Band::Ghz6, 320}});
    const auto inked = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 22; y < 36; ++y)
                if (c.pixel(x, y) != kWhite) return true;
        return false;
    };
    for (const int columnX : {286, 322, 352}) EXPECT_TRUE(inked(columnX, columnX + 24)) << columnX;
    EXPECT_FALSE(inked(592 - 4, 592));  // the row's white ground beyond the texts
    EXPECT_EQ(groupWidthText(320), "320MHz");
    EXPECT_EQ(groupWidthText(0), "?");
}

TEST(GroupWindow, LongSecurityIsFittedEvenInANarrowList) {
    for (int w : {592, 540}) {
        Canvas c(w, 60);
        const std::string sec = "WPA2-Enterprise/WPA3-Enterprise 192-bit (GCMP256) Transition";
        EXPECT_NE(c.fit(sec, w - 468), sec);
        EXPECT_EQ(c.fit(sec, w - 468).substr(c.fit(sec, w - 468).size() - 2), "..");
        // Drawing a row never fails, whatever the width.
        drawGroupList(c, {{"s", "b", 1, -40, sec}});
    }
}

TEST(GroupWindow, ResizeFollowsTheWindowAndCloseByUserHides) {
    GroupWindow f;
    f.showGroup("AA", members(2));
    resizeClient(&f, 9000, 6000);
    EXPECT_EQ(f.controls().memberList->geometry(), QRect(4, 28, 600 - 8, 400 - 28 - 6));
    const QRect before = f.controls().memberList->geometry();
    f.resize(5, 20);  // too small: the list keeps its last size
    EXPECT_EQ(f.controls().memberList->geometry(), before);

    closeByUser(&f);
    EXPECT_FALSE(f.isVisible());
    f.showGroup("BB", members(1));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.controls().titleLabel->text().toStdString(), "代表BSSID: BB  (1件)");
}

}  // namespace
}  // namespace nimbrela
