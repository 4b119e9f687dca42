// Telling an imported plan's format and size from its first bytes, whole or cut short.

#include <gtest/gtest.h>

#include <string>

#include <png.h>

#include "survey/maps/MapGrid.h"
#include "survey/project/PlanFile.h"

namespace nimbrela::survey {
namespace {

// The constants below are built with explicit lengths, so embedded zero bytes survive into the
// vector.
std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Only the signature and the IHDR header up to its width and height. A cut at 20 bytes ends before
// the size fields, so the format is known and the size reads 0 × 0.
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + std::string("\0\0\0\x0DIHDR", 8) +
                         std::string("\0\0\x03\x20\0\0\x01\xF4", 8);  // 800 × 500
// SOI, an APP0 segment of 16 bytes, then SOF0: length 17, precision 8, height 500, width 800.
const std::string kJpeg = std::string("\xFF\xD8", 2) + std::string("\xFF\xE0\0\x10", 4) + std::string(14, 'j') +
                          std::string("\xFF\xC0\0\x11\x08\x01\xF4\x03\x20", 9) + std::string(8, '\0');

struct PlanCase {
    const char* name;
    std::string bytes;
    // When the format is known but its size cannot be read, width and height stay 0.
    const char* format;  // nullptr: not a plan
    int width, height;
};

// The 24-byte JPEG cut ends just after the frame marker and its length. The 28-byte cut ends
// inside the frame before the width. A segment length of 1 is shorter than the two bytes of the
// length field itself, so no size is read. SVG is found after a byte order mark, a space and an
// XML declaration, while XML with another root is no plan.
const PlanCase kCases[] = {
    {"Png", kPng, "png", 800, 500},
    {"PngCutInItsHeader", kPng.substr(0, 20), "png", 0, 0},
    {"Jpeg", kJpeg, "jpeg", 800, 500},
    {"JpegCutBeforeItsFrame", kJpeg.substr(0, 24), "jpeg", 0, 0},
    {"JpegCutInItsFrame", kJpeg.substr(0, 28), "jpeg", 0, 0},
    {"JpegWithASegmentTooShort", std::string("\xFF\xD8\xFF\xE0\0\x01", 6) + std::string(20, 'x'), "jpeg", 0, 0},
    {"Pdf", "%PDF-1.7\n%...", "pdf", 0, 0},
    {"SvgAfterAByteOrderMarkAndADeclaration", "\xEF\xBB\xBF <?xml version='1.0'?>\n<svg width='10'/>", "svg", 0, 0},
    {"XmlThatIsNoSvg", "<?xml version='1.0'?><html/>", nullptr, 0, 0},
    {"Text", "floor plan", nullptr, 0, 0},
    {"Nothing", "", nullptr, 0, 0},
};

class PlanFiles : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanFiles, FormatAndSize) {
    const PlanCase& c = GetParam();
    const auto info = inspectPlanFile(bytes(c.bytes));
    ASSERT_EQ(info.has_value(), c.format != nullptr);
    if (!info) return;
    EXPECT_EQ(info->format, c.format);
    EXPECT_EQ(info->widthPx, c.width);
    EXPECT_EQ(info->heightPx, c.height);
}

// Each instance is named after its case, for example Files/PlanFiles.FormatAndSize/Png.
INSTANTIATE_TEST_SUITE_P(Files, PlanFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole PNG of `width` × `height` grey pixels, as libpng writes it.
std::vector<uint8_t> wholePng(int width, int height) {
    // libpng's simplified API is called twice: first with no buffer to learn the size needed, then
    // into a vector of that size. The final resize trims to the length actually written.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_GRAY;
    // One byte per pixel in PNG_FORMAT_GRAY; a row stride of 0 asks libpng for the default, packed
    // rows.
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0x80);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

TEST(PlanCheck, AWholePlanIsTakenAndABrokenOrHugeOneIsNot) {
    std::string error;
    const std::vector<uint8_t> png = wholePng(64, 40);
    const auto info = checkPlanFile(png, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->widthPx, 64);
    const std::vector<uint8_t> cut(png.begin(), png.end() - 20);
    std::vector<uint8_t> flipped = png;
    // Flips bits of one byte in the middle of the data, so the file keeps its length and header
    // but no longer decodes.
    flipped[png.size() / 2] ^= 0x55;
    // checkPlanFile refuses a file that is cut or corrupted. It also refuses the header-only
    // samples that inspectPlanFile accepted, a bare JPEG start, a PDF with no end marker and an
    // unclosed SVG tag. Every refusal must set an error message.
    const std::vector<std::vector<uint8_t>> refused = {
        cut, flipped, bytes(kPng), bytes(kJpeg), bytes("\xFF\xD8\xFF"), bytes("%PDF-1.7\n%..."), bytes("<svg width='10'")};
    for (const auto& b : refused) {
        error.clear();
        EXPECT_FALSE(checkPlanFile(b, error)) << b.size();
        EXPECT_FALSE(error.empty());
    }
    // Complete documents of the formats that are walked, not decoded.
    // (kJpeg stops two bytes short of the end of its frame segment.)
    EXPECT_TRUE(checkPlanFile(bytes(kJpeg + std::string("\0\0\xFF\xDA\0\x02scan\xFF\xD9", 12)), error)) << error;
    EXPECT_TRUE(checkPlanFile(bytes("%PDF-1.7\n1 0 obj << /Type /Page >> endobj\n%%EOF\n"), error)) << error;
}

TEST(PlanCheck, OnlyARegularFileOfBoundedSizeIsRead) {
    std::string error;
    // A directory is refused with a message naming a regular file. The device /dev/zero and a path
    // that does not exist are refused too.
    EXPECT_FALSE(readPlanFile("/", error));
    EXPECT_NE(error.find("普通のファイル"), std::string::npos) << error;
    EXPECT_FALSE(readPlanFile("/dev/zero", error));
    EXPECT_FALSE(readPlanFile("/nonexistent/plan.png", error));
}

TEST(MapRaster, ABigFloorGetsCoarserCellsNotAHugeRaster) {
    const GridSpec small = gridCovering(40, 25, 0.05);
    // A 40 × 25 m floor keeps the requested 5 cm cells.
    EXPECT_EQ(small.cellM, 0.05);
    for (const auto& [w, h] : {std::pair{12000.0, 12000.0}, {12000.0, 1.0}, {1e9, 1e9}, {1e300, 2.0}}) {
        const GridSpec g = gridCovering(w, h, 0.05);
        // Even for 1e300 m, the cell count stays within kMaxGridCells. The bound allows one extra
        // column and row, plus one, for rounding each side up.
        EXPECT_LE(g.cellCount(), kMaxGridCells + 2 * static_cast<size_t>(kMaxGridSide) + 1) << w << "×" << h;
        EXPECT_GT(g.cellM, 0.05);
    }
}

}  // namespace
}  // namespace nimbrela::survey
