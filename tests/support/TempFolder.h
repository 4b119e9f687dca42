#pragma once

// A fresh folder for one test under the system's temporary folder, removed
// with everything in it when the object goes. Tests put their own settings
// file and log folder in it.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace nimbrela {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nimbrela-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    // Where the program would keep its settings and logs in this folder.
    std::string settingsFile() const { return (path_ / "Nimbrela.ini").string(); }
    std::string logDir() const { return (path_ / "LOG").string(); }

private:
    std::filesystem::path path_;
};

}  // namespace nimbrela
