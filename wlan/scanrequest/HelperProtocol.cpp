/*
 * Encodes and checks what passes between the scan helper and its parent: the single
 * interface-index argument, and the one-line report of a kernel refusal. kernelRefusalLine writes
 * that report as an errno, a space and the kernel's text, and parseKernelRefusalLine reads it
 * back.
 */
#include "wlan/scanrequest/HelperProtocol.h"

#include <charconv>

namespace nimbrela {

std::optional<uint32_t> helperInterfaceIndex(int argc, const char* const* argv) {
    if (argc != 2 || !argv || !argv[1]) return std::nullopt;
    const std::string_view text(argv[1]);
    // The digit loop rejects signs and spaces. The ten-digit cap keeps the value well inside
    // uint64_t, so "4294967296" parses but is then refused by the range check.
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Index 0 and any value above 0x7FFFFFFF are refused.
    if (value < 1 || value > 0x7FFFFFFF) return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::string kernelRefusalLine(int error, std::string_view text) {
    std::string line = std::to_string(error);
    line += ' ';
    // One line: the kernel's text never breaks it.
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    line += '\n';
    return line;
}

std::optional<KernelRefusal> parseKernelRefusalLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    const size_t space = line.find(' ');
    if (space == std::string_view::npos || space == 0) return std::nullopt;
    int error = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + space, error);
    // For example, "16 Device busy\n" gives error 16 with text "Device busy". By contrast, "-1 x"
    // fails the positive check and " x" has no digits before the space.
    if (ec != std::errc() || end != line.data() + space || error <= 0) return std::nullopt;
    return KernelRefusal{error, std::string(line.substr(space + 1))};
}

}  // namespace nimbrela
