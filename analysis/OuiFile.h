#pragma once

// The line format of oui.txt: an OUI of six hex digits (with "-" or ":" between
// them allowed), a separator (TAB, "," or two spaces) and the maker's name.
// Lines of the public OUI registry read as they are: its "(hex)" and
// "(base 16)" markers are dropped from the name and its indented address lines
// are skipped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrela {

class VendorTable;

struct OuiLine {
    uint32_t oui = 0;
    std::string name;
};

// One line without its line end; nullopt when the line is not an entry.
std::optional<OuiLine> parseOuiLine(std::string_view line);

// Adds every entry of a whole file's text to `table` (first of a prefix wins);
// lines end at LF, CR LF or CR. Returns the number of entry lines read.
size_t addOuiText(std::string_view text, VendorTable& table);

enum class OuiFileResult { Missing, ReadError, Read };
// Reads the file at `path` into `table`. On a read error the table is left empty.
OuiFileResult readOuiFile(const std::string& path, VendorTable& table);

}  // namespace nimbrela
