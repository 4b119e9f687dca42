#include "survey/project/PlanFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace nimbrela::survey {

namespace {

uint32_t bigEndian(std::span<const uint8_t> b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
    return v;
}

bool startsWith(std::span<const uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The size from the first start-of-frame segment; 0 × 0 when none is whole.
void jpegSize(std::span<const uint8_t> b, PlanFileInfo& info) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = bigEndian(b, at + 2, 2);
        if (length < 2) return;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > b.size()) return;
            info.heightPx = static_cast<int>(bigEndian(b, at + 5, 2));
            info.widthPx = static_cast<int>(bigEndian(b, at + 7, 2));
            return;
        }
        at += 2 + length;
    }
}

bool looksLikeSvg(std::span<const uint8_t> bytes) {
    // An XML text with an <svg element near its start.
    const size_t n = std::min<size_t>(bytes.size(), 4096);
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), n);
    const size_t first = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string_view::npos && head[first] == '<' && head.find("<svg") != std::string_view::npos;
}

}  // namespace

std::optional<PlanFileInfo> inspectPlanFile(std::span<const uint8_t> bytes) {
    PlanFileInfo info;
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n")) {
        info.format = "png";
        // The IHDR chunk comes first: length, type, width, height.
        if (bytes.size() >= 24 && startsWith(bytes.subspan(12), "IHDR")) {
            info.widthPx = static_cast<int>(std::min<uint32_t>(bigEndian(bytes, 16, 4), 1u << 30));
            info.heightPx = static_cast<int>(std::min<uint32_t>(bigEndian(bytes, 20, 4), 1u << 30));
        }
        return info;
    }
    if (startsWith(bytes, "\xFF\xD8\xFF")) {
        info.format = "jpeg";
        jpegSize(bytes, info);
        return info;
    }
    if (startsWith(bytes, "%PDF-")) {
        info.format = "pdf";
        return info;
    }
    if (looksLikeSvg(bytes)) {
        info.format = "svg";
        return info;
    }
    return std::nullopt;
}

}  // namespace nimbrela::survey
