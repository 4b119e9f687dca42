#pragma once

// A floor plan file as it is imported: its format told by its first bytes,
// and its size in pixels where the format states it plainly (PNG, JPEG).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace nimbrela::survey {

struct PlanFileInfo {
    std::string format;  // "png", "jpeg", "svg", "pdf"
    int widthPx = 0;     // 0 when the format does not say without rendering
    int heightPx = 0;
};

// nullopt for anything that is none of the four formats.
std::optional<PlanFileInfo> inspectPlanFile(std::span<const uint8_t> bytes);

}  // namespace nimbrela::survey
