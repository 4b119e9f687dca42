/*
 * Turns an AP's fixed parameters (ApSpec) and its state at one scan (ApState) into the bytes of
 * its information elements, together with the capability field, PHY type and rate set that go with
 * them. buildIes feeds an IeBuilder element by element in a fixed order, and a handful of
 * predicates decide which elements the AP's band, standard and feature flags call for. The channel
 * plan derived from the state's channel and width supplies the HT, VHT and HE operation fields.
 * The RSN, WPA and OWE transition contents follow the AP's security setting, and an OWE AP looks
 * up its partner's SSID in the AP table.
 */
#include "wlan/demo/DemoIes.h"

#include <algorithm>
#include <string>

#include "wlan/demo/DemoChannels.h"
#include "wlan/service/IeBuilder.h"

namespace nimbrela::demo {

namespace {

using namespace ieb;

constexpr uint32_t kOuiBroadcom = 0x001018;
constexpr uint32_t kOuiWfa = 0x506F9A;
constexpr uint8_t kWfaOweTransition = 0x1C;
constexpr uint16_t kOfficeMobilityDomain = 0x424E;
constexpr uint8_t kAkmSuiteB192 = 12;
constexpr uint8_t kBipGmac256 = 12;

// True if any bit of f is set in the AP's feature mask.
bool has(const ApSpec& ap, uint32_t f) { return (ap.features & f) != 0; }

bool isMesh(const ApSpec& ap) { return !ap.meshId.empty(); }

// HT elements go out on 2.4 and 5 GHz only, for any standard from N up, and never on 6 GHz.
bool speaksHt(const ApSpec& ap) { return ap.band != Band::G6 && ap.standard >= Standard::N; }

bool speaksVht(const ApSpec& ap) { return ap.band == Band::G5 && ap.standard >= Standard::AC; }

bool speaksHe(const ApSpec& ap) { return ap.standard >= Standard::AX; }

// Capability counts a width if either the main or the alternative width reaches it, independent of
// the width the state currently uses.
bool capable160(const ApSpec& ap) { return ap.widthMhz >= 160 || ap.altWidthMhz >= 160; }

bool capable320(const ApSpec& ap) { return ap.widthMhz >= 320 || ap.altWidthMhz >= 320; }

// Outside 2.4 GHz, 40 MHz capability is always assumed; on 2.4 GHz it needs a main or alternative
// width of at least 40 MHz.
bool capable40(const ApSpec& ap) { return ap.band != Band::G24 || ap.widthMhz >= 40 || ap.altWidthMhz >= 40; }

// Settings without a case here fall back to plain PSK parameters; this includes Open, WEP and WPA,
// which never reach this function because sendsRsn is false for them.
RsnParams rsnOf(Security s) {
    switch (s) {
    // Mixed WPA/WPA2: CCMP is listed first for pairwise, while TKIP stays as the group cipher and
    // the second pairwise cipher.
    case Security::WpaWpa2: {
        RsnParams r = RsnParams::psk();
        r.groupCipher = suite::kTkip;
        r.pairwise = {suite::kCcmp, suite::kTkip};
        return r;
    }
    case Security::Wpa2PskTkip: return RsnParams::tkipPsk();
    case Security::Wpa3Sae: return RsnParams::sae();
    case Security::Wpa3SaeGcmp: {
        RsnParams r = RsnParams::sae();
        r.groupCipher = suite::kGcmp;
        r.pairwise = {suite::kGcmp};
        return r;
    }
    case Security::SaeTransition: return RsnParams::saeTransition();
    case Security::Owe: return RsnParams::owe();
    case Security::Enterprise: return RsnParams::enterprise();
    case Security::EnterpriseFt: return RsnParams::enterpriseFt();
    // Suite B 192-bit: GCMP-256 is used for both group and pairwise, management frame protection
    // is set as both required and capable, and BIP-GMAC-256 protects group management frames.
    case Security::Enterprise192: {
        RsnParams r;
        r.groupCipher = suite::kGcmp256;
        r.pairwise = {suite::kGcmp256};
        r.akms = {kAkmSuiteB192};
        r.capabilities = suite::kMfpRequired | suite::kMfpCapable;
        r.groupManagementCipher = kBipGmac256;
        return r;
    }
    default: return RsnParams::psk();
    }
}

// Open, WEP and WPA-only APs send no RSN element. WPA-only and mixed APs instead get the WPA
// vendor element near the end of buildIes.
bool sendsRsn(Security s) { return s != Security::Open && s != Security::Wep && s != Security::Wpa; }

// Every AP announces the 20 MHz short guard interval. AC and later add LDPC and STBC, and 40 MHz
// capability adds the 40 MHz width and guard-interval bits.
uint16_t htCapInfo(const ApSpec& ap) {
    uint16_t c = ht::kSgi20;
    if (ap.standard >= Standard::AC) c |= ht::kLdpc | ht::kTxStbc | ht::kRxStbc1;
    if (capable40(ap)) c |= ht::kWidth40 | ht::kSgi40;
    return c;
}

uint32_t vhtCapInfo(const ApSpec& ap) {
    uint32_t c = vht::kMaxMpdu11454 | vht::kRxLdpc | vht::kSgi80 | vht::kTxStbc;
    if (capable160(ap)) c |= vht::kWidth160 | vht::kSgi160;
    if (has(ap, feature::kBeamforming)) c |= vht::kSuBeamformer | vht::kSuBeamformee | vht::kMuBeamformer;
    return c;
}

// 2.4 GHz announces only its 40 MHz set. 5 and 6 GHz announce 40/80 MHz and add 160 MHz when the
// AP is capable of it.
uint8_t heWidthSet(const ApSpec& ap) {
    if (ap.band == Band::G24) return he::kWidth40In24;
    return static_cast<uint8_t>(he::kWidth40And80 | (capable160(ap) ? he::kWidth160 : 0));
}

// Gives the EHT Operation channel width code. 20 MHz and any unlisted width give 0; for example,
// 160 gives 3.
uint8_t ehtWidthCode(uint16_t widthMhz) {
    switch (widthMhz) {
    case 40: return 1;
    case 80: return 2;
    case 160: return 3;
    case 320: return 4;
    default: return 0;
    }
}

// Assigns the link ID by band (2.4 GHz 0, 5 GHz 1, 6 GHz 2), so each band's link within one MLD
// has its own ID.
uint8_t linkIdOf(Band band) { return band == Band::G24 ? 0 : (band == Band::G5 ? 1 : 2); }

// The other half of an OWE transition pair: the open BSS and the hidden OWE
// BSS sit next to each other in the last octet.
std::vector<uint8_t> oweTransitionData(const ApSpec& ap) {
    layout::Mac partner = ap.bssid;
    std::string ssid;
    if (ap.security == Security::Owe) {
        // The OWE side names the BSSID one below its own and takes that row's SSID from the table;
        // if no row has that BSSID, the SSID stays empty. The octet wraps, so 0x00 becomes 0xFF.
        partner[5] = static_cast<uint8_t>(partner[5] - 1);
        for (const ApSpec& other : apTable()) {
            if (other.bssid == partner) ssid = std::string(other.ssid);
        }
    } else {
        // The open side names the BSSID one above its own and builds the SSID by appending -OWE to
        // its own, without consulting the table.
        partner[5] = static_cast<uint8_t>(partner[5] + 1);
        ssid = std::string(ap.ssid) + "-OWE";
    }
    // The element body is six BSSID octets, one length octet, then the SSID bytes; for example, a
    // 5-byte SSID gives 12 bytes.
    std::vector<uint8_t> data(partner.begin(), partner.end());
    data.push_back(static_cast<uint8_t>(ssid.size()));
    data.insert(data.end(), ssid.begin(), ssid.end());
    return data;
}

}  // namespace

// The switch covers every Standard, so the trailing return only serves values outside the enum.
uint32_t phyTypeOf(Standard standard) {
    switch (standard) {
    case Standard::B: return layout::kPhyHrDsss;
    case Standard::G: return layout::kPhyErp;
    case Standard::A: return layout::kPhyOfdm;
    case Standard::N: return layout::kPhyHt;
    case Standard::AC: return layout::kPhyVht;
    case Standard::AX: return layout::kPhyHe;
    case Standard::BE: return layout::kPhyEht;
    }
    return layout::kPhyUnknown;
}

// Outside 2.4 GHz the AP sends eight rates; on 2.4 GHz it sends four for 11b and twelve for the
// other standards.
std::vector<uint8_t> ratesOf(const ApSpec& ap) {
    if (ap.band != Band::G24) return {0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C};
    if (ap.standard == Standard::B) return {0x82, 0x84, 0x8B, 0x96};
    return {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24, 0x30, 0x48, 0x60, 0x6C};
}

// Mesh APs leave ESS clear. Any security other than Open sets the privacy bit, WEP included.
uint16_t capabilityOf(const ApSpec& ap, uint8_t channel) {
    uint16_t c = isMesh(ap) ? 0 : 0x0001;            // ESS
    if (ap.security != Security::Open) c |= 0x0010;  // privacy
    if (ap.band == Band::G24) {
        c |= 0x0020;                                  // short preamble
        if (ap.standard != Standard::B) c |= 0x0400;  // short slot time
    }
    // Spectrum management is set only for 5 GHz channels 52 to 144 inclusive; for example, channel
    // 100 sets it, while 36 and 149 do not.
    if (ap.band == Band::G5 && channel >= 52 && channel <= 144) c |= 0x0100;  // spectrum management (DFS)
    if (has(ap, feature::kRm)) c |= 0x1000;                                   // radio measurement
    return c;
}

// The channel plan is computed once from the state's channel and width and feeds the HT, VHT and
// HE operation elements, while EHT Operation computes its centres directly.
Buffer buildIes(const ApSpec& ap, const ApState& state) {
    const ChannelPlan plan = planChannel(ap.band, state.channel, state.widthMhz, has(ap, feature::kLegacy160));
    IeBuilder b;
    b.ssid(ap.ssid);
    b.supportedRates(ratesOf(ap));
    // DS Parameter Set is sent only on 2.4 GHz and carries the state's channel, so a channel
    // change shows up in the elements.
    if (ap.band == Band::G24) b.dsParameter(state.channel);
    b.raw(5, {0x00, 0x01, 0x00, 0x00});  // TIM: DTIM every beacon
    if (!ap.country.empty()) b.country(ap.country, ap.countryFirstChannel, ap.countryChannels, ap.powerDbm);
    if (ap.band == Band::G24 && ap.standard != Standard::B) b.raw(42, {0x00});  // ERP information
    if (sendsRsn(ap.security)) b.rsn(rsnOf(ap.security));
    // Station count and utilisation come from the spec rather than the state, so they stay the
    // same from scan to scan.
    if (has(ap, feature::kBssLoad)) b.bssLoad(ap.stations, ap.utilisation, 31250);
    // Only an AP with a nonzero maximum BSSID indicator sends the element. A profile without an
    // SSID element leaves m.ssid unset, which the intents show as "(MBSSID)".
    if (ap.maxBssidIndicator > 0) {
        std::vector<MbssidProfile> profiles;
        for (const Profile& p : ap.profiles) {
            MbssidProfile m;
            if (p.hasSsidElement) m.ssid = std::vector<uint8_t>(p.ssid.begin(), p.ssid.end());
            m.bssidIndex = p.index;
            profiles.push_back(m);
        }
        b.multipleBssid(ap.maxBssidIndicator, profiles);
    }
    if (has(ap, feature::kRm)) b.rmEnabledCapabilities();
    if (has(ap, feature::kFt)) b.mobilityDomain(kOfficeMobilityDomain);
    if (speaksHt(ap)) {
        // Sends one 0xFF MCS byte per spatial stream, capped at four; for example, 2 streams give
        // two bytes.
        b.htCapabilities(htCapInfo(ap), std::vector<uint8_t>(std::min<size_t>(ap.streams, 4), 0xFF));
        b.htOperation(state.channel, plan.htSecondaryOffset, plan.htAnyWidth);
    }
    if (ap.standard >= Standard::N) {
        // The same TWT feature flag fills both of the builder's TWT arguments.
        b.extendedCapabilities(has(ap, feature::kBssTransition), has(ap, feature::kTwt), has(ap, feature::kTwt));
    }
    if (isMesh(ap)) {
        b.meshId(ap.meshId);
        // Mesh Configuration: HWMP, airtime, no congestion control, neighbour offset sync, SAE.
        b.raw(113, {0x01, 0x01, 0x00, 0x01, 0x01, 0x12, 0x09});
    }
    if (speaksVht(ap)) {
        b.vhtCapabilities(vhtCapInfo(ap), ap.streams);
        b.vhtOperation(plan.vhtWidth, plan.vhtCentre0, plan.vhtCentre1);
    }
    if (speaksHe(ap)) {
        b.heCapabilities(heWidthSet(ap), ap.streams);
        HeOperationParams op;
        // A positive spec colour is sent as is. A negative one is sent as colour 17 with the
        // disabled bit set, and zero stays zero.
        op.bssColor = static_cast<uint8_t>(ap.bssColor > 0 ? ap.bssColor : (ap.bssColor < 0 ? 17 : 0));
        op.colorDisabled = ap.bssColor < 0;
        if (ap.band == Band::G6) {
            op.sixGhz = HeOperationParams::SixGhz{state.channel, plan.heWidth6g, plan.he6gCentre0, plan.he6gCentre1, 6};
        }
        b.heOperation(op);
        if (ap.band == Band::G6) b.he6GhzBandCapabilities();
    }
    if (ap.standard == Standard::BE) {
        // 320 MHz capability is announced only on 6 GHz, whatever width the spec lists for other
        // bands.
        b.ehtCapabilities(capable160(ap), ap.band == Band::G6 && capable320(ap), ap.streams);
        // CCFS0 on the 20/40/80 MHz centre, or on the primary half (80 or 160
        // MHz) with CCFS1 on the whole channel's centre.
        const bool wide = state.widthMhz >= 160;
        // For example, 160 MHz gives code 3, with CCFS0 on the centre of the primary 80 MHz and
        // CCFS1 on the centre of the whole 160. 80 MHz gives code 2, the 80 MHz centre, and a
        // CCFS1 of 0.
        b.ehtOperation(ehtWidthCode(state.widthMhz),
                       centreChannel(ap.band, state.channel, wide ? state.widthMhz / 2 : state.widthMhz),
                       wide ? centreChannel(ap.band, state.channel, state.widthMhz) : 0);
        if (has(ap, feature::kMultiLink)) b.multiLink(ap.mldMac, linkIdOf(ap.band));
    }
    if (has(ap, feature::kOweTransition)) b.vendor(kOuiWfa, kWfaOweTransition, oweTransitionData(ap));
    // WPA-only and mixed WPA/WPA2 APs add the WPA vendor element with TKIP PSK parameters.
    if (ap.security == Security::Wpa || ap.security == Security::WpaWpa2) b.wpaVendor(RsnParams::tkipPsk());
    if (has(ap, feature::kWmm)) b.wmm();
    if (has(ap, feature::kWps)) {
        b.wps();
        b.vendor(kOuiBroadcom, 2, {0x02, 0x00, 0x1C, 0x00, 0x00});  // chipset vendor element
    }
    return b.bytes();
}

}  // namespace nimbrela::demo
