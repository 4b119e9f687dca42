#pragma once

// Names the user gives to APs: a BSSID, or the radios of one box by a BSSID
// whose last octet is any ("…:*") or a range of its last nibble ("…:A0-A7",
// "…:A*"), to a name. The narrowest rule that matches names a BSSID, so one
// radio can be named apart from its box. Read from and written to CSV
// ("BSSID,name" under a header line); the survey keeps the table in its
// project and writes it where the scan window reads it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileWrite.h"
#include "wlan/MacAddress.h"

namespace nimbrela {

struct ApNamePattern {
    std::array<uint8_t, 5> head{};  // the first five octets
    uint8_t lastLow = 0;            // the last octet's range, both ends in
    uint8_t lastHigh = 0;

    // "AA:BB:CC:DD:EE:FF", "AA:BB:CC:DD:EE:*", "AA:BB:CC:DD:EE:F*" or
    // "AA:BB:CC:DD:EE:F0-F7" (both ends of one high nibble), either case.
    static std::optional<ApNamePattern> parse(std::string_view text);
    static ApNamePattern of(const MacAddress& bssid);
    // Upper case, in the shortest of the forms above.
    std::string text() const;
    bool matches(const MacAddress& bssid) const;
    int span() const { return lastHigh - lastLow; }

    auto operator<=>(const ApNamePattern&) const = default;
};

struct ApName {
    ApNamePattern pattern;
    std::string name;
    bool operator==(const ApName&) const = default;
};

class ApNames {
public:
    ApNames() = default;
    // One rule per pattern: a later one replaces an earlier of the same pattern; rules without a name are dropped.
    explicit ApNames(const std::vector<ApName>& rules);

    const std::vector<ApName>& rules() const { return rules_; }
    bool empty() const { return rules_.empty(); }
    // The name of the narrowest rule that matches; empty when none does.
    std::string nameOf(const MacAddress& bssid) const;
    // "name (BSSID)", or the BSSID alone when it has no name.
    std::string labelOf(const MacAddress& bssid) const;

    bool operator==(const ApNames&) const = default;

private:
    std::vector<ApName> rules_;  // sorted by pattern
};

struct ApNamesRead {
    ApNames names;
    std::vector<std::string> problems;  // "line N: …" for each line that was left out
};

// One row as the user typed it: a pattern and a name.
struct ApNameRow {
    std::string pattern;
    std::string name;
};
// The rows as a table; blank rows are skipped, and each row that is not a
// pattern with a name is said ("line N: …", N counting from `firstLine`).
ApNamesRead apNamesFromRows(const std::vector<ApNameRow>& rows, size_t firstLine = 1);
std::vector<ApNameRow> apNameRows(const ApNames& names);

// The first line is a header and is skipped; fields may be quoted as in CSV.
ApNamesRead apNamesFromCsv(std::string_view text);
// A header and one line per rule, CR LF line ends.
std::string apNamesCsv(const ApNames& names);

// The table in the file at `path`; empty when there is none or it cannot be read.
ApNames readApNamesFile(const std::string& path);
WriteResult writeApNamesFile(const std::string& path, const ApNames& names, const WriteBytes& write = {});

}  // namespace nimbrela
