#pragma once

// The settings kept in an ini file (Nimbrela.ini): "[Section]" headers and
// "Key=Value" lines in UTF-8. Sections and keys are matched without regard to
// case; a value reads back cut to 255 bytes. Every write goes to the file at
// once and changes only its own line: comments, unknown keys, the byte-order
// mark and the file's line ends stay as they were.

#include <string>
#include <string_view>

#include "common/SettingsStore.h"

namespace nimbrela {

class IniSettingsStore : public SettingsStore {
public:
    // The file need not exist yet; the first write creates it and its folder.
    explicit IniSettingsStore(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    std::string read(std::string_view section, std::string_view key, std::string_view defaultValue) const override;
    // Replaces the file through a temporary one beside it, so that a failed
    // write (full disk, no permission) leaves the previous file whole.
    void write(std::string_view section, std::string_view key, std::string_view value) override;

private:
    std::string path_;
};

}  // namespace nimbrela
