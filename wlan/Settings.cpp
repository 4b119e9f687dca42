/*
 * Holds one shared ProgramPaths value: setProgramPaths replaces it, and iniPath and logFilePath
 * build their paths from whatever was set last.
 */
#include "wlan/Settings.h"

// Placeholder: the settings store is being written.

namespace nimbrela {

namespace {
ProgramPaths g_paths;
}

ProgramPaths resolveProgramPaths(std::string_view, std::string_view dataDir) {
    // Both folders come from dataDir: "/srv/n" gives "/srv/n" and "/srv/n/LOG".
    return ProgramPaths{std::string(dataDir), std::string(dataDir) + "/LOG"};
}
void setProgramPaths(const ProgramPaths& paths) { g_paths = paths; }
const ProgramPaths& programPaths() { return g_paths; }
std::string iniPath() { return g_paths.settingsDir + "/Nimbrela.ini"; }
std::string readSetting(std::string_view, std::string_view, std::string_view defaultValue) {
    return std::string(defaultValue);
}
void writeSetting(std::string_view, std::string_view, std::string_view) {}
std::string logFilePath(std::string_view fileName) { return g_paths.logDir + "/" + std::string(fileName); }

}  // namespace nimbrela
