// What the survey writes: the readings and raster CSV texts, the map's
// colours over the plan, and PNG files.

#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "survey/maps/MapLayer.h"
#include "survey/maps/MapLegend.h"
#include "survey/report/NumberText.h"
#include "survey/report/OutputFiles.h"
#include "survey/report/SurveyCsv.h"

namespace nimbrela::survey {
namespace {

// Rounds to the given number of places, then drops trailing zeros and a bare point. A value that
// rounds to zero loses its minus sign, as -0.0001 shows.
TEST(NumberText, AtMostTheGivenPlacesWithoutTrailingZeros) {
    EXPECT_EQ(decimalText(1.5, 3), "1.5");
    EXPECT_EQ(decimalText(0.125, 3), "0.125");
    EXPECT_EQ(decimalText(-3, 2), "-3");
    EXPECT_EQ(decimalText(2.0004, 3), "2");
    EXPECT_EQ(decimalText(-0.0001, 2), "0");
    EXPECT_EQ(decimalText(-67.25, 1), "-67.2");  // halves to even, as printf does
}

TEST(SurveyCsv, EveryReadingWithItsPoint) {
    Project p;
    // The comma in the second floor's name forces that field into quotes in the CSV.
    p.floors = {{.id = 1, .name = "3F"}, {.id = 2, .name = "会議,室"}};
    // Each reading refers to a BSS by its index in `bsses`. The quotes in the second SSID come out
    // doubled inside a quoted field, and the bands print as "5G" and "2.4G".
    p.bsses = {{MacAddress(0x24, 0xDE, 0xC6, 0x11, 0x22, 0x38), "Office", Band::Ghz5, 36, 80, "", "", 0},
               {MacAddress(0x02, 0, 0, 0, 0, 0x01), "say \"hi\"", Band::Ghz2_4, 6, 20, "", "", 0}};
    // The first point's time carries 250 ms. Only whole seconds reach the UTC time text.
    p.points = {
        {.id = 1,
         .floorId = 1,
         .at = {1.5, 2.25},
         .time = SurveyTime(std::chrono::milliseconds(1'767'225'600'250)),
         .readings = {{0, -48}, {1, -71}}},
        {.id = 3,
         .floorId = 2,
         .at = {10, 0.125},
         .time = SurveyTime(std::chrono::seconds(1'767'225'630)),
         .enabled = false,
         .readings = {{0, -60}}},
    };
    // There is one row per reading, and the point's fields repeat on each row. A left-out point is
    // still written, with 0 in `enabled`.
    EXPECT_EQ(readingsCsv(p),
              "point,floor,x_m,y_m,time,enabled,bssid,ssid,band,ch,rssi\n"
              "1,3F,1.5,2.25,2026-01-01T00:00:00Z,1,24:DE:C6:11:22:38,Office,5G,36,-48\n"
              "1,3F,1.5,2.25,2026-01-01T00:00:00Z,1,02:00:00:00:00:01,\"say \"\"hi\"\"\",2.4G,6,-71\n"
              "3,\"会議,室\",10,0.125,2026-01-01T00:00:30Z,0,24:DE:C6:11:22:38,Office,5G,36,-60\n");
    // The second argument keeps only the points on the floor with that id.
    EXPECT_EQ(readingsCsv(p, 2),
              "point,floor,x_m,y_m,time,enabled,bssid,ssid,band,ch,rssi\n"
              "3,\"会議,室\",10,0.125,2026-01-01T00:00:30Z,0,24:DE:C6:11:22:38,Office,5G,36,-60\n");
}

TEST(SurveyCsv, TheRasterAtCellCentresWithUnknownCellsEmpty) {
    MapGrid g;
    // Two columns of 0.25 m in one row, so the cell centres sit at 0.125 m and 0.375 m. The value
    // -61.25 rounds to one place as -61.2, and the NaN cell leaves its value field empty.
    g.spec = gridCovering(0.5, 0.25, 0.25);
    g.values = {-61.25f, NAN};
    g.nearestM = {1, INFINITY};
    EXPECT_EQ(gridCsv(g), "x_m,y_m,value\n0.125,0.125,-61.2\n0.375,0.125,\n");
}

TEST(MapLayer, KnownPlacesInTheScaleUnknownOnesHatchedAndTheEdgeOfTheReachFading) {
    MapGrid g;
    g.spec = gridCovering(4, 1, 1);
    g.values = {-30, -90, -60, NAN};
    // These are distances to the nearest survey point. The fading is set by `reachM` below, and
    // the unknown cell has no nearest point.
    g.nearestM = {0, 2, 7, INFINITY};
    LayerStyle style;
    style.opacity = 1.0;
    style.reachM = 8;
    style.hatchSpacing = 3;  // (x + y) % 3 == 0: the first and the last cell
    const ColourScale scale = defaultScale(MapKind::Signal);
    const RgbaImage layer = mapLayer(g, scale, style);
    EXPECT_EQ(layer.colourAt(0, 0), (Rgb{26, 150, 65}));  // green at the top of the scale
    EXPECT_EQ(layer.alphaAt(0, 0), 255);
    EXPECT_EQ(layer.colourAt(1, 0), (Rgb{215, 25, 28}));  // red at the bottom
    // 7 m from the nearest point: half faded, no hatch on this cell.
    EXPECT_EQ(layer.alphaAt(2, 0), 128);
    EXPECT_EQ(layer.colourAt(2, 0), scale.colourOf(-60));
    // The unknown cell gets a fixed 0.45 opacity, which is 115 out of 255 after rounding.
    EXPECT_EQ(layer.alphaAt(3, 0), static_cast<uint8_t>(std::lround(0.45 * 255)));
    // The overlap scale runs the other way.
    EXPECT_EQ(defaultScale(MapKind::Overlap).colourOf(0), (Rgb{26, 150, 65}));
}

TEST(MapLayer, RequirementVerdicts) {
    RequirementResult r;
    // Pass and Fail take the two end colours of the signal scale. Unknown is drawn partly
    // transparent.
    r.cells = {CellVerdict::Pass, CellVerdict::Fail, CellVerdict::Unknown};
    LayerStyle style;
    style.opacity = 1;
    style.hatchSpacing = 1;
    // Three 1 m cells, one for each verdict.
    const RgbaImage layer = requirementLayer(r, gridCovering(3, 1, 1), style);
    EXPECT_EQ(layer.colourAt(0, 0), (Rgb{26, 150, 65}));
    EXPECT_EQ(layer.colourAt(1, 0), (Rgb{215, 25, 28}));
    EXPECT_LT(layer.alphaAt(2, 0), 255);
}

// The legend both drawings share: ticks from the high end at the top to the
// low end at the bottom, whole rows on a pixel bar, and a note only where the
// SNR map assumed its noise.
TEST(MapLegend, TicksRunFromTheHighEndDownAndOnlyAnAssumedNoiseIsNoted) {
    // The third argument says the noise was assumed, and only then does the SNR legend carry a
    // note.
    const MapLegend snr = mapLegend(MapKind::Snr, {0, 50, false}, true);
    ASSERT_EQ(snr.ticks.size(), 5u);
    std::vector<std::string> texts;
    std::vector<int> rows;
    for (const LegendTick& t : snr.ticks) {
        texts.push_back(t.text);
        // This is a bar of 200 rows, 0 to 199. The tick for 37.5 lies a quarter of the way down,
        // at 49.75, and is given row 49. Likewise 99.5 becomes 99 and 149.25 becomes 149, so rows
        // are truncated, not rounded.
        rows.push_back(t.rowOn(199));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"50", "37.5", "25", "12.5", "0"}));
    EXPECT_EQ(rows, (std::vector<int>{0, 49, 99, 149, 199}));
    // On a bar of height 100 the same tick sits at the unrounded offset 25.
    EXPECT_DOUBLE_EQ(snr.ticks[1].offsetOn(100), 25);
    EXPECT_EQ(snr.unit, "dB");
    EXPECT_EQ(snr.title, std::string(mapKindLabel(MapKind::Snr)) + " (dB)");
    EXPECT_FALSE(snr.note.empty());
    EXPECT_TRUE(mapLegend(MapKind::Snr, {0, 50, false}, false).note.empty());
    EXPECT_TRUE(mapLegend(MapKind::Signal, defaultScale(MapKind::Signal), true).note.empty());
    // Row 0 of 16 gives the scale's high end, and row 16 gives its low end.
    EXPECT_EQ(legendValue({-90, -30, false}, 0, 16), -30);
    EXPECT_EQ(legendValue({-90, -30, false}, 16, 16), -90);
}

TEST(PngFile, WritesAPictureThatReadsBackAndSaysWhenItCannot) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("nimbrela_map_" + std::to_string(getpid()) + ".png");
    RgbaImage image(3, 2, Rgb{10, 20, 30});
    image.blend(2, 1, Rgb{200, 0, 0}, 1.0);
    ASSERT_TRUE(writePng(path, image).ok());
    png_image png;
    // libpng's simplified API needs the struct zeroed and its version set before reading begins.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str()));
    png.format = PNG_FORMAT_RGBA;
    // `PNG_IMAGE_SIZE` depends on the format chosen above, so that format is set first. A row
    // stride of 0 means tightly packed RGBA rows, and those are what `image.pixels` must equal
    // byte for byte.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(png.width, 3u);
    EXPECT_EQ(png.height, 2u);
    EXPECT_EQ(pixels, image.pixels);
    std::filesystem::remove(path);

    // A folder that does not exist makes the write fail. The error text names the path.
    const Status s = writePng("/nonexistent-folder/map.png", image);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error.find("/nonexistent-folder/map.png"), std::string::npos);
}

}  // namespace
}  // namespace nimbrela::survey
