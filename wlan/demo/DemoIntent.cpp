#include <algorithm>
#include <string>

#include "wlan/MacAddress.h"
#include "wlan/demo/DemoChannels.h"
#include "wlan/demo/DemoEnvironment.h"

// What a demo AP means to send, in the terms the scan list shows: the reading
// of the elements written by DemoIes.cpp, stated from the AP's parameters.

namespace nimbrela::demo {

namespace {

const char* bandText(Band band) {
    switch (band) {
    case Band::G24: return "2.4G";
    case Band::G5: return "5G";
    case Band::G6: return "6G";
    }
    return "?";
}

const char* phyText(Standard s) {
    switch (s) {
    case Standard::B: return "11b";
    case Standard::G: return "11g";
    case Standard::A: return "11a";
    case Standard::N: return "11n";
    case Standard::AC: return "11ac";
    case Standard::AX: return "11ax";
    case Standard::BE: return "11be";
    }
    return "?";
}

// The first pairwise cipher and the first AKM of the RSN element decide;
// without one, the WPA element, then the privacy bit.
const char* securityText(Security s) {
    switch (s) {
    case Security::Open: return "Open";
    case Security::Wep: return "WEP";
    case Security::Wpa: return "WPA";
    case Security::WpaWpa2: return "WPA2-PSK(AES)";
    case Security::Wpa2Psk: return "WPA2-PSK(AES)";
    case Security::Wpa2PskTkip: return "WPA2-PSK(TKIP)";
    case Security::Wpa3Sae: return "WPA3-SAE(AES)";
    case Security::Wpa3SaeGcmp: return "WPA3-SAE(GCMP)";
    case Security::SaeTransition: return "WPA2-PSK(AES)";  // PSK is listed first
    case Security::Owe: return "WPA3-OWE(AES)";
    case Security::Enterprise: return "WPA2-802.1X(AES)";
    case Security::EnterpriseFt: return "WPA2-802.1X(AES)";
    case Security::Enterprise192: return "WPA2(?)";  // Suite B AKM and GCMP-256 have no names
    }
    return "";
}

// Text bytes as the list shows them: control codes become ".".
std::string shownText(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 32) c = '.';
    }
    return out;
}

std::string span(int low, int high, int primary) {
    return std::to_string(low) + "~" + std::to_string(high) + " P" + std::to_string(primary);
}

// The channel span as the list writes it. HT Operation gives the secondary
// side of 40 MHz, on 6 GHz the centre the HE 6 GHz Operation names; from 80 MHz
// on every 5 and 6 GHz AP names the centre of its whole channel (VHT, HE 6 GHz
// or EHT Operation).
std::string chSpanOf(const ApSpec& ap, const ApState& s) {
    const int p = s.channel;
    if (s.widthMhz <= 20) return std::to_string(p);
    const ChannelPlan plan = planChannel(ap.band, s.channel, s.widthMhz, (ap.features & feature::kLegacy160) != 0);
    const bool ht = ap.band != Band::G6 && ap.standard >= Standard::N;
    if (s.widthMhz == 40) {
        int offset = ht ? plan.htSecondaryOffset : 0;
        if (ap.band == Band::G6) offset = plan.he6gCentre0 == p + 2 ? 1 : plan.he6gCentre0 == p - 2 ? 3 : 0;
        if (offset == 1) return std::to_string(p) + "(P)+" + std::to_string(p + 4);
        if (offset == 3) return std::to_string(p - 4) + "+" + std::to_string(p) + "(P)";
        return std::to_string(p);
    }
    const int c = centreChannel(ap.band, s.channel, s.widthMhz);
    const int half = s.widthMhz == 80 ? 6 : s.widthMhz == 160 ? 14 : 30;
    return span(c - half, c + half, p);
}

}  // namespace

std::string macText(const layout::Mac& mac) { return MacAddress(mac).text(); }

int32_t maxRateMbps(const ApSpec& ap, int32_t widthMhz) {
    if (ap.standard == Standard::BE) {
        return widthMhz == 40 ? 688 : widthMhz == 80 ? 1441 : widthMhz == 160 ? 2882 : widthMhz == 320 ? 5765 : 344;
    }
    if (ap.standard >= Standard::AX) {
        return widthMhz == 40 ? 287 : widthMhz == 80 ? 600 : widthMhz == 160 ? 1201 : 143;
    }
    if (ap.standard == Standard::AC && ap.band == Band::G5) {
        const int32_t perStream = widthMhz == 40 ? 200 : widthMhz == 80 ? 433 : widthMhz == 160 ? 867 : 87;
        return perStream * std::max<int32_t>(1, ap.streams);
    }
    if (ap.standard >= Standard::N && ap.band != Band::G6) {
        return std::min<int32_t>(ap.streams, 4) * (widthMhz < 40 ? 72 : 150);
    }
    return 0;
}

ApIntent intentOf(size_t apIndex, const ApSpec& ap, const ApState& s) {
    ApIntent x;
    x.apIndex = apIndex;
    if (ap.ssid.empty()) {
        x.ssid = "(ステルス)";
    } else {
        x.ssid = ap.ssidText.empty() ? shownText(ap.ssid) : std::string(ap.ssidText);
    }
    x.bssid = macText(ap.bssid);
    x.band = bandText(ap.band);
    x.ch = s.channel;
    x.phy = phyText(ap.standard);
    x.rssi = s.rssiDbm;
    x.quality = std::clamp((s.rssiDbm + 100) * 2, 0, 100);
    x.width = s.widthMhz;
    x.chSpan = chSpanOf(ap, s);
    if (ap.standard >= Standard::AX) x.bssColor = ap.bssColor;
    if (ap.features & feature::kBssLoad) {
        x.staCount = ap.stations;
        x.chUtil = ap.utilisation * 100 / 255;
    }
    x.sec = securityText(ap.security);
    x.maxRate = maxRateMbps(ap, s.widthMhz);
    x.beacon = ap.beaconTu * 1024 / 1000;
    if (!ap.country.empty()) {
        x.country = std::string(ap.country);
        x.eirp = ap.powerDbm;
    }
    if (ap.features & feature::kRm) x.roam += 'k';
    if (ap.features & feature::kBssTransition) x.roam += 'v';
    if (ap.features & feature::kFt) x.roam += 'r';
    if (x.roam.empty()) x.roam.push_back('-');
    x.meshId = shownText(ap.meshId);
    if (ap.standard == Standard::BE && (ap.features & feature::kMultiLink)) x.mldAddress = macText(ap.mldMac);
    x.tsfUs = s.tsfUs;
    return x;
}

}  // namespace nimbrela::demo
