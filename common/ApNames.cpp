/*
 * Parses, prints and matches BSSID name patterns, and reads and writes the name table as CSV. On
 * reading, apNamesFromCsv splits the text into lines, skips the first and splits each line into
 * fields. apNamesFromRows then trims each row, strips the apostrophe guard, parses the pattern and
 * records bad lines as problems. The ApNames constructor keeps one rule per pattern in sorted
 * order, and nameOf picks the narrowest matching rule. Writing goes the other way through
 * ApNamePattern::text.
 */
#include "common/ApNames.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "common/CsvLine.h"

namespace nimbrela {

namespace {

// Written as the first line. On reading, the first line is skipped whatever it holds; it is never
// compared with this.
constexpr std::string_view kHeader = "BSSID,Name";
// readApNamesFile reads at most this many bytes, so the tail of a larger file is ignored and its
// last line may be cut short.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;  // far beyond any table of names

// Accepts both cases, so "a7" and "A7" parse alike. Any other character yields nullopt, which
// makes the caller reject the pattern.
std::optional<uint8_t> hexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

// Always upper case and always two characters: 0x0A gives "0A".
std::string hexPair(uint8_t v) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[v >> 4], kDigits[v & 15]};
}

// Strips spaces and tabs from both ends, but a CR only from the end. That removes the CR of a CR
// LF line end.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The fields of one CSV line: quoted fields may hold commas and doubled quotes.
std::vector<std::string> csvFields(std::string_view line) {
    // Starts with one empty field, so even an empty line yields fields[0], which apNamesFromCsv
    // reads without a size check.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote and a single quote closes the
            // field. Text after the closing quote is appended to the same field, so "ab"c reads as
            // abc.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                out.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                out.back() += c;
            }
        } else if (c == '"' && trimmed(out.back()).empty()) {
            // A quote opens a field only at its start; elsewhere it is itself.
            out.back().clear();
            // Any blanks gathered before the opening quote were just cleared, so a field written
            // as a space then "a,b" reads as a,b with the comma kept.
            quoted = true;
        } else if (c == ',') {
            // An unquoted comma starts a new field, so a trailing comma leaves an empty last
            // field.
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

}  // namespace

// Expects fixed positions: two hex digits and a colon at 0, 3, 6, 9 and 12, then the last octet's
// form from position 15. For example, "AA:BB:CC:DD:EE:A0-A7" gives head AA..EE with lastLow 0xA0
// and lastHigh 0xA7. "…:A*" gives 0xA0..0xAF, and "…:*" gives 0..255.
std::optional<ApNamePattern> ApNamePattern::parse(std::string_view text) {
    text = trimmed(text);
    // Five octets, then the last octet's form.
    constexpr size_t kHeadChars = 15;  // "AA:BB:CC:DD:EE:"
    // At least 16 characters guarantee that last[0] exists before it is read below.
    if (text.size() < kHeadChars + 1) return std::nullopt;
    ApNamePattern p;
    for (size_t i = 0; i < 5; ++i) {
        const auto hi = hexDigit(text[i * 3]), lo = hexDigit(text[i * 3 + 1]);
        if (!hi || !lo || text[i * 3 + 2] != ':') return std::nullopt;
        p.head[i] = static_cast<uint8_t>(*hi << 4 | *lo);
    }
    const std::string_view last = text.substr(kHeadChars);
    if (last == "*") {
        p.lastLow = 0;
        p.lastHigh = 255;
        return p;
    }
    // A single digit such as "…:A" fails the size check and is rejected.
    const auto hi = hexDigit(last[0]);
    if (!hi || last.size() < 2) return std::nullopt;
    if (last.size() == 2 && last[1] == '*') {
        p.lastLow = static_cast<uint8_t>(*hi << 4);
        p.lastHigh = static_cast<uint8_t>(*hi << 4 | 15);
        return p;
    }
    const auto lo = hexDigit(last[1]);
    if (!lo) return std::nullopt;
    p.lastLow = p.lastHigh = static_cast<uint8_t>(*hi << 4 | *lo);
    // Exactly two digits is a single octet, with a span of 0.
    if (last.size() == 2) return p;
    // "A0-A7": a range within one high nibble.
    if (last.size() != 5 || last[2] != '-') return std::nullopt;
    const auto hi2 = hexDigit(last[3]), lo2 = hexDigit(last[4]);
    // Both ends must share the high nibble and the high end must not be below the low one. So
    // "A7-A0" and "A0-B3" are rejected, while "A3-A3" is accepted and later prints as "A3".
    if (!hi2 || !lo2 || *hi2 != *hi || *lo2 < *lo) return std::nullopt;
    p.lastHigh = static_cast<uint8_t>(*hi2 << 4 | *lo2);
    return p;
}

// The exact pattern for one BSSID: its own last octet at both ends, span 0.
ApNamePattern ApNamePattern::of(const MacAddress& bssid) {
    ApNamePattern p;
    for (size_t i = 0; i < 5; ++i) p.head[i] = bssid[i];
    p.lastLow = p.lastHigh = bssid[5];
    return p;
}

// Picks the shortest form that parse reads back to the same pattern. 0..255 gives "*", equal ends
// give two digits, and 0xA0..0xAF gives "A*". Everything else is printed as a range.
std::string ApNamePattern::text() const {
    std::string out;
    for (uint8_t o : head) out += hexPair(o) + ":";
    if (lastLow == 0 && lastHigh == 255) return out + "*";
    if (lastLow == lastHigh) return out + hexPair(lastLow);
    // The nibble wildcard needs the low end to end in 0, the high end to end in F, and both ends
    // to share the high nibble.
    if ((lastLow & 15) == 0 && (lastHigh & 15) == 15 && (lastLow >> 4) == (lastHigh >> 4))
        return out + hexPair(lastLow).substr(0, 1) + "*";
    return out + hexPair(lastLow) + "-" + hexPair(lastHigh);
}

// The first five octets must be equal, and the last octet must fall in the range with both ends
// included.
bool ApNamePattern::matches(const MacAddress& bssid) const {
    for (size_t i = 0; i < 5; ++i) {
        if (bssid[i] != head[i]) return false;
    }
    return bssid[5] >= lastLow && bssid[5] <= lastHigh;
}

// The map is keyed by pattern, so a later rule overwrites an earlier one with the same pattern.
// Iterating it yields rules_ in operator<=> order: head first, then lastLow, then lastHigh.
ApNames::ApNames(const std::vector<ApName>& rules) {
    std::map<ApNamePattern, std::string> byPattern;
    for (const ApName& r : rules) {
        // Skipping before insertion means a nameless rule cannot erase an earlier named rule for
        // the same pattern.
        if (r.name.empty()) continue;
        byPattern[r.pattern] = r.name;
    }
    for (auto& [pattern, name] : byPattern) rules_.push_back({pattern, std::move(name)});
}

// A linear scan keeps the matching rule with the smallest span. For …:A3, "…:A0-A7" (span 7) beats
// "…:*" (span 255). On equal spans the strict < keeps the first in sorted order: A0-A3 and A1-A4
// both match A2, and A0-A3 wins.
std::string ApNames::nameOf(const MacAddress& bssid) const {
    const ApName* best = nullptr;
    for (const ApName& r : rules_) {
        if (r.pattern.matches(bssid) && (!best || r.pattern.span() < best->pattern.span())) best = &r;
    }
    return best ? best->name : std::string();
}

std::string ApNames::labelOf(const MacAddress& bssid) const {
    const std::string name = nameOf(bssid);
    // With a name: "Office (AA:BB:CC:DD:EE:FF)". Without one, just the BSSID text.
    return name.empty() ? bssid.text() : name + " (" + bssid.text() + ")";
}

// Row i is reported as line firstLine + i. Blank rows are skipped but still counted, so the
// numbers match the source lines.
ApNamesRead apNamesFromRows(const std::vector<ApNameRow>& rows, size_t firstLine) {
    ApNamesRead out;
    std::vector<ApName> rules;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string_view patternText = trimmed(rows[i].pattern);
        std::string name(trimmed(rows[i].name));
        if (patternText.empty() && name.empty()) continue;
        // As written by apNamesCsv: a name that a spreadsheet would run has a "'" in front.
        if (name.size() > 1 && name[0] == '\'' && std::string_view("=+-@\t\r").find(name[1]) != std::string_view::npos)
            name.erase(0, 1);
        const auto pattern = ApNamePattern::parse(patternText);
        // A bad pattern or a missing name drops the row. The problem text shows the trimmed
        // pattern and the name after the apostrophe was stripped.
        if (!pattern || name.empty()) {
            out.problems.push_back("line " + std::to_string(firstLine + i) + ": " + std::string(patternText) + "," +
                                   name);
            continue;
        }
        rules.push_back({*pattern, std::move(name)});
    }
    // Duplicate patterns are resolved here by the constructor: the last one in the rows wins.
    out.names = ApNames(rules);
    return out;
}

// Rows come out in sorted order with each pattern in its shortest upper-case form. A round trip
// through apNamesFromRows therefore normalises case and form.
std::vector<ApNameRow> apNameRows(const ApNames& names) {
    std::vector<ApNameRow> rows;
    for (const ApName& r : names.rules()) rows.push_back({r.pattern.text(), r.name});
    return rows;
}

ApNamesRead apNamesFromCsv(std::string_view text) {
    std::vector<ApNameRow> rows;
    bool header = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // Without a further LF, the whole rest of the text is this line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string> fields = csvFields(line);
        // Fields after the second are ignored. A line without a comma gets an empty name and is
        // reported as a problem.
        rows.push_back({fields[0], fields.size() > 1 ? fields[1] : std::string()});
    }
    return apNamesFromRows(rows, 2);
}

std::string apNamesCsv(const ApNames& names) {
    std::string out(kHeader);
    out += kCsvLineEnd;
    for (const ApName& r : names.rules()) {
        // Pattern text holds only hex digits, colons, "*" and "-", so it is written without
        // quoting. Only the name goes through csvUntrustedField.
        out += r.pattern.text() + "," + csvUntrustedField(r.name);
        out += kCsvLineEnd;
    }
    return out;
}

// A file that cannot be opened gives an empty table, and any problems found while parsing are
// discarded here.
ApNames readApNamesFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text;
    // Reads into a buffer of the cap's size, then shrinks it to the number of bytes actually read.
    text.resize(kMaxFileBytes);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return apNamesFromCsv(text).names;
}

WriteResult writeApNamesFile(const std::string& path, const ApNames& names, const WriteBytes& write) {
    return writeWholeFile(path, apNamesCsv(names), write);
}

}  // namespace nimbrela
