#include "wlan/RsnElement.h"

#include <optional>

#include "wlan/ByteReader.h"

namespace nimbrela {

namespace {

constexpr size_t kPairwiseCountAt = 6;  // after version and group cipher
constexpr size_t kSuiteSize = 4;
constexpr uint16_t kMfpRequired = 0x0040;
constexpr uint16_t kMfpCapable = 0x0080;

// Reads a count and the suites after it from `at`; returns where the list
// ends, or nullopt when the count itself or a suite it announces is missing.
std::optional<size_t> readSuiteList(std::span<const uint8_t> body, size_t at, std::vector<uint32_t>& out) {
    if (at + 2 > body.size()) return std::nullopt;
    const size_t count = readWord(body, at);
    at += 2;
    for (size_t i = 0; i < count; ++i, at += kSuiteSize) {
        if (at + kSuiteSize > body.size()) return std::nullopt;
        const uint32_t oui = static_cast<uint32_t>(body[at]) << 16 | static_cast<uint32_t>(body[at + 1]) << 8 |
                             static_cast<uint32_t>(body[at + 2]);
        out.push_back(suiteSelector(oui, body[at + 3]));
    }
    return at;
}

}  // namespace

RsnSuites parseRsnSuites(std::span<const uint8_t> body) {
    RsnSuites suites;
    const std::optional<size_t> akmAt = readSuiteList(body, kPairwiseCountAt, suites.pairwise);
    if (!akmAt) return suites;
    const std::optional<size_t> capabilitiesAt = readSuiteList(body, *akmAt, suites.akms);
    if (!capabilitiesAt || *capabilitiesAt + 2 > body.size()) return suites;
    const uint16_t capabilities = readWord(body, *capabilitiesAt);
    if (capabilities & kMfpRequired) suites.pmf = Pmf::Required;
    else if (capabilities & kMfpCapable) suites.pmf = Pmf::Capable;
    return suites;
}

}  // namespace nimbrela
