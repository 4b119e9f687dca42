#include "app/ProgramPaths.h"

#include "analysis/Vendors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace nimbrela {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettingsFileName = "Nimbrela.ini";
constexpr const char* kLogFolderName = "LOG";

bool isWritableFolder(const std::string& folder) {
    struct stat st {};
    return !folder.empty() && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(folder.c_str(), W_OK) == 0;
}

// An XDG base folder: the variable when it holds an absolute path, else HOME + fallback.
std::string xdgFolder(const char* variable, const char* homeRelative) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    std::string base = (home && home[0] != '\0') ? home : ".";
    return base + "/" + homeRelative;
}

std::string logFolderIn(std::string_view folder) { return (fs::path(folder) / kLogFolderName).string(); }

}  // namespace

std::string ProgramPaths::settingsFile() const { return (fs::path(settingsDir) / kSettingsFileName).string(); }

std::string ProgramPaths::apNamesFile() const {
    return settingsDir.empty() ? std::string() : (fs::path(settingsDir) / "ap-names.csv").string();
}

std::string ProgramPaths::vendorCacheFile() const {
    return cacheDir.empty() ? std::string() : (fs::path(cacheDir) / kVendorCacheName).string();
}

ProgramPaths resolveProgramPaths(std::string_view executablePath, std::string_view dataDir) {
    // Caches are no user data: they stay out of the settings and log folders,
    // so that a command without windows may write them too.
    // Without a home folder there is no cache rather than one in the working folder.
    std::string cache = xdgFolder("XDG_CACHE_HOME", ".cache") + "/nimbrela";
    if (cache.front() != '/') cache.clear();
    if (!dataDir.empty()) return {std::string(dataDir), logFolderIn(dataDir), cache};
    const fs::path folderPath = fs::path(executablePath).parent_path();
    const std::string folder = folderPath.string();
    // An installed program lives in a `bin` folder (/usr/bin, /usr/local/bin,
    // ~/.local/bin); it keeps nothing there even when root may write to it.
    const bool installed = folderPath.filename() == "bin";
    if (!installed && isWritableFolder(folder)) return {folder, logFolderIn(folder), cache};
    return {xdgFolder("XDG_CONFIG_HOME", ".config") + "/nimbrela",
            xdgFolder("XDG_DATA_HOME", ".local/share") + "/nimbrela/" + kLogFolderName, cache};
}

std::string currentExecutablePath(std::string_view fallback) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    if (fallback.empty()) return {};
    return fs::absolute(fs::path(fallback), ec).string();
}

}  // namespace nimbrela
