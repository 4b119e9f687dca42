#pragma once

// A floor plan file as it is imported: its format told by its first bytes,
// and its size in pixels where the format states it plainly (PNG, JPEG).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nimbrela::survey {

struct PlanFileInfo {
    std::string format;  // "png", "jpeg", "svg", "pdf"
    int widthPx = 0;     // 0 when the format does not say without rendering
    int heightPx = 0;
};

// nullopt for anything that is none of the four formats.
std::optional<PlanFileInfo> inspectPlanFile(std::span<const uint8_t> bytes);

// A plan file's bytes, read only when the path names a regular file of at
// most kMaxPlanBytes (never a folder, a FIFO or a device); else nullopt with
// `error` set for the user.
std::optional<std::vector<uint8_t>> readPlanFile(const std::string& path, std::string& error);

// The plan checked whole before it is taken: a PNG is decoded row by row, a
// JPEG walked to its end, a PDF and an SVG must be complete documents, and a
// stated pixel size must lie within 1 … kMaxPlanSidePx before anything is
// allocated for it. nullopt with `error` set when the file is refused.
std::optional<PlanFileInfo> checkPlanFile(std::span<const uint8_t> bytes, std::string& error);

}  // namespace nimbrela::survey
