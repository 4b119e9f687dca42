/*
 * Reads an entry's IE area once into EntryElements and derives each record field from it. The
 * width is computed first because the channel span and the maximum rate take it as input; load,
 * country, security and roaming follow, and the radios of each Multiple BSSID element come last.
 * Missing elements leave the fallbacks shown here: −1 for station count and utilisation, empty
 * strings, and 0 EIRP.
 */
#include "analysis/ElementFields.h"

#include "analysis/ChannelWidth.h"
#include "analysis/EntryElements.h"
#include "analysis/SecurityClassesOf.h"
#include "analysis/Speed.h"

namespace nimbrela {

ElementFields readElementFields(std::span<const uint8_t> ies, const MacAddress& bssid, int32_t ch, bool privacy) {
    EntryElements elements = readEntryElements(ies);
    ElementFields f;
    f.widthMhz = channelWidth(elements);
    f.channelSpan = channelSpan(elements, ch, f.widthMhz);
    f.ieCap = std::move(elements.capabilitySummary);
    f.bssColor = bssColor(elements);
    // −1 tells a missing BSS Load element apart from a real count of 0.
    f.stationCount = elements.bssLoad ? elements.bssLoad->stationCount : -1;
    f.channelUtilisationPercent = elements.bssLoad ? elements.bssLoad->utilisationPercent : -1;
    f.maxRateMbps = maxRate(elements, f.widthMhz);
    f.country = elements.countryCode.value_or("");
    f.eirpDbm = elements.countryMaxPowerDbm.value_or(0);
    f.meshId = elements.meshId.value_or("");
    f.rsnElement = elements.rsnBody.has_value();
    f.wpaElement = elements.wpaElement;
    if (elements.rsnBody) f.rsnSuites = parseRsnSuites(*elements.rsnBody);
    // Suites are passed only when an RSN element exists, so nullptr marks its absence; the WPA
    // flag and the privacy bit still decide the rest.
    f.securityClasses = securityClassesOf(elements.rsnBody ? &f.rsnSuites : nullptr, elements.wpaElement, privacy);
    f.roaming = {elements.rmEnabled, elements.bssTransition, elements.mobilityDomain};
    f.mldAddress = elements.mldAddress;
    f.elementCheck = elements.check;
    for (const std::span<const uint8_t> body : elements.multipleBssidBodies)
        for (AnnouncedBss& radio : announcedBsses(bssid, body)) f.announced.push_back(std::move(radio));
    return f;
}

}  // namespace nimbrela
