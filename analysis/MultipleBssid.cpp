#include "analysis/MultipleBssid.h"

#include <optional>

#include "wlan/ByteReader.h"
#include "wlan/ElementIds.h"
#include "wlan/ElementLengths.h"

namespace nimbrela {

namespace {

constexpr const char* kUnnamedProfile = "(MBSSID)";

// One Nontransmitted BSSID Profile of a Multiple BSSID element.
struct NontransmittedProfile {
    std::optional<std::string> name;  // none when the profile carries no SSID element; "" hidden
    int bssidIndex = 0;
};

NontransmittedProfile readProfile(std::span<const uint8_t> profile) {
    NontransmittedProfile result;
    walkElements(profile, [&](const InfoElement& e) {
        if (e.id == eid::kSsid) {
            result.name = ansiText(e.body, 0, e.length);
        } else if (e.id == eid::kMultipleBssidIndex) {
            result.bssidIndex = e.body[0];
        }
    });
    return result;
}

// The BSSID of the nontransmitted radio with index k under a MaxBSSID indicator m:
// the low m bits of the last octet count on by k, modulo 2^m.
MacAddress derivedBssid(const MacAddress& transmitter, int m, int k) {
    MacAddress::Octets octets = transmitter.octets();
    const unsigned v = octets[5];
    const unsigned mask = (1u << m) - 1u;
    octets[5] = static_cast<uint8_t>(((v & ~mask) + ((v + static_cast<unsigned>(k)) & mask)) & 0xFFu);
    return MacAddress(octets);
}

}  // namespace

std::vector<AnnouncedBss> announcedBsses(const MacAddress& transmitter, std::span<const uint8_t> body) {
    std::vector<AnnouncedBss> radios;
    if (body.empty()) return radios;
    const int m = body[0];
    if (m == 0 || m > 8) return radios;
    walkBody(body, 1, [&](const InfoElement& sub) {
        if (sub.id != eid::kSubNontxProfile || sub.length <= 1) return;
        const NontransmittedProfile profile = readProfile(sub.body);
        if (profile.bssidIndex <= 0) return;
        radios.push_back({derivedBssid(transmitter, m, profile.bssidIndex),
                          profile.name.value_or(kUnnamedProfile)});
    });
    return radios;
}

}  // namespace nimbrela
