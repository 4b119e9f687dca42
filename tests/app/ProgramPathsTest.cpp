/*
 * Checks how resolveProgramPaths picks the settings, log and cache folders. It uses a data-dir
 * override, a usable executable folder, or the XDG variables with HOME as the fallback. ScopedEnv
 * sets or unsets each variable for one case and restores it afterwards, so no case or later test
 * sees another's environment.
 */
#include "app/ProgramPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TempFolder.h"

namespace nimbrela {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The earlier value is saved before any change, so the destructor can put it back. A null
    // value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv that follows.
        if (const char* old = getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was absent before is removed again rather than left set to an empty
        // value.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object. String literals are used
    // here.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProgramPaths, FollowTheDataDirTheExecutableFolderOrXdg) {
    const TempFolder dir;
    const std::string exe = (dir / "nimbrela").string();
    struct Case {
        const char* what;
        std::string exe;
        std::string dataDir;
        const char* configHome;
        const char* dataHome;
        ProgramPaths expected;
    };
    std::filesystem::create_directory(dir.path() / "bin");  // writable, as /usr/bin is for root
    // The data dir beats everything. A folder that does not exist, or one named bin, falls to XDG.
    // Unset XDG falls to HOME/.config and HOME/.local/share. The log always goes into a LOG
    // subfolder.
    const Case cases[] = {
        {"writable program folder", exe, "", "/xdg/c", "/xdg/d", {dir.path().string(), dir.logDir()}},
        {"installed in a writable bin folder: XDG",
         (dir.path() / "bin" / "nimbrela").string(),
         "",
         "/xdg/c",
         "/xdg/d",
         {"/xdg/c/nimbrela", "/xdg/d/nimbrela/LOG"}},
        {"data dir overrides", exe, "/srv/survey", "/xdg/c", "/xdg/d", {"/srv/survey", "/srv/survey/LOG"}},
        {"unusable folder: XDG",
         "/nonexistent/bin/nimbrela",
         "",
         "/xdg/c",
         "/xdg/d",
         {"/xdg/c/nimbrela", "/xdg/d/nimbrela/LOG"}},
        {"XDG unset: home",
         "/nonexistent/bin/nimbrela",
         "",
         nullptr,
         nullptr,
         {"/home/u/.config/nimbrela", "/home/u/.local/share/nimbrela/LOG"}},
        {"relative XDG ignored",
         "/nonexistent/bin/nimbrela",
         "",
         "rel",
         "",
         {"/home/u/.config/nimbrela", "/home/u/.local/share/nimbrela/LOG"}},
    };
    // HOME is fixed for the whole loop, so every fallback lands under /home/u. The per-case
    // ScopedEnvs are restored at the end of each iteration.
    ScopedEnv home("HOME", "/home/u");
    for (const Case& c : cases) {
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        const ProgramPaths p = resolveProgramPaths(c.exe, c.dataDir);
        EXPECT_EQ(p.settingsDir, c.expected.settingsDir) << c.what;
        EXPECT_EQ(p.logDir, c.expected.logDir) << c.what;
    }
}

// The makers' cache is rebuilt by any process that misses it, the commands
// without windows too, so it lives in the cache folder, never among the
// settings or logs, whichever data folder is chosen.
TEST(ProgramPaths, TheCacheFolderFollowsXdgCacheHomeWhateverTheDataFolder) {
    ScopedEnv home("HOME", "/home/u");
    struct Case {
        const char* cacheHome;
        const char* dataDir;
        const char* expected;
    } cases[] = {{"/xdg/cache", "", "/xdg/cache/nimbrela"},
                 {"/xdg/cache", "/srv/survey", "/xdg/cache/nimbrela"},
                 {nullptr, "/srv/survey", "/home/u/.cache/nimbrela"},
                 {"rel", "", "/home/u/.cache/nimbrela"}};
    for (const Case& c : cases) {
        ScopedEnv cache("XDG_CACHE_HOME", c.cacheHome);
        // Cases with and without a data dir expect the same cacheDir, so the data dir never moves
        // the cache.
        const ProgramPaths p = resolveProgramPaths("/nonexistent/bin/nimbrela", c.dataDir);
        EXPECT_EQ(p.cacheDir, c.expected) << (c.cacheHome ? c.cacheHome : "unset") << " " << c.dataDir;
        // The vendor cache is always oui.cache inside cacheDir.
        EXPECT_EQ(p.vendorCacheFile(), std::string(c.expected) + "/oui.cache");
    }
    ScopedEnv noHome("HOME", nullptr);
    ScopedEnv noCache("XDG_CACHE_HOME", nullptr);
    // With neither HOME nor XDG_CACHE_HOME, the result is empty rather than a relative path.
    EXPECT_EQ(resolveProgramPaths("/nonexistent/bin/nimbrela", "").vendorCacheFile(), "")
        << "none in the working folder";
}

TEST(ProgramPaths, SettingsFileIsNimbrelaIniInTheSettingsFolder) {
    EXPECT_EQ((ProgramPaths{"/srv/survey", "/srv/survey/LOG"}.settingsFile()), "/srv/survey/Nimbrela.ini");
    // A trailing slash on the settings folder does not produce a doubled separator.
    EXPECT_EQ((ProgramPaths{"/srv/survey/", "/srv/survey/LOG"}.settingsFile()), "/srv/survey/Nimbrela.ini");
}

}  // namespace
}  // namespace nimbrela
