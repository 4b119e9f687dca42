// Telling an imported plan's format and size from its first bytes, whole or cut short.

#include <gtest/gtest.h>

#include <string>

#include "survey/project/PlanFile.h"

namespace nimbrela::survey {
namespace {

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + std::string("\0\0\0\x0DIHDR", 8) +
                         std::string("\0\0\x03\x20\0\0\x01\xF4", 8);  // 800 × 500
// SOI, an APP0 segment of 16 bytes, then SOF0: length 17, precision 8, height 500, width 800.
const std::string kJpeg = std::string("\xFF\xD8", 2) + std::string("\xFF\xE0\0\x10", 4) + std::string(14, 'j') +
                          std::string("\xFF\xC0\0\x11\x08\x01\xF4\x03\x20", 9) + std::string(8, '\0');

struct PlanCase {
    const char* name;
    std::string bytes;
    const char* format;  // nullptr: not a plan
    int width, height;
};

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

INSTANTIATE_TEST_SUITE_P(Files, PlanFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nimbrela::survey
