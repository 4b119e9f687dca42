/*
 * Builds a file's path inside the log folder, creating the folder on every call and ignoring any
 * error from that creation.
 */
#include "common/LogFolder.h"

#include <filesystem>

namespace nimbrela {

std::string LogFolder::filePath(std::string_view fileName) const {
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    return (std::filesystem::path(path_) / fileName).string();
}

}  // namespace nimbrela
