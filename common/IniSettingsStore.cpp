#include "common/IniSettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "wlan/AsciiText.h"

namespace nimbrela {

namespace {

constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

// ---------------------------------------------------------------------------
// Text helpers

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Cuts a UTF-8 text to at most `limit` bytes without splitting a character.
std::string cutToBytes(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return std::string(text.substr(0, n));
}

// ---------------------------------------------------------------------------
// The ini file as lines, kept as they were so that a write changes one line only.

struct IniLine {
    std::string text;    // without its line end
    std::string ending;  // "\r\n", "\n" or "" (last line without one)
};

struct IniFile {
    std::string bom;
    std::vector<IniLine> lines;
    std::string newline = "\n";  // the file's own line end, for lines we add
};

IniFile parseLines(std::string_view content) {
    IniFile file;
    if (content.substr(0, 3) == kUtf8Bom) {
        file.bom = kUtf8Bom;
        content.remove_prefix(3);
    }
    bool endingSeen = false;
    while (!content.empty()) {
        const size_t lf = content.find('\n');
        IniLine line;
        if (lf == std::string_view::npos) {
            line.text = std::string(content);
            content = {};
        } else {
            const bool crlf = lf > 0 && content[lf - 1] == '\r';
            line.text = std::string(content.substr(0, crlf ? lf - 1 : lf));
            line.ending = crlf ? "\r\n" : "\n";
            content.remove_prefix(lf + 1);
            if (!endingSeen) {
                file.newline = line.ending;
                endingSeen = true;
            }
        }
        file.lines.push_back(std::move(line));
    }
    return file;
}

std::string joinLines(const IniFile& file) {
    std::string out = file.bom;
    for (const IniLine& line : file.lines) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

// A section header's name, when the line is one.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const size_t close = line.find(']');
    return trim(close == std::string_view::npos ? line : line.substr(0, close));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// A key=value line; comments, blank lines and lines without "=" are none.
std::optional<KeyValue> keyValue(std::string_view line) {
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#') return std::nullopt;
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(t.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyValue{key, trim(t.substr(eq + 1))};
}

struct Found {
    std::optional<size_t> keyLine;      // the line holding the key
    std::optional<size_t> sectionLast;  // last non-blank line of the first matching section
};

// The first line of a matching section that holds the key; the reader and the
// writer both use it, so a write changes exactly what a read returns.
Found find(const IniFile& file, std::string_view section, std::string_view key) {
    Found found;
    bool inSection = false;
    bool firstSectionOpen = false;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const std::string_view text = file.lines[i].text;
        if (const auto name = sectionName(text)) {
            inSection = equalsIgnoringCase(*name, section);
            firstSectionOpen = inSection && !found.sectionLast;
            if (firstSectionOpen) found.sectionLast = i;
            continue;
        }
        if (!inSection) continue;
        if (firstSectionOpen && !trim(text).empty()) found.sectionLast = i;
        if (const auto kv = keyValue(text); kv && equalsIgnoringCase(kv->key, key)) {
            found.keyLine = i;
            return found;
        }
    }
    return found;
}

// ---------------------------------------------------------------------------
// Files

// The whole file; an empty text when it does not exist, nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::string();
        return std::nullopt;
    }
    std::string content;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes a temporary file beside `path` and renames it over `path`, so that a
// failed write (disk full, no permission) leaves the previous file whole.
bool replaceFile(const std::string& path, std::string_view content) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = writeAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool validName(std::string_view name, std::string_view forbidden) {
    if (name.empty()) return false;
    for (char c : name) {
        if (c == '\r' || c == '\n' || c == '\0' || forbidden.find(c) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading and writing

std::string IniSettingsStore::read(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
    section = trim(section);
    key = trim(key);
    const std::optional<std::string> content = readWholeFile(path_);
    if (!content) return cutToBytes(defaultValue, kSettingValueMaxBytes);
    const IniFile file = parseLines(*content);
    const Found found = find(file, section, key);
    if (!found.keyLine) return cutToBytes(defaultValue, kSettingValueMaxBytes);
    return cutToBytes(keyValue(file.lines[*found.keyLine].text)->value, kSettingValueMaxBytes);
}

void IniSettingsStore::write(std::string_view section, std::string_view key, std::string_view value) {
    section = trim(section);
    key = trim(key);
    // Names that would break the file's structure are never written.
    if (!validName(section, "]") || !validName(key, "=") || key.front() == '[' || key.front() == ';' ||
        key.front() == '#') {
        return;
    }
    // A value is one line: line ends inside it would start new keys or sections.
    std::string line(key);
    line += '=';
    for (char c : value) line += (c == '\r' || c == '\n' || c == '\0') ? ' ' : c;

    std::string path = path_;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // A settings file linked from elsewhere stays linked: the target is replaced.
    if (std::filesystem::is_symlink(path, ec)) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
        if (ec) return;
        path = target.string();
    }
    // A file that exists but cannot be read is left alone rather than replaced.
    const std::optional<std::string> content = readWholeFile(path);
    if (!content) return;
    IniFile file = parseLines(*content);
    const Found found = find(file, section, key);

    if (found.keyLine) {
        // Keep the key as the file spells it.
        const std::string_view oldKey = keyValue(file.lines[*found.keyLine].text)->key;
        file.lines[*found.keyLine].text = std::string(oldKey) + line.substr(key.size());
    } else {
        std::vector<IniLine> added;
        if (!found.sectionLast) added.push_back(IniLine{"[" + std::string(section) + "]", file.newline});
        added.push_back(IniLine{line, file.newline});
        // New lines go after the section's last line, or at the end for a new section.
        const size_t at = found.sectionLast ? *found.sectionLast + 1 : file.lines.size();
        // A last line without a line end gets one before anything follows it.
        if (at == file.lines.size() && at > 0 && file.lines.back().ending.empty()) {
            file.lines.back().ending = file.newline;
        }
        file.lines.insert(file.lines.begin() + static_cast<ptrdiff_t>(at), added.begin(), added.end());
    }
    replaceFile(path, joinLines(file));
}

}  // namespace nimbrela
