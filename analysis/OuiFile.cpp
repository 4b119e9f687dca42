#include "analysis/OuiFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "analysis/Vendors.h"
#include "wlan/AsciiText.h"
#include "wlan/ByteReader.h"

namespace nimbrela {

namespace {

std::string_view trimSpaces(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// Six hex digits from the start of the line; "-" and ":" between them are skipped,
// other characters are skipped before the first digit and end the walk after it.
std::optional<uint32_t> ouiDigits(std::string_view line) {
    uint32_t oui = 0;
    int digits = 0;
    for (char c : line) {
        const int value = hexDigitValue(c);
        if (value >= 0) {
            oui = (oui << 4) | static_cast<uint32_t>(value);
            if (++digits == 6) return oui;
        } else if (c == '-' || c == ':') {
            continue;
        } else if (digits > 0) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The name follows the earliest of the first TAB, the first "," and the first pair of spaces.
std::optional<size_t> separatorAt(std::string_view line) {
    size_t at = std::string_view::npos;
    for (const size_t candidate : {line.find('\t'), line.find(','), line.find("  ")}) {
        if (candidate < at) at = candidate;
    }
    if (at == std::string_view::npos) return std::nullopt;
    return at;
}

// The public OUI registry writes "00-1D-73   (hex)\t\tName" and
// "001D73     (base 16)\t\tName": the marker is no part of the name.
std::string_view withoutRegistryMarker(std::string_view name) {
    for (const std::string_view marker : {std::string_view("(hex)"), std::string_view("(base 16)")}) {
        if (name.substr(0, marker.size()) == marker) {
            name.remove_prefix(marker.size());
            const size_t rest = name.find_first_not_of(" \t");
            return rest == std::string_view::npos ? std::string_view() : name.substr(rest);
        }
    }
    return name;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A name with bytes above 127 is decoded as SSIDs are (UTF-8, else Shift-JIS as
// a Japanese Windows editor saves it), so it shows as text; ASCII stays as it is.
std::string decodedName(std::string_view name) {
    if (isAscii(name)) return std::string(name);
    return ansiText(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()), 0, name.size());
}

struct OuiLineView {
    uint32_t oui = 0;
    std::string_view name;  // as the file has it, not yet decoded
};

std::optional<OuiLineView> parseLine(std::string_view line) {
    line = trimSpaces(line);
    if (line.size() <= 6 || line.front() == '#') return std::nullopt;
    // A line that begins with a TAB continues the entry above it (the address
    // lines of the public registry). Its name would hold the whole line, and the
    // digits of a postal code or room number would pass for an OUI.
    if (line.front() == '\t') return std::nullopt;

    const auto oui = ouiDigits(line);
    if (!oui) return std::nullopt;
    const auto separator = separatorAt(line);
    if (!separator) return std::nullopt;

    std::string_view name = trimSpaces(line.substr(*separator + 1));
    const size_t start = name.find_first_not_of(" \t,");
    name = start == std::string_view::npos ? std::string_view() : name.substr(start);
    name = withoutRegistryMarker(name);
    if (name.empty()) return std::nullopt;
    return OuiLineView{*oui, name};
}

}  // namespace

std::optional<OuiLine> parseOuiLine(std::string_view line) {
    const auto entry = parseLine(line);
    if (!entry) return std::nullopt;
    return OuiLine{entry->oui, decodedName(entry->name)};
}

namespace {

// Where the next CR and the next LF lie, each found with memchr and only
// searched again once the walk has passed it: linear however the lines end.
class LineEnds {
public:
    explicit LineEnds(std::string_view text) : text_(text), nextCr_(find('\r', 0)), nextLf_(find('\n', 0)) {}
    size_t endFrom(size_t pos) {
        if (nextCr_ < pos) nextCr_ = find('\r', pos);
        if (nextLf_ < pos) nextLf_ = find('\n', pos);
        return std::min(nextCr_, nextLf_);
    }

private:
    size_t find(char c, size_t pos) const {
        if (pos >= text_.size()) return text_.size();
        const void* at = std::memchr(text_.data() + pos, c, text_.size() - pos);
        return at ? static_cast<size_t>(static_cast<const char*>(at) - text_.data()) : text_.size();
    }
    std::string_view text_;
    size_t nextCr_;
    size_t nextLf_;
};

}  // namespace

size_t addOuiText(std::string_view text, VendorTable& table) {
    size_t entries = 0;
    size_t pos = 0;
    LineEnds ends(text);
    while (pos < text.size()) {
        const size_t end = ends.endFrom(pos);
        if (const auto entry = parseLine(text.substr(pos, end - pos))) {
            // Most names are ASCII and go into the table without a copy of their own.
            if (isAscii(entry->name)) {
                table.add(entry->oui, entry->name);
            } else {
                table.add(entry->oui, decodedName(entry->name));
            }
            ++entries;
        }
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
    table.index();
    return entries;
}

OuiFileResult readOuiFile(const std::string& path, VendorTable& table) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return OuiFileResult::Missing;

    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        table.clear();
        return OuiFileResult::ReadError;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char chunk[1 << 16];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        text.append(chunk, got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file.get())) {
        table.clear();
        return OuiFileResult::ReadError;
    }
    // The public registry has about 160 bytes per maker and names of about 25.
    table.reserve(table.size() + text.size() / 160, text.size() / 5);
    addOuiText(text, table);
    return OuiFileResult::Read;
}

}  // namespace nimbrela
