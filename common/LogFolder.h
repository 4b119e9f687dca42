#pragma once

// The folder the CSV logs are written to. It is created when the first log
// file is about to be written, not before.

#include <string>
#include <string_view>

namespace nimbrela {

class LogFolder {
public:
    explicit LogFolder(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // Full path of a file in the folder; the folder exists afterwards when it
    // can be created (when not, opening the file fails and says so).
    std::string filePath(std::string_view fileName) const;

private:
    std::string path_;
};

}  // namespace nimbrela
