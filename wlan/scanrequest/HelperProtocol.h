#pragma once

// What nimbrela-scan-helper and the program that starts it agree on: the one
// argument (an interface index), the exit statuses, and the one line the
// helper prints. Plain C++ without dependencies, so the helper stays small.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbrela {

inline constexpr const char* kScanHelperName = "nimbrela-scan-helper";

// Exit statuses of the helper.
enum HelperExit : int {
    kHelperAccepted = 0,
    kHelperKernelRefused = 1,  // the line: errno, a space, the kernel's text (EPERM: no capability)
    kHelperBadArguments = 2,
    kHelperNotWireless = 3,  // the index names no wireless interface
    kHelperNoNl80211 = 4,    // the kernel's nl80211 could not be reached
};

// The interface index of the helper's command line: exactly one argument of
// at most ten decimal digits, 1 to 2^31 - 1; nothing else is accepted.
std::optional<uint32_t> helperInterfaceIndex(int argc, const char* const* argv);

// The helper's line for a kernel refusal, and the parent's reading of it.
std::string kernelRefusalLine(int error, std::string_view text);
struct KernelRefusal {
    int error = 0;
    std::string text;
};
std::optional<KernelRefusal> parseKernelRefusalLine(std::string_view line);

}  // namespace nimbrela
