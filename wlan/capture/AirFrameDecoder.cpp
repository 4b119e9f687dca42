#include "wlan/capture/AirFrameDecoder.h"

#include <algorithm>
#include <cstdint>

#include "wlan/IeWalker.h"
#include "wlan/capture/Airtime.h"
#include "wlan/capture/Dot11Header.h"

namespace nimbrela {

namespace {

// Management subtypes.
constexpr uint8_t kAssociationRequest = 0, kReassociationRequest = 2, kProbeRequest = 4, kProbeResponse = 5,
                  kBeacon = 8, kDisassociation = 10, kDeauthentication = 12;
constexpr uint8_t kQosSubtypeBit = 0x8;
// Fixed fields before the elements of each management body.
constexpr size_t kBeaconFixed = 12;               // timestamp, interval, capability
constexpr size_t kAssociationFixed = 4;           // capability, listen interval
constexpr size_t kReassociationFixed = 10;        // and the current AP's address
constexpr uint16_t kDurationIsId = 0x8000;        // the field holds an AID, not a time
constexpr size_t kMaxSsidLength = 32;
constexpr uint8_t kSsidElement = 0;

bool isGroup(const std::array<uint8_t, 6>& a) { return a[0] & 1; }
MacAddress unicast(const std::array<uint8_t, 6>& a) { return isGroup(a) ? MacAddress() : MacAddress(a); }

// The SSID element among the elements from `from` on; nullopt when there is none.
std::optional<std::span<const uint8_t>> ssidElement(std::span<const uint8_t> body, size_t from) {
    std::optional<std::span<const uint8_t>> ssid;
    if (from > body.size()) return ssid;
    walkIes(body, from, body.size(), [&](const InfoElement& e) {
        if (!ssid && e.id == kSsidElement) ssid = e.body.first(std::min<size_t>(e.body.size(), kMaxSsidLength));
    });
    return ssid;
}

void keepSsid(std::span<const uint8_t> ssid, AirLog& log, AirFrame& out) {
    if (ssid.empty() || log.ssidBytes.size() > UINT32_MAX - kMaxSsidLength) return;
    out.ssidOffset = static_cast<uint32_t>(log.ssidBytes.size());
    out.ssidSize = static_cast<uint8_t>(ssid.size());
    log.ssidBytes.insert(log.ssidBytes.end(), ssid.begin(), ssid.end());
}

void decodeManagement(const Dot11Header& h, AirLog& log, AirFrame& out) {
    out.bssid = unicast(h.addr3);
    switch (h.subtype) {
    case kBeacon: {
        out.kind = AirFrameKind::Beacon;
        const auto ssid = ssidElement(h.body, kBeaconFixed);
        out.hiddenSsid = ssid && std::all_of(ssid->begin(), ssid->end(), [](uint8_t b) { return b == 0; });
        if (ssid && !out.hiddenSsid) keepSsid(*ssid, log, out);
        break;
    }
    case kProbeRequest:
        out.kind = AirFrameKind::ProbeRequest;
        out.station = unicast(h.addr2);
        out.fromStation = true;
        if (const auto ssid = ssidElement(h.body, 0)) keepSsid(*ssid, log, out);
        break;
    case kProbeResponse:
        out.kind = AirFrameKind::ProbeResponse;
        out.station = unicast(h.addr1);
        if (const auto ssid = ssidElement(h.body, kBeaconFixed)) keepSsid(*ssid, log, out);
        break;
    case kAssociationRequest:
    case kReassociationRequest: {
        out.kind = AirFrameKind::AssociationRequest;
        out.station = unicast(h.addr2);
        out.fromStation = true;
        const size_t fixed = h.subtype == kAssociationRequest ? kAssociationFixed : kReassociationFixed;
        if (const auto ssid = ssidElement(h.body, fixed)) keepSsid(*ssid, log, out);
        break;
    }
    case kDeauthentication:
    case kDisassociation: {
        out.kind = h.subtype == kDeauthentication ? AirFrameKind::Deauthentication : AirFrameKind::Disassociation;
        // Either side may send it; the station is the address that is not the BSS.
        out.fromStation = MacAddress(h.addr2) != out.bssid;
        out.station = unicast(out.fromStation ? h.addr2 : h.addr1);
        break;
    }
    default: out.kind = AirFrameKind::Other; break;
    }
}

void decodeData(const Dot11Header& h, AirFrame& out) {
    out.kind = (h.subtype & kQosSubtypeBit) ? AirFrameKind::QosData : AirFrameKind::Data;
    if (h.toDs && !h.fromDs) {  // station to AP
        out.bssid = unicast(h.addr1);
        out.station = unicast(h.addr2);
        out.fromStation = true;
    } else if (h.fromDs && !h.toDs) {  // AP to station; a group address names no client
        out.bssid = unicast(h.addr2);
        out.station = unicast(h.addr1);
    } else if (!h.toDs && !h.fromDs) {  // ad hoc or direct link: a BSS, no AP and client
        out.bssid = unicast(h.addr3);
    }
    // Both bits: a frame between two APs (WDS, mesh) names no BSS or client.
}

}  // namespace

std::optional<AirFrame> decodeAirFrame(std::span<const uint8_t> frame, size_t airBytes, const HeardRadio& radio,
                                       AirLog& log) {
    const auto h = parseDot11Header(frame);
    if (!h) return std::nullopt;
    AirFrame out;
    out.freqMhz = radio.freqMhz;
    out.hasSignal = radio.signalDbm.has_value();
    out.signalDbm = radio.signalDbm.value_or(0);
    out.retry = h->retry;
    // The rate and length when the capture gives a rate; else the time the
    // sender reserved for what follows, which is all the frame itself says.
    const auto airtime = frameAirtimeUs(radio.rate, airBytes);
    out.airtimeUs = airtime ? *airtime : (h->durationField & kDurationIsId) ? 0 : h->durationField;
    out.rateKbps = dataRateKbps(radio.rate).value_or(0);
    switch (h->type) {
    case Dot11Header::Type::Management: decodeManagement(*h, log, out); break;
    case Dot11Header::Type::Data: decodeData(*h, out); break;
    case Dot11Header::Type::Control: out.kind = AirFrameKind::Control; break;
    case Dot11Header::Type::Extension: out.kind = AirFrameKind::Other; break;
    }
    if (out.station == out.bssid) out.station = MacAddress();
    return out;
}

}  // namespace nimbrela
