#pragma once

// What the comparisons with Wireshark share: running a command for its
// output, quoting for the shell, splitting fields, and finding the real
// captures of ../shared/captures.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace nimbrela::testing {

inline std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    ::pclose(pipe);
    return out;
}

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == sep) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

inline std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The shared folder that holds captures/SOURCES.tsv; empty when there is none.
inline std::filesystem::path sharedDir() {
    if (const char* env = std::getenv("NIMBRELA_SHARED_DIR")) return env;
    for (const char* relative : {"../shared", "../../shared"}) {
        const std::filesystem::path p = std::filesystem::path(NIMBRELA_SOURCE_DIR) / relative;
        if (std::filesystem::exists(p / "captures/SOURCES.tsv")) return p;
    }
    return {};
}

}  // namespace nimbrela::testing
