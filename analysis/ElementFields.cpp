#include "analysis/ElementFields.h"

#include "analysis/ChannelWidth.h"
#include "analysis/EntryElements.h"
#include "analysis/Security.h"
#include "analysis/SecurityClassesOf.h"
#include "analysis/Speed.h"

namespace nimbrela {

ElementFields readElementFields(std::span<const uint8_t> ies, const MacAddress& bssid, int32_t ch, bool privacy) {
    EntryElements elements = readEntryElements(ies);
    ElementFields f;
    f.width = channelWidth(elements);
    f.chSpan = chSpanText(elements, ch, f.width);
    f.ieCap = std::move(elements.capabilitySummary);
    f.bssColor = bssColor(elements);
    f.staCount = elements.bssLoad ? elements.bssLoad->stationCount : -1;
    f.chUtil = elements.bssLoad ? elements.bssLoad->utilisationPercent : -1;
    f.maxRate = maxRate(elements, f.width);
    f.country = elements.countryCode.value_or("");
    f.eirp = elements.countryMaxPowerDbm.value_or(0);
    f.meshId = elements.meshId.value_or("");
    f.sec = elements.rsnBody ? rsnText(*elements.rsnBody) : securityFallback(elements.wpaElement, privacy);
    if (elements.rsnBody) f.rsn = parseRsnSuites(*elements.rsnBody);
    f.secClasses = securityClassesOf(elements.rsnBody ? &f.rsn : nullptr, elements.wpaElement, privacy);
    f.roam = roamLetters(elements.rmEnabled, elements.bssTransition, elements.mobilityDomain);
    f.mldAddress = elements.mldAddress;
    f.elementCheck = elements.check;
    for (const std::span<const uint8_t> body : elements.multipleBssidBodies)
        for (AnnouncedBss& radio : announcedBsses(bssid, body)) f.announced.push_back(std::move(radio));
    return f;
}

}  // namespace nimbrela
