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
    int32_t width = 0;
    std::string chSpan;
    std::string ieCap;
    int32_t bssColor = 0;
    int32_t staCount = -1;
    int32_t chUtil = -1;
    int32_t maxRate = 0;
    std::string country;
    int32_t eirp = 0;
    std::string meshId;
    std::string sec;
    RsnSuites rsn;
    SecurityClasses secClasses;
    std::string roam;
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
    e.width = f.width;
    e.chSpan = std::forward<Fields>(f).chSpan;
    e.ieCap = std::forward<Fields>(f).ieCap;
    e.bssColor = f.bssColor;
    e.staCount = f.staCount;
    e.chUtil = f.chUtil;
    e.maxRate = f.maxRate;
    e.country = std::forward<Fields>(f).country;
    e.eirp = f.eirp;
    e.meshId = std::forward<Fields>(f).meshId;
    e.sec = std::forward<Fields>(f).sec;
    e.rsn = std::forward<Fields>(f).rsn;
    e.secClasses = f.secClasses;
    e.roam = std::forward<Fields>(f).roam;
    e.mldAddress = f.mldAddress;
    e.elementCheck = f.elementCheck;
}

}  // namespace nimbrela
