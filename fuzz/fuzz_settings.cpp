// Arbitrary bytes as the settings file: reads give a value or the default, a
// write changes only its own key, and nothing crashes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "common/IniSettingsStore.h"

using namespace nimbrela;

namespace {

// Six keys across sections, one of them a numbered column key; the size of an input picks which
// one is written.
const SettingKey kKeys[] = {
    settings::kFontSize.at,       settings::kIntervalIndex.at, settings::kFilterText.at,
    settings::kGroupTolerance.at, settings::kMonitorList.at,   settings::columnShown(0).at,
};

std::string g_folder;
IniSettingsStore* g_store = nullptr;

// "default" comes back for any key the file does not hold.
std::string readKey(size_t i) { return g_store->read(kKeys[i].section, kKeys[i].keyText(), "default"); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_folder = fuzz::makeFuzzFolder();
    g_store = new IniSettingsStore(g_folder + "/Nimbrela.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        // The stream is closed at the end of its block, so the bytes are on disk before the store
        // reads them.
        std::ofstream out(g_store->path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string before[std::size(kKeys)];
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        before[i] = readKey(i);
        // A value read from any input is at most 255 characters.
        if (before[i].size() > 255) std::abort();
    }
    // For example, 13 bytes write "v13" to key 1; every other key must read as before.
    const size_t written = size % std::size(kKeys);
    const std::string value = "v" + std::to_string(size);
    g_store->write(kKeys[written].section, kKeys[written].keyText(), value);
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        const std::string after = readKey(i);
        if (i == written ? after != value : after != before[i]) std::abort();
    }
    return 0;
}
