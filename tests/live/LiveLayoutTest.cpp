// The live window's places from its client size and what its texts need, and
// the graphs' frames from their text size.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "live/GraphFrame.h"
#include "live/LiveLayout.h"

namespace nimbrela {

// Checks liveLayout and graphFrame. liveLayout places the live window's eleven parts from a client
// size and the pixel sizes their texts need; graphFrame sets the graph frame that rssiY, rateY and
// sampleX map into. One table compares against the designed rectangles at the design font. The
// other tests check rules that must hold for any font: parts inside the client, none overlapping,
// each as large as its text, and the graphs beside the right column with 4 px margins and an 8 px
// gap. PrintTo lets googletest show a failing PixelRect as x,y widthxheight.
void PrintTo(const PixelRect& b, std::ostream* os) { *os << b.x << "," << b.y << " " << b.width << "x" << b.height; }

namespace {

// Pairs each of the eleven places with a name so the overlap check can loop over every pair and
// report which ones clash.
std::vector<std::pair<const char*, PixelRect>> named(const LivePlaces& p) {
    return {{"status", p.status},           {"graphs", p.graphs},        {"interval label", p.intervalLabel},
            {"interval", p.intervalChoice}, {"rate label", p.rateLabel}, {"rate", p.rateChoice},
            {"test", p.testButton},         {"csv", p.csvButton},        {"stats", p.stats},
            {"title", p.historyTitle},      {"history", p.history}};
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    // Edges are exclusive: a part ending at x = 100 and one starting at x = 100 touch but do not
    // overlap.
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// A title of `oneLine` pixels that takes as many lines of `line` pixels as it needs.
LiveTextNeeds withTitle(LiveTextNeeds needs, int oneLine, int line) {
    needs.historyTitleWidth = oneLine;
    // Lines are the one-line width over the offered width, rounded up: a 400 px title in 332 px
    // takes 2 lines, 26 px at 13 px a line.
    needs.historyTitleHeight = [oneLine, line](int width) { return line * ((oneLine + width - 1) / width); };
    return needs;
}

// What the texts need at the design font, at 16 pt, and with longer captions.
const LiveTextNeeds kDesignFont = withTitle({46, 46, 60, 17, 110, 50, 22, 93, 37}, 180, 13);
const LiveTextNeeds kLargeFont = withTitle({83, 83, 130, 30, 170, 76, 32, 170, 92}, 360, 24);
const LiveTextNeeds kLongCaptions = withTitle({73, 89, 120, 30, 160, 85, 32, 170, 92}, 540, 24);

TEST(LiveLayout, TheDesignFontKeepsTheDesignedPlaces) {
    const std::optional<LivePlaces> p = liveLayout(680, 440, kDesignFont);
    ASSERT_TRUE(p);
    const struct {
        const char* what;
        PixelRect got, designed;
    } cases[] = {
        {"status box over the graphs", p->status, {4, 8, 368, 93}},
        {"graphs down to the bottom", p->graphs, {4, 104, 364, 332}},
        {"interval list at the right edge", p->intervalChoice, {587, 8, 89, 20}},
        {"its label beside it", p->intervalLabel, {534, 8, 49, 20}},
        {"rate list below it", p->rateChoice, {587, 30, 89, 20}},
        {"its label beside it", p->rateLabel, {534, 30, 49, 20}},
        {"test button at the column's left", p->testButton, {376, 56, 121, 23}},
        {"CSV button at its right", p->csvButton, {609, 56, 67, 23}},
        {"statistics below the buttons", p->stats, {376, 81, 300, 37}},
        {"history title", p->historyTitle, {376, 120, 300, 30}},
        {"history down to the bottom", p->history, {376, 152, 300, 284}},
    };
    // The designed numbers keep a 4 px margin. The graphs end at 104+332 = 436 = 440−4, the
    // interval list at 587+89 = 676 = 680−4, and the column starts at 368+8 = 376.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.designed) << c.what;
}

TEST(LiveLayout, EveryPartGetsWhatItsTextNeedsWithoutOverlapping) {
    const struct {
        const char* what;
        LiveTextNeeds needs;
    } fonts[] = {{"design font", kDesignFont}, {"16 pt", kLargeFont}, {"long captions", kLongCaptions}};
    for (const auto& font : fonts) {
        // Both the design client size and a larger one, so the rules are checked where parts are
        // tight and where there is slack.
        for (const auto& [w, h] : {std::pair{680, 440}, std::pair{1000, 700}}) {
            SCOPED_TRACE(std::string(font.what) + " at " + std::to_string(w) + "x" + std::to_string(h));
            const std::optional<LivePlaces> p = liveLayout(w, h, font.needs);
            ASSERT_TRUE(p);
            const auto parts = named(*p);
            // Each part is compared only with the later ones, so every pair is checked once.
            for (size_t i = 0; i < parts.size(); ++i) {
                const PixelRect& b = parts[i].second;
                EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.right() <= w && b.bottom() <= h) << parts[i].first;
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(overlap(b, parts[j].second)) << parts[i].first << " and " << parts[j].first;
            }
            const LiveTextNeeds& n = font.needs;
            EXPECT_GE(p->intervalLabel.width, n.intervalLabelWidth);
            EXPECT_GE(p->rateLabel.width, n.rateLabelWidth);
            EXPECT_GE(p->intervalChoice.width, n.choiceWidth);
            EXPECT_GE(p->rateChoice.height, n.choiceHeight);
            EXPECT_GE(p->testButton.width, n.testButtonWidth);
            EXPECT_GE(p->csvButton.width, n.csvButtonWidth);
            EXPECT_GE(p->csvButton.height, n.buttonHeight);
            EXPECT_GE(p->status.height, n.statusHeight);
            EXPECT_GE(p->stats.height, n.statsHeight);
            // The title's need depends on its width, so it is measured at the width the layout
            // gave it.
            EXPECT_GE(p->historyTitle.height, n.historyTitleHeight(p->historyTitle.width));
            // The right column's parts stand one under the other, the graphs beside them.
            EXPECT_EQ(p->history.bottom(), h - 4);
            EXPECT_EQ(p->graphs.bottom(), h - 4);
            EXPECT_EQ(p->intervalChoice.right(), w - 4);
            // The 8 px gap between the graphs and the column.
            EXPECT_EQ(p->stats.x, p->graphs.right() + 8);
        }
    }
}

TEST(LiveLayout, ALongTitleWrapsOnceTheColumnWouldTakeMoreThanTheGraphs) {
    // On one line where the graphs keep at least as much width as the column.
    const std::optional<LivePlaces> wide = liveLayout(1000, 700, withTitle(kDesignFont, 400, 13));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->historyTitle.width, 400);
    EXPECT_EQ(wide->historyTitle.height, 30) << "one line keeps the designed height";
    // At the design size it takes two lines in half the width.
    const std::optional<LivePlaces> narrow = liveLayout(680, 440, withTitle(kDesignFont, 400, 13));
    ASSERT_TRUE(narrow);
    // At 680 px the room between the margins and gap is 680−4−4−8 = 664, split into 332 each. The
    // 400 px title then needs 2 lines, 26 px, which still fits the designed 30.
    EXPECT_EQ(narrow->historyTitle.width, 332);
    EXPECT_EQ(narrow->graphs.width, 332);
    EXPECT_EQ(narrow->historyTitle.height, 30);
    const std::optional<LivePlaces> large = liveLayout(680, 440, withTitle(kDesignFont, 700, 24));
    ASSERT_TRUE(large);
    // 700/332 rounds up to 3 lines of 24 px.
    EXPECT_EQ(large->historyTitle.height, 72) << "three lines";
    // 2 px between the title and the history list.
    EXPECT_EQ(large->history.y, large->historyTitle.bottom() + 2);
}

TEST(LiveLayout, ASmallClientLeavesThePartsWhereTheyAre) {
    // One pixel below 200 wide or 134 high gives no layout at all.
    EXPECT_FALSE(liveLayout(199, 440, kDesignFont));
    EXPECT_FALSE(liveLayout(680, 133, kDesignFont));
    // The graphs keep their least width; the column runs on past the edge.
    const std::optional<LivePlaces> p = liveLayout(300, 300, kDesignFont);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->graphs.width, 100);
    // 4 + 100 + 8 = 112: the column starts after the graphs' least width even when it no longer
    // fits.
    EXPECT_EQ(p->stats.x, 112);
}

TEST(GraphFrame, KeepsTheDesignedFrameAtTheDesignFont) {
    const GraphFrame f = graphFrame(0, 0, 356, 160, 12, 18, true);
    EXPECT_EQ(f.plotLeft(), 34);
    EXPECT_EQ(f.plotTop(), 0);
    EXPECT_EQ(rssiY(f, -100), 160);
    EXPECT_EQ(rssiY(f, -30), 0);
    // The RSSI scale runs linearly from −100 dBm at the bottom to −30 at the top. −60 is 40 of the
    // 70 dB up, so 160 − 6400/70 = 69 in integer pixels.
    EXPECT_EQ(rssiY(f, -60), 160 - 160 * 40 / 70);
    // The first of two samples sits at the plot's left edge.
    EXPECT_EQ(f.sampleX(0, 2), 34);
    EXPECT_EQ(f.sampleX(1, 2), 350);
}

TEST(GraphFrame, LargeTextsGetTheirColumnAndTheTitleItsLine) {
    const struct {
        int h, textHeight, labelWidth;
    } cases[] = {{122, 22, 33}, {160, 22, 44}, {60, 12, 18}, {300, 30, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " high, texts " + std::to_string(c.textHeight));
        const GraphFrame f = graphFrame(0, 10, 300, c.h, c.textHeight, c.labelWidth, true);
        // The label column is at least two pixels wider than its widest label.
        EXPECT_GE(f.labelWidth, c.labelWidth + 2);
        // The top grid label must start below a line of textHeight under the frame's top at y =
        // 10.
        EXPECT_GE(gridLabelTop(rssiY(f, kRssiGridLevels[0]), c.textHeight), 10 + c.textHeight)
            << "the highest label below the title";
        EXPECT_EQ(rssiY(f, -30), f.plotTop()) << "the scale still spans the plot";
        EXPECT_EQ(rssiY(f, -100), f.bottom());
        // A rate of 1000 on a scale of 100 is clamped to the plot's top rather than drawn above
        // it.
        EXPECT_EQ(rateY(f, 1000, 100), f.plotTop()) << "above the scale runs along the plot's top";
        // With the last argument false the plot is not pushed down at all.
        EXPECT_EQ(graphFrame(0, 10, 300, c.h, c.textHeight, c.labelWidth, false).plotDrop, 0);
    }
}

}  // namespace
}  // namespace nimbrela
