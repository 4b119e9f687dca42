/*
 * Turns typed ApEntry fields into display text, handing the work to the shared security, uptime,
 * roaming and channel-span formatters.
 */
#include "analysis/ApEntryText.h"

#include "analysis/ChannelWidth.h"
#include "analysis/Security.h"
#include "analysis/Uptime.h"

namespace nimbrela {

std::string_view ssidText(const ApEntry& e) {
    // The same mark in every language, so logs and exports read the same.
    return e.ssid.empty() ? std::string_view("(ステルス)") : std::string_view(e.ssid);
}

std::string securityText(const ApEntry& e) {
    // A stored RSN element decides alone; otherwise the WPA element flag and the privacy
    // capability bit pick the fallback.
    if (e.rsnElement) return rsnText(e.rsnSuites);
    return securityFallback(e.wpaElement, (e.capabilityInfo & kCapabilityPrivacy) != 0);
}

std::string uptimeText(const ApEntry& e) { return uptimeText(static_cast<double>(e.uptime.count())); }

std::string roamText(const ApEntry& e) { return roamLetters(e.roaming); }

std::string channelSpanText(const ApEntry& e) {
    return e.channelSpan ? channelSpanText(*e.channelSpan, e.widthMhz) : std::string();
}

}  // namespace nimbrela
