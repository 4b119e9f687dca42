#pragma once

// The settings file and the log folder. Sections and keys are case-insensitive;
// a value reads back cut to 255 bytes; every write goes to the file at once.

#include <cstdint>
#include <string>
#include <string_view>

namespace nimbrela {

struct ProgramPaths {
    std::string settingsDir;  // folder of Nimbrela.ini
    std::string logDir;       // the LOG folder
};

// Decides where settings and logs go: `dataDir` when given, else the folder of
// the executable when writable and not a `bin` folder (an installed program),
// else $XDG_CONFIG_HOME/nimbrela and $XDG_DATA_HOME/nimbrela/LOG (~/.config
// and ~/.local/share when unset).
ProgramPaths resolveProgramPaths(std::string_view executablePath, std::string_view dataDir);
// The running program's own path (/proc/self/exe), else `fallback` (argv[0]).
std::string currentExecutablePath(std::string_view fallback = {});
void setProgramPaths(const ProgramPaths& paths);
// The paths set last; until then those of the running executable.
const ProgramPaths& programPaths();

std::string iniPath();
std::string readSetting(std::string_view section, std::string_view key, std::string_view defaultValue);
void writeSetting(std::string_view section, std::string_view key, std::string_view value);
// Full path of a file in the log folder; the folder exists afterwards when it can be created.
std::string logFilePath(std::string_view fileName);

// The leading decimal number of a text, rounded to a whole number (halves to
// even): "12abc" → 12, " -3" → -3, "2.5" → 2, "abc" → 0.
int64_t leadingNumber(std::string_view text);
// A numeric setting: its leading number, or `defaultValue` when that lies
// outside minValue..maxValue. Settings that clamp instead read with the full range.
int readIntSetting(std::string_view section, std::string_view key, int defaultValue, int minValue, int maxValue);
// A check-box setting: any non-zero number is on.
bool readFlagSetting(std::string_view section, std::string_view key, bool defaultValue);

}  // namespace nimbrela
