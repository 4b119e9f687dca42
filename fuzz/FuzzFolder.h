#pragma once

// A scratch folder for a fuzzer's files, memory-backed when possible (every
// write syncs), removed when the fuzzer exits.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace nimbrela::fuzz {

inline std::string& fuzzFolder() {
    static std::string folder;
    return folder;
}

inline const std::string& makeFuzzFolder() {
    char pattern[] = "/dev/shm/nimbrela-fuzz-XXXXXX";
    char fallback[] = "/tmp/nimbrela-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) dir = mkdtemp(fallback);
    if (!dir) std::abort();
    fuzzFolder() = dir;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(fuzzFolder(), ec);
    });
    return fuzzFolder();
}

}  // namespace nimbrela::fuzz
