#include "analysis/OuiFile.h"

#include <sys/stat.h>

#include <cstdio>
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

// A name with bytes above 127 is decoded as SSIDs are (UTF-8, else Shift-JIS as
// a Japanese Windows editor saves it), so it shows as text; ASCII stays as it is.
std::string decodedName(std::string_view name) {
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return ansiText(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()), 0, name.size());
        }
    }
    return std::string(name);
}

}  // namespace

std::optional<OuiLine> parseOuiLine(std::string_view line) {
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
    return OuiLine{*oui, decodedName(name)};
}

size_t addOuiText(std::string_view text, VendorTable& table) {
    size_t entries = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        if (auto entry = parseOuiLine(text.substr(pos, end - pos))) {
            table.add(entry->oui, std::move(entry->name));
            ++entries;
        }
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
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
    // The public registry has two lines per maker; most files have fewer.
    table.reserve(table.size() + text.size() / 160);
    addOuiText(text, table);
    return OuiFileResult::Read;
}

}  // namespace nimbrela
