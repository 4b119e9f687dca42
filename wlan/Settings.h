#pragma once

// The settings file and the log folder. Sections and keys are case-insensitive;
// a value reads back cut to 255 bytes; every write goes to the file at once.

#include <string>
#include <string_view>

namespace nimbrela {

struct ProgramPaths {
    std::string settingsDir;  // folder of Nimbrela.ini
    std::string logDir;       // the LOG folder
};

// Decides where settings and logs go: `dataDir` when given, else the folder of
// the executable when writable, else the XDG folders.
ProgramPaths resolveProgramPaths(std::string_view executablePath, std::string_view dataDir);
void setProgramPaths(const ProgramPaths& paths);
const ProgramPaths& programPaths();

std::string iniPath();
std::string readSetting(std::string_view section, std::string_view key, std::string_view defaultValue);
void writeSetting(std::string_view section, std::string_view key, std::string_view value);
// Full path of a file in the log folder; the folder exists afterwards when it can be created.
std::string logFilePath(std::string_view fileName);

}  // namespace nimbrela
