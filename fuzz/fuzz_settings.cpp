// Arbitrary bytes as the settings file: reads give a value or the default, a
// write changes only its own key, and nothing crashes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "wlan/Settings.h"

using namespace nimbrela;

namespace {

const char* const kKeys[][2] = {
    {"Settings", "FontSize"}, {"Settings", "IntervalIndex"}, {"Filter", "Text"},
    {"Filter", "GroupTol"},   {"Monitor", "List"},           {"Columns", "Col0"},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Memory-backed when possible: every write syncs the file.
    char pattern[] = "/dev/shm/nimbrela-fuzz-XXXXXX";
    char fallback[] = "/tmp/nimbrela-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) dir = mkdtemp(fallback);
    if (!dir) std::abort();
    setProgramPaths({dir, std::string(dir) + "/LOG"});
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(programPaths().settingsDir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(iniPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string before[std::size(kKeys)];
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        before[i] = readSetting(kKeys[i][0], kKeys[i][1], "default");
        if (before[i].size() > 255) std::abort();
    }
    const size_t written = size % std::size(kKeys);
    const std::string value = "v" + std::to_string(size);
    writeSetting(kKeys[written][0], kKeys[written][1], value);
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        const std::string after = readSetting(kKeys[i][0], kKeys[i][1], "default");
        if (i == written ? after != value : after != before[i]) std::abort();
    }
    return 0;
}
