#pragma once

// The folder of the real captures the benchmarks build their inputs from.

#include <cstdlib>
#include <filesystem>

namespace nimbrela::bench {

inline std::filesystem::path capturesDir() {
    if (const char* env = std::getenv("NIMBRELA_SHARED_DIR")) return std::filesystem::path(env) / "captures";
    for (const char* relative : {"../shared/captures", "../../shared/captures"}) {
        const std::filesystem::path p = std::filesystem::path(NIMBRELA_SOURCE_DIR) / relative;
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

}  // namespace nimbrela::bench
