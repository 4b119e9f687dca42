#pragma once

// Where the program keeps its settings, oui.txt and logs. `main` decides once
// and hands the folders to whoever reads or writes there.

#include <string>
#include <string_view>

namespace nimbrela {

struct ProgramPaths {
    std::string settingsDir;  // Nimbrela.ini and oui.txt
    std::string logDir;       // the LOG folder
    // What any process may rebuild at any time: $XDG_CACHE_HOME/nimbrela
    // (~/.cache/nimbrela when unset or not absolute), whatever the data folder;
    // empty, no cache, when neither gives an absolute folder.
    std::string cacheDir;

    std::string settingsFile() const;
    // Where the makers' table of the last start is kept (analysis/VendorCache.h).
    std::string vendorCacheFile() const;
    // The AP names the survey window writes and the scan window reads.
    std::string apNamesFile() const;
};

// `dataDir` when given (its LOG folder for the logs); else the folder of the
// executable when it is writable; else $XDG_CONFIG_HOME/nimbrela for the
// settings and $XDG_DATA_HOME/nimbrela/LOG for the logs (~/.config and
// ~/.local/share when unset or not absolute).
ProgramPaths resolveProgramPaths(std::string_view executablePath, std::string_view dataDir);

// The running program's own path (/proc/self/exe), else `fallback` (argv[0]) made absolute.
std::string currentExecutablePath(std::string_view fallback = {});

}  // namespace nimbrela
