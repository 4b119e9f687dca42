/*
 * Fills the load, rate, country, mesh, security and roaming fields of one ApEntry from its entry
 * in a copied BSS list. The beacon, capability and timestamp fields are read first. One walk over
 * the entry's elements then records what each element gives, and rate, security and roaming are
 * settled from what the walk collected. The width is taken from the record, so it must already be
 * set.
 */
#include "analysis/Capabilities.h"
#include "analysis/Elements.h"
#include "analysis/IeWalker.h"
#include "analysis/Security.h"
#include "analysis/Uptime.h"
#include "wlan/ByteReader.h"
#include "wlan/service/Layouts.h"

// The single pass over an entry's IEs that fills the load, rate, country,
// mesh, security and roaming fields, with the fixed fields read before it.

namespace nimbrela {

namespace {

// A fixed rate chosen by channel width alone; any width other than 40, 80 or 160, including 0,
// gets 143.
int32_t heRate(int32_t width) {
    switch (width) {
        case 40: return 287;
        case 80: return 600;
        case 160: return 1201;
        default: return 143;
    }
}

int32_t vhtRatePerStream(int32_t width) {
    switch (width) {
        case 40: return 200;
        case 80: return 433;
        case 160: return 867;
        default: return 87;
    }
}

// Gives zero when the element is too short to hold the MCS map or has none, so HT or nothing
// decides the rate. Otherwise it is streams times the per-stream value: 2 streams at 80 wide give
// 866.
int32_t vhtRate(const VhtCapabilities& caps, int32_t width) {
    if (caps.length < 12 || !caps.rxMcsMap) return 0;
    int32_t streams = vhtStreams(*caps.rxMcsMap);
    if (streams < 1) streams = 1;
    return streams * vhtRatePerStream(width);
}

// Counts streams by the highest non-zero receive MCS byte among bytes 1 to 3. Byte 1 set with
// bytes 2 and 3 zero gives 2 streams, which is 300 at 40 wide and 144 below 40.
int32_t htRate(const HtCapabilities& caps, int32_t width) {
    if (caps.length < 20) return 0;
    int32_t streams = 1;
    if (caps.rxMcs[3] != 0) streams = 4;
    else if (caps.rxMcs[2] != 0) streams = 3;
    else if (caps.rxMcs[1] != 0) streams = 2;
    return streams * (width < 40 ? 72 : 150);
}

}  // namespace

void analyseIes(std::span<const uint8_t> copy, size_t base, ApEntry& record) {
    // The fixed fields of an entry that starts past the copy read as 0.
    const std::span<const uint8_t> entry = base < copy.size() ? copy.subspan(base) : std::span<const uint8_t>();
    // Turns the beacon period in 1024 µs units into whole milliseconds: 100 gives 102400/1000 =
    // 102.
    record.beacon = static_cast<int32_t>(readWord(entry, layout::kBssBeaconPeriod)) * 1024 / 1000;
    record.capInfo = readWord(entry, layout::kBssCapability);
    record.uptime = uptimeText(entry, layout::kBssTimestamp);

    // Each field the walk may set is reset first, so an element absent this time leaves no earlier
    // value; -1 marks load figures without a BSS Load element.
    record.staCount = -1;
    record.chUtil = -1;
    record.maxRate = 0;
    record.country.clear();
    record.eirp = 0;
    record.meshId.clear();
    record.sec.clear();
    record.roam.clear();

    int32_t he = 0;
    int32_t vht = 0;
    int32_t ht = 0;
    bool wpaSeen = false;
    bool k = false;
    bool v = false;
    bool r = false;
    const int32_t width = record.width;

    // A later element of the same kind overwrites what an earlier one gave.
    walkEntryIes(copy, base, [&](const InfoElement& e) {
        switch (e.id) {
            case ie::kCountry:
                if (const auto country = parseCountry(e)) {
                    record.country = country->code;
                    if (country->maxPowerDbm) record.eirp = *country->maxPowerDbm;
                }
                break;
            case ie::kBssLoad:
                if (const auto load = parseBssLoad(e)) {
                    record.staCount = load->stationCount;
                    record.chUtil = load->utilisationPercent;
                }
                break;
            case ie::kMeshId:
                if (auto mesh = parseMeshId(e)) record.meshId = std::move(*mesh);
                break;
            case ie::kHtCapabilities:
                ht = htRate(*parseHtCapabilities(e), width);
                break;
            case ie::kVhtCapabilities:
                vht = vhtRate(*parseVhtCapabilities(e), width);
                break;
            case ie::kRsn:
                record.sec = rsnText(e.body);
                break;
            case ie::kVendorSpecific:
                if (const auto vendor = parseVendorElement(e); vendor && vendor->oui == kMicrosoftOui && vendor->type == 1) {
                    wpaSeen = true;
                }
                break;
            case ie::kRmEnabledCapabilities:
                k = true;
                break;
            case ie::kExtendedCapabilities:
                if (parseExtendedCapabilities(e).bssTransition) v = true;
                break;
            case ie::kMobilityDomain:
                r = true;
                break;
            case ie::kExtension:
                if (isExtension(e, ie::kExtHeCapabilities)) he = heRate(width);
                break;
            default:
                break;
        }
    });

    // HE outranks VHT, which outranks HT; with none of them the rate stays 0.
    if (he > 0) record.maxRate = he;
    else if (vht > 0) record.maxRate = vht;
    else if (ht > 0) record.maxRate = ht;

    // Used both when no RSN element was seen and when its text came out empty; the WPA vendor flag
    // and the privacy capability bit decide.
    if (record.sec.empty()) record.sec = securityFallback(wpaSeen, (record.capInfo & kCapabilityPrivacy) != 0);
    record.roam = roamLetters(k, v, r);
}

}  // namespace nimbrela
