#pragma once

// The fields of an entry's record that come from its information elements,
// and the radios its Multiple BSSID elements announce. Besides the elements
// they depend on the entry's BSSID, channel and privacy bit only, so a BSS
// heard again with the same elements gives the same fields.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "analysis/MultipleBssid.h"
#include "wlan/ApEntry.h"

namespace nimbrela {

struct ElementFields {
    int32_t widthMhz = 0;
    ChannelSpan channelSpan;
    std::string ieCap;
    int32_t bssColor = 0;
    int32_t stationCount = -1;
    int32_t channelUtilisationPercent = -1;
    int32_t maxRateMbps = 0;
    std::string country;
    int32_t eirpDbm = 0;
    std::string meshId;
    RsnSuites rsnSuites;
    bool rsnElement = false;
    bool wpaElement = false;
    SecurityClasses securityClasses;
    RoamingSupport roaming;
    std::optional<MacAddress> mldAddress;
    ElementListCheck elementCheck;
    std::vector<AnnouncedBss> announced;  // in element and profile order
};

// Walks `ies` (the entry's IE area; empty when it has none) once.
ElementFields readElementFields(std::span<const uint8_t> ies, const MacAddress& bssid, int32_t ch, bool privacy);

// Gives the record its element fields: moved from a fresh reading, copied
// from a kept one. The announced radios are not part of the record.
template <typename Fields>
void setElementFields(ApEntry& e, Fields&& f) {
    e.widthMhz = f.widthMhz;
    e.channelSpan = f.channelSpan;
    e.ieCap = std::forward<Fields>(f).ieCap;
    e.bssColor = f.bssColor;
    e.stationCount = f.stationCount;
    e.channelUtilisationPercent = f.channelUtilisationPercent;
    e.maxRateMbps = f.maxRateMbps;
    e.country = std::forward<Fields>(f).country;
    e.eirpDbm = f.eirpDbm;
    e.meshId = std::forward<Fields>(f).meshId;
    e.rsnSuites = std::forward<Fields>(f).rsnSuites;
    e.rsnElement = f.rsnElement;
    e.wpaElement = f.wpaElement;
    e.securityClasses = f.securityClasses;
    e.roaming = f.roaming;
    e.mldAddress = f.mldAddress;
    e.elementCheck = f.elementCheck;
}

}  // namespace nimbrela
