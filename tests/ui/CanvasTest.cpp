// The drawing surface: rectangles, lines and text land on the pixels the
// windows compute, fitting shortens by whole characters, and the widget passes
// mouse presses on with button and pixel position.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "ui/Canvas.h"
#include "ui/FitText.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/Surface.h"

namespace nimbrela {
namespace {

constexpr Rgb kRed{220, 50, 50};
constexpr Rgb kGreen{50, 180, 50};
constexpr Rgb kGrey{176, 176, 176};

TEST(CanvasTest, RectanglesCoverFromFirstCornerUpToSecond) {
    Canvas c(40, 30);
    c.fillRect(10, 5, 20, 15, kRed);
    EXPECT_EQ(c.pixel(10, 5), kRed);
    EXPECT_EQ(c.pixel(19, 14), kRed);
    EXPECT_EQ(c.pixel(20, 14), kWhite);
    EXPECT_EQ(c.pixel(19, 15), kWhite);
    EXPECT_EQ(c.pixel(9, 5), kWhite);
    // Corners given in any order; empty rectangles draw nothing.
    c.fillRect(30, 25, 25, 20, kGreen);
    EXPECT_EQ(c.pixel(25, 20), kGreen);
    EXPECT_EQ(c.pixel(29, 24), kGreen);
    c.fillRect(0, 0, 0, 10, kGreen);
    EXPECT_EQ(c.pixel(0, 0), kWhite);

    // The outline sits on the border pixels of the same area; inside stays.
    c.drawRect(10, 5, 20, 15, kGrey);
    for (auto [x, y] : {std::pair{10, 5}, {19, 5}, {10, 14}, {19, 14}, {15, 5}, {10, 9}})
        EXPECT_EQ(c.pixel(x, y), kGrey) << x << "," << y;
    EXPECT_EQ(c.pixel(15, 9), kRed);
    EXPECT_EQ(c.pixel(20, 10), kWhite);
}

TEST(CanvasTest, LinesIncludeBothEndsAndWiden) {
    Canvas c(50, 50);
    c.drawLine(2, 10, 40, 10, kRed);
    EXPECT_EQ(c.pixel(2, 10), kRed);
    EXPECT_EQ(c.pixel(40, 10), kRed);
    EXPECT_EQ(c.pixel(41, 10), kWhite);
    EXPECT_EQ(c.pixel(20, 9), kWhite);
    EXPECT_EQ(c.pixel(20, 11), kWhite);
    c.drawLine(5, 20, 5, 30, kGreen);
    EXPECT_EQ(c.pixel(5, 20), kGreen);
    EXPECT_EQ(c.pixel(5, 30), kGreen);
    c.drawLine(10, 40, 30, 40, kGrey, 3);
    EXPECT_EQ(c.pixel(20, 39), kGrey);
    EXPECT_EQ(c.pixel(20, 40), kGrey);
    EXPECT_EQ(c.pixel(20, 41), kGrey);
    c.drawLine(45, 45, 45, 45, kRed);
    EXPECT_EQ(c.pixel(45, 45), kRed);
}

TEST(CanvasTest, ClearAndResizeStartFromWhite) {
    Canvas c(10, 10);
    c.fillRect(0, 0, 10, 10, kRed);
    c.clear();
    EXPECT_EQ(c.pixel(5, 5), kWhite);
    c.clear(kGreen);
    EXPECT_EQ(c.pixel(5, 5), kGreen);
    c.resize(30, 20);
    EXPECT_EQ(c.width(), 30);
    EXPECT_EQ(c.height(), 20);
    EXPECT_EQ(c.pixel(25, 15), kWhite);
    EXPECT_EQ(c.pixel(100, 100), kWhite);  // outside reads as background
    c.resize(0, -5);                       // never an invalid image
    EXPECT_GE(c.width(), 1);
    EXPECT_GE(c.height(), 1);
}

// Bounding box of the pixels that are not white.
QRect inkBox(Canvas& c) {
    const QImage& img = c.image();
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(CanvasTest, TextSitsBelowAndRightOfItsPointInItsColour) {
    Canvas c(200, 60);
    c.setFontSize(9);
    c.drawText(20, 10, "電波強度 ABC", Rgb{0, 0, 192});
    const QRect box = inkBox(c);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 20);
    EXPECT_LE(box.left(), 22);
    EXPECT_GE(box.top(), 10);
    EXPECT_LE(box.bottom(), 10 + c.textHeight());
    EXPECT_LE(box.right(), 20 + c.textWidth("電波強度 ABC"));
    // The darkest pixel is the text colour itself (not a blend).
    bool found = false;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (c.pixel(x, y) == Rgb{0, 0, 192}) found = true;
    EXPECT_TRUE(found);
}

TEST(CanvasTest, RepeatedTextsKeepTheirColourAndFont) {
    // Texts are laid out once per font; each drawing still takes its own
    // colour, and another size or weight is laid out anew.
    Canvas c(300, 100);
    c.setFontSize(9);
    c.drawText(0, 0, "電波", Rgb{200, 0, 0});
    c.drawText(0, 40, "電波", Rgb{0, 0, 200});
    const int w9 = c.textWidth("電波電波電波");
    c.setFontSize(14);
    c.drawText(100, 40, "電波", Rgb{0, 150, 0});
    EXPECT_GT(c.textWidth("電波電波電波"), w9);
    c.setFontSize(9);
    EXPECT_EQ(c.textWidth("電波電波電波"), w9);
    auto darkest = [&](int x0, int y0, int x1, int y1) {
        Rgb d = kWhite;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb p = c.pixel(x, y);
                if (p.r + p.g + p.b < d.r + d.g + d.b) d = p;
            }
        return d;
    };
    EXPECT_EQ(darkest(0, 0, 40, 20), (Rgb{200, 0, 0}));
    EXPECT_EQ(darkest(0, 40, 40, 60), (Rgb{0, 0, 200}));
    EXPECT_EQ(darkest(100, 40, 160, 70), (Rgb{0, 150, 0}));
    // The larger text is taller than the 9-point one.
    int lastInkRow = 0;
    for (int y = 40; y < 100; ++y)
        if (c.pixel(110, y) != kWhite || c.pixel(120, y) != kWhite) lastInkRow = y;
    EXPECT_GT(lastInkRow, 40 + 13);
}

TEST(CanvasTest, FontSizeAndWeightChangeMeasurement) {
    Canvas c(10, 10);
    c.setFontSize(9);
    const int w9 = c.textWidth("SSID Vendor 電波");
    const int h9 = c.textHeight();
    c.setFontSize(16);
    EXPECT_GT(c.textWidth("SSID Vendor 電波"), w9);
    EXPECT_GT(c.textHeight(), h9);
    c.setFontSize(9);
    c.setBold(true);
    EXPECT_GE(c.textWidth("SSID Vendor 電波"), w9);
    EXPECT_EQ(c.textWidth(""), 0);
    // 9 pt at 96 dpi: a line of roughly 12 to 16 pixels.
    EXPECT_GE(h9, 11);
    EXPECT_LE(h9, 18);
}

TEST(FontsTest, ABssidFitsItsListColumnAtTheDesignSize) {
    Canvas c(10, 10);
    c.setFontSize(9);
    for (const char* bssid : {"24:DE:C6:11:22:31", "00:09:5B:70:80:90", "10:6F:3F:AB:CD:10"})
        EXPECT_LE(c.textWidth(bssid), 104) << bssid;
}

TEST(FontsTest, JapaneseNamesResolveToAnInstalledJapaneseFont) {
    for (const QFont& f : {windowFont(9), reportFont(9)}) {
        const QFontInfo info(f);
        const QString family = info.family();
        EXPECT_TRUE(family.contains("IPA") || family.contains("CJK") || family.contains("Gothic") ||
                    family.contains("ゴシック"))
            << family.toStdString();
    }
}

// A fixed-advance measure: one pixel per byte, so cases are easy to follow.
int bytesWide(std::string_view s) { return static_cast<int>(s.size()); }

TEST(FitTextTest, ShortensByWholeCharactersAndAppendsDots) {
    struct Case {
        const char* text;
        int limit;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdefghij", 10, "abcdefghij"},  // fits exactly
        {"abcdefghijk", 10, "abcdefgh.."},
        {"abcdefghijk", 3, "abcdef.."},  // limits below 8 count as 8
        {"", 0, ""},
        {"abcdefghijk", 8, "abcdef.."},
        {"あいうえお", 12, "あいう.."},  // 3 bytes each: never half a character
        {"あいうえお", 10, "あい.."},
        {"x", 8, "x"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(fitText(k.text, k.limit, bytesWide), k.expected) << k.text << " / " << k.limit;
    // One character is the least that is kept, even when it does not fit.
    EXPECT_EQ(fitText("あいうえお", 1, [](std::string_view) { return 100; }), "あ..");
}

TEST(FitTextTest, CanvasFitsInItsCurrentFont) {
    Canvas c(10, 10);
    const std::string longText = "とても長いSSIDの名前ですとても長いSSIDの名前です";
    const std::string fitted = c.fit(longText, 80);
    EXPECT_LE(c.textWidth(fitted), 80);
    ASSERT_GE(fitted.size(), 2u);
    EXPECT_EQ(fitted.substr(fitted.size() - 2), "..");
    EXPECT_EQ(c.fit("AP", 80), "AP");
}

TEST(CanvasTest, AHighDensityCanvasLaysOutLikeTheNormalOneWithMorePixels) {
    for (double ratio : {1.5, 2.0}) {
        Canvas normal(120, 40), dense(120, 40);
        dense.resize(120, 40, ratio);
        EXPECT_EQ(dense.width(), 120) << ratio;
        EXPECT_EQ(dense.height(), 40) << ratio;
        EXPECT_EQ(dense.image().width(), static_cast<int>(std::ceil(120 * ratio))) << ratio;
        EXPECT_EQ(dense.image().devicePixelRatio(), ratio);
        const std::string text = "電波強度 -61dBm";
        EXPECT_EQ(dense.textWidth(text), normal.textWidth(text)) << ratio;
        EXPECT_EQ(dense.textHeight(), normal.textHeight()) << ratio;
        EXPECT_EQ(dense.fit(text, 50), normal.fit(text, 50)) << ratio;
        // Rectangles land on the same layout pixels.
        dense.fillRect(10, 5, 20, 15, kRed);
        EXPECT_EQ(dense.pixel(10, 5), kRed) << ratio;
        EXPECT_EQ(dense.pixel(19, 14), kRed) << ratio;
        EXPECT_EQ(dense.pixel(20, 14), kWhite) << ratio;
        // A new size keeps the density.
        dense.resize(60, 30);
        EXPECT_EQ(dense.pixelRatio(), ratio);
    }
}

TEST(CanvasTest, ShortenedTextsKeepTheirWholeTextForTheTooltip) {
    Canvas c(300, 40);
    const std::string longText = "とても長いSSIDの名前ですとても長いSSIDの名前です";
    c.drawFitted(4, 2, longText, 80, kBlack, QRect(0, 0, 90, 20));
    c.drawFitted(100, 2, "AP", 80, kBlack);
    ASSERT_EQ(c.drawnTexts().size(), 2u);
    EXPECT_EQ(c.drawnTexts()[0].text, c.fit(longText, 80));
    EXPECT_EQ(c.drawnTexts()[0].cell, QRect(0, 0, 90, 20));
    EXPECT_EQ(c.drawnTexts()[1].cell, QRect(0, 0, 300, 40));
    EXPECT_EQ(c.wholeTextAt(10, 8), longText);
    EXPECT_EQ(c.wholeTextAt(104, 8), "");  // drawn whole
    EXPECT_EQ(c.wholeTextAt(250, 8), "");  // nothing there
    // A fill over a text takes it off the record; clearing takes all.
    c.fillRect(95, 0, 200, 40, kWhite);
    EXPECT_EQ(c.drawnTexts().size(), 1u);
    // So does a fill over the shown part of a text running past the edge.
    c.drawText(280, 2, "WPA2-PSK(AES)", kBlack);
    c.fillRect(270, 0, 300, 40, kWhite);
    EXPECT_EQ(c.drawnTexts().size(), 1u);
    c.clear();
    EXPECT_TRUE(c.drawnTexts().empty());
    // A text running past the edge (a list scrolled sideways) is filled over
    // by a fill of all the canvas shows of it.
    c.drawText(280, 2, "-59 dBm", kBlack);
    c.fillRect(0, 0, 300, 20, kWhite);
    EXPECT_TRUE(c.drawnTexts().empty());
}

TEST(CanvasTest, TextsWhollyOffTheCanvasAreNotDrawn) {
    Canvas c(100, 60);
    c.drawText(120, 2, "beyond the right edge", kBlack);
    c.drawText(10, -30, "above the top", kBlack);
    EXPECT_TRUE(c.drawnTexts().empty());
    c.drawText(80, 2, "partly shown", kBlack);
    ASSERT_EQ(c.drawnTexts().size(), 1u);
    EXPECT_EQ(c.drawnTexts()[0].box.x(), 80);  // the record keeps the whole box
}

// A picture rendered with a painter of its own lands pixel for pixel, at
// the canvas's density too, and takes the texts it covers off the record.
TEST(CanvasTest, APictureDrawnOnTheCanvasKeepsItsPixelsAndCoversTexts) {
    for (double ratio : {1.0, 1.5}) {
        Canvas c(60, 40);
        c.resize(60, 40, ratio);
        c.drawText(2, 2, "AP", kBlack);
        c.drawText(40, 20, "dBm", kBlack);
        QImage picture(static_cast<int>(std::ceil(30 * ratio)), static_cast<int>(std::ceil(20 * ratio)),
                       QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(QColor(kRed.r, kRed.g, kRed.b));
        picture.setPixelColor(picture.width() - 1, picture.height() - 1, QColor(kGreen.r, kGreen.g, kGreen.b));
        c.drawImage(0, 0, picture);
        EXPECT_EQ(c.pixel(0, 0), kRed) << ratio;
        EXPECT_EQ(c.pixel(28, 18), kRed) << ratio;
        EXPECT_EQ(c.pixel(30, 10), kWhite) << ratio;
        EXPECT_EQ(c.image().pixelColor(picture.width() - 1, picture.height() - 1),
                  QColor(kGreen.r, kGreen.g, kGreen.b))
            << ratio;
        ASSERT_EQ(c.drawnTexts().size(), 1u) << ratio;
        EXPECT_EQ(c.drawnTexts()[0].text, "dBm");
    }
}

TEST(SurfaceTest, AShortenedTextShowsItsWholeTextAsTooltip) {
    Surface s;
    s.resize(200, 40);
    s.show();
    const std::string whole = "とても長いSSIDの名前ですとても長いSSIDの名前です";
    s.canvas().drawFitted(4, 2, whole, 80, kBlack);
    QHelpEvent over(QEvent::ToolTip, QPoint(10, 8), s.mapToGlobal(QPoint(10, 8)));
    QCoreApplication::sendEvent(&s, &over);
    EXPECT_EQ(QToolTip::text().toStdString(), whole);
}

TEST(GeometryTest, TwipsRectanglesBecomePixels) {
    QWidget w;
    placeTwips(&w, {2220, 60, 1215, 345});
    EXPECT_EQ(w.geometry(), QRect(148, 4, 81, 23));
    EXPECT_EQ(toPixels({60, 1185, 3000, 1000}), QRect(4, 79, 200, 66));
}

TEST(SurfaceTest, PassesButtonAndPixelPositionAndKeepsItsImage) {
    Surface s;
    s.resize(120, 80);
    // A hidden widget gets its resize event only when shown; the canvas
    // follows the widget's size all the same.
    EXPECT_EQ(s.canvas().width(), 120);
    EXPECT_EQ(s.canvas().height(), 80);
    int resized = 0;
    s.onResize = [&] { ++resized; };
    s.show();
    s.resize(140, 90);
    EXPECT_GE(resized, 1);
    EXPECT_EQ(s.canvas().width(), 140);
    EXPECT_EQ(s.canvas().height(), 90);

    std::vector<std::tuple<MouseButton, int, int>> presses, moves, releases;
    s.onMouseDown = [&](MouseButton b, int x, int y) { presses.emplace_back(b, x, y); };
    s.onMouseMove = [&](MouseButton b, int x, int y) { moves.emplace_back(b, x, y); };
    s.onMouseUp = [&](MouseButton b, int x, int y) { releases.emplace_back(b, x, y); };
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mousePress(&s, Qt::RightButton, {}, QPoint(30, 40));
    QTest::mousePress(&s, Qt::MiddleButton, {}, QPoint(1, 2));
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0], std::make_tuple(MouseButton::Left, 10, 20));
    EXPECT_EQ(presses[1], std::make_tuple(MouseButton::Right, 30, 40));
    EXPECT_EQ(presses[2], std::make_tuple(MouseButton::Middle, 1, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 60), QPointF(50, 60), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&s, &move);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_tuple(MouseButton::None, 50, 60));
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(12, 22));
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0], std::make_tuple(MouseButton::Left, 12, 22));

    // What was drawn is what the widget shows.
    s.canvas().fillRect(0, 0, 140, 90, Rgb{10, 20, 30});
    const QImage shown = s.grab().toImage();
    EXPECT_EQ(shown.pixelColor(70, 45), QColor(10, 20, 30));
}

}  // namespace
}  // namespace nimbrela
