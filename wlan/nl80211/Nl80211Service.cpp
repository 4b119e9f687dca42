/*
 * Implements the nl80211-backed WlanService. Each public call first checks its handle with
 * startCall, then maps the interface GUID to a station-type interface through listStations. It
 * then asks the kernel over the one shared channel and encodes the answer with the layout helpers.
 * Interface, station-dump and scan-dump answers are kept in answers_ and reused until answerLife
 * passes. fail() records the kernel's text, drops that whole cache and turns the errno into a
 * WlanError. Scans go through the scan requester rather than the channel; scan notices from the
 * listener drop the kept scan results of the interface they name.
 */
#include "wlan/nl80211/Nl80211Service.h"

#include <linux/nl80211.h>
#include <netlink/attr.h>

#include <algorithm>

#include "wlan/nl80211/KernelNetlinkChannel.h"
#include "wlan/nl80211/KernelNetlinkListener.h"
#include "wlan/nl80211/Nl80211Map.h"
#include "wlan/nl80211/SystemInfo.h"
#include "wlan/service/BssFromIes.h"
#include "wlan/service/Layouts.h"
#include "wlan/service/SurveyLayout.h"
#include "wlan/service/WlanError.h"

namespace nimbrela {

namespace {

std::u16string widen(const std::string& text) {
    // Interface and driver names are ASCII; anything else shows as '?'.
    std::u16string out;
    for (unsigned char c : text) out.push_back(c < 0x80 ? c : u'?');
    return out;
}

// nla_put_u32 gives 0 on success; the bool lets a request's attribute callback report that the
// attribute did not fit.
bool putIfindex(nl_msg* msg, uint32_t ifindex) { return nla_put_u32(msg, NL80211_ATTR_IFINDEX, ifindex) == 0; }

}  // namespace

// Empty options are filled with the kernel-backed defaults, so the rest of the class never checks
// them for emptiness.
Nl80211Service::Nl80211Service(Nl80211Options options) : options_(std::move(options)) {
    if (!options_.openChannel) options_.openChannel = openNl80211Channel;
    if (!options_.openListener) options_.openListener = openNl80211Listener;
    if (!options_.scanRequester) options_.scanRequester = std::make_shared<SystemScanRequester>();
}
Nl80211Service::~Nl80211Service() = default;

WlanError Nl80211Service::fail(const NlStatus& status) {
    // Resetting answers_ also zeroes `since`, so the next answers() call treats the cache as
    // expired and restarts its clock.
    lastError_ = status.text;
    // An interface may have gone or changed: the next call asks afresh.
    answers_ = {};
    return statusOfErrno(status.error);
}

WlanError Nl80211Service::openHandle(WlanHandle& handle) {
    lastError_.clear();
    // The channel is reopened only when it is missing or no longer usable; if opening fails, no
    // handle is issued and `handle` is left untouched.
    if (!channel_ || !channel_->usable()) {
        channel_.reset();
        OpenedChannel opened = options_.openChannel(options_.timeout);
        if (!opened.channel) return fail(opened.status);
        channel_ = std::move(opened.channel);
    }
    // Handles are plain counters starting at 1, and all of them share channel_.
    handle = nextHandle_++;
    handles_.insert(handle);
    return WlanError::None;
}

// Closing the last handle keeps the channel open for later handles.
void Nl80211Service::closeHandle(WlanHandle handle) { handles_.erase(handle); }

NetlinkChannel* Nl80211Service::startCall(WlanHandle handle) {
    lastError_.clear();
    return handles_.count(handle) != 0 ? channel_.get() : nullptr;
}

Nl80211Service::Answers& Nl80211Service::answers() {
    // Example with the default 100 ms life: answers kept at t are reused at t+60 ms, but at t+100
    // ms or later everything is dropped and `since` becomes now.
    const auto now = std::chrono::steady_clock::now();
    if (now - answers_.since >= options_.answerLife) {
        answers_ = {};
        answers_.since = now;
    }
    return answers_;
}

WlanError Nl80211Service::listStations(NetlinkChannel& ch, std::vector<Station>& out) {
    // A kept list is copied out, so callers may move from their copy.
    if (const auto& known = answers().stations) {
        out = *known;
        return WlanError::None;
    }
    std::vector<NlInterface> all;
    const NlStatus status = ch.request(NL80211_CMD_GET_INTERFACE, true, nullptr, [&](nlmsghdr* h) {
        if (auto iface = parseInterface(h)) all.push_back(std::move(*iface));
    });
    if (!status.ok()) return fail(status);
    // Sorting by ifindex keeps the order of the addresses handed to interfaceGuids the same from
    // dump to dump; guids[i] is taken to belong to stations[i].
    std::sort(all.begin(), all.end(), [](const NlInterface& a, const NlInterface& b) { return a.ifindex < b.ifindex; });
    out.clear();
    std::vector<NlInterface> stations;
    std::vector<InterfaceAddresses> addresses;
    for (auto& iface : all) {
        if (iface.iftype != NL80211_IFTYPE_STATION) continue;
        addresses.push_back({permanentMac(options_.sysRoot, iface.name), iface.mac});
        stations.push_back(std::move(iface));
    }
    const std::vector<Guid> guids = interfaceGuids(addresses);
    for (size_t i = 0; i < stations.size(); ++i) {
        std::string driver = driverName(options_.sysRoot, stations[i].name);
        out.push_back(Station{std::move(stations[i]), guids[i], std::move(driver)});
    }
    // answers() is called again rather than reusing a reference, because the request above may
    // have outlasted the answer life.
    answers().stations = out;
    return WlanError::None;
}

WlanError Nl80211Service::resolve(NetlinkChannel& ch, const Guid& guid, Station& out) {
    std::vector<Station> stations;
    if (const WlanError rc = listStations(ch, stations); rc != WlanError::None) return rc;
    // A linear search is enough; a GUID with no match means the interface is no longer a station.
    for (auto& s : stations) {
        if (s.guid == guid) {
            out = std::move(s);
            return WlanError::None;
        }
    }
    return WlanError::NotFound;  // the interface went away
}

template <typename Item>
WlanError Nl80211Service::interfaceDump(NetlinkChannel& ch, uint8_t command, uint32_t ifindex,
                                       std::map<uint32_t, std::vector<Item>> Answers::*kept,
                                       std::optional<Item> (*parse)(nlmsghdr*), std::vector<Item>& out) {
    // The member pointer selects either the peers map or the bsses map, so one body serves both
    // dumps.
    const auto& known = answers().*kept;
    if (const auto it = known.find(ifindex); it != known.end()) {
        out = it->second;
        return WlanError::None;
    }
    // On a cache miss the parser appends to out, so it must start empty.
    out.clear();
    const NlStatus status = ch.request(
        command, true, [&](nl_msg* m) { return putIfindex(m, ifindex); },
        [&](nlmsghdr* h) {
            if (auto item = parse(h)) out.push_back(std::move(*item));
        });
    if (!status.ok()) return fail(status);
    // Asked again: the answers may have expired while the kernel answered.
    (answers().*kept)[ifindex] = out;
    return WlanError::None;
}

WlanError Nl80211Service::stationDump(NetlinkChannel& ch, uint32_t ifindex, std::vector<NlStation>& out) {
    return interfaceDump(ch, NL80211_CMD_GET_STATION, ifindex, &Answers::peers, parseStation, out);
}

WlanError Nl80211Service::scanDump(NetlinkChannel& ch, uint32_t ifindex, std::vector<NlBss>& out) {
    return interfaceDump(ch, NL80211_CMD_GET_SCAN, ifindex, &Answers::bsses, parseScanResult, out);
}

WlanError Nl80211Service::enumInterfaces(WlanHandle handle, Buffer& out) {
    NetlinkChannel* ch = startCall(handle);
    if (!ch) return WlanError::Generic;
    std::vector<Station> stations;
    if (const WlanError rc = listStations(*ch, stations); rc != WlanError::None) return rc;
    std::vector<layout::InterfaceFields> fields;
    for (const auto& s : stations) {
        layout::InterfaceFields f;
        f.guid = s.guid;
        // Example: "wlan0" with driver "iwlwifi" reads "wlan0 (iwlwifi)"; without a driver name it
        // reads just "wlan0".
        f.description = widen(s.driver.empty() ? s.nl.name : s.nl.name + " (" + s.driver + ")");
        std::vector<NlStation> peers;
        // An interface that cannot be asked (it went down just now) counts as disconnected.
        if (stationDump(*ch, s.nl.ifindex, peers) == WlanError::None) f.state = interfaceStateOf(peers);
        else f.state = layout::kStateDisconnected;
        fields.push_back(std::move(f));
    }
    out = layout::encodeInterfaceList(fields);
    return WlanError::None;
}

WlanError Nl80211Service::scan(WlanHandle handle, const Guid& iface) {
    NetlinkChannel* ch = startCall(handle);
    if (!ch) return WlanError::Generic;
    Station s;
    if (const WlanError rc = resolve(*ch, iface, s); rc != WlanError::None) return rc;
    // NetworkManager, iwd or the helper asks the kernel: this process holds no
    // capability. A refusal leaves the cached results readable.
    const RoutedReply routed = options_.scanRequester->request({s.nl.ifindex, s.nl.name});
    // The reply text is kept even when the scan was accepted, so lastErrorText can say which path
    // handled it.
    lastError_ = scanReplyText(routed.path, routed.reply);
    const WlanError status = statusOfScanReply(routed.reply);
    // Results read from now on may be those of the new scan.
    if (status == WlanError::None) answers().bsses.erase(s.nl.ifindex);
    return status;
}

std::string Nl80211Service::scanRouteText(WlanHandle handle, const Guid& iface) {
    NetlinkChannel* ch = startCall(handle);
    // Any failure, from a closed handle to an unknown GUID, yields an empty string.
    if (!ch) return {};
    Station s;
    if (resolve(*ch, iface, s) != WlanError::None) return {};
    return nimbrela::scanRouteText(options_.scanRequester->route({s.nl.ifindex, s.nl.name}));
}

int Nl80211Service::resultsReadyFd() {
    if (!listenerTried_) {
        // The flag is set before the attempt, so a listener that fails to open is never retried.
        listenerTried_ = true;
        listener_ = options_.openListener("scan").listener;
    }
    return listener_ ? listener_->fd() : -1;
}

bool Nl80211Service::takeResultsReady() {
    if (!listener_) return false;
    bool ready = false;
    // answers_ is touched directly rather than through answers(), so draining never restarts the
    // answer-life clock.
    const NlStatus status = listener_->drain([&](nlmsghdr* h) {
        if (const auto ifindex = newScanResultsIfindex(h)) {
            // The scan results kept for this refresh are older than the kernel's.
            answers_.bsses.erase(*ifindex);
            ready = true;
        }
    });
    if (!status.ok()) {
        // Notices were lost: one of them may have been new results.
        answers_ = {};
        ready = true;
    }
    return ready;
}

std::optional<uint64_t> Nl80211Service::hostClockNow() const {
    const uint64_t ns = boottimeNowNs();
    // A reading of 0 is treated as no clock available.
    if (ns == 0) return std::nullopt;
    // Converts nanoseconds to 100 ns units: 1,500,000,000 ns gives 15,000,000.
    return ns / 100;
}

WlanError Nl80211Service::getNetworkBssList(WlanHandle handle, const Guid& iface, Buffer& out) {
    NetlinkChannel* ch = startCall(handle);
    if (!ch) return WlanError::Generic;
    Station s;
    if (const WlanError rc = resolve(*ch, iface, s); rc != WlanError::None) return rc;
    std::vector<NlBss> bsses;
    if (const WlanError rc = scanDump(*ch, s.nl.ifindex, bsses); rc != WlanError::None) return rc;
    std::vector<layout::BssFields> entries;
    entries.reserve(bsses.size());
    // One timestamp taken after the dump serves every entry, so all ages are measured against the
    // same instant.
    const uint64_t dumpedNs = boottimeNowNs();
    for (const auto& b : bsses) entries.push_back(bssFieldsOf(b, dumpedNs));
    out = layout::encodeBssList(entries);
    return WlanError::None;
}

WlanError Nl80211Service::surveyDump(NetlinkChannel& ch, uint32_t ifindex, std::vector<NlSurvey>& out) {
    // Survey dumps are never kept between calls; results are appended, so the caller passes an
    // empty vector.
    const NlStatus status = ch.request(
        NL80211_CMD_GET_SURVEY, true, [&](nl_msg* m) { return putIfindex(m, ifindex); },
        [&](nlmsghdr* h) {
            if (auto c = parseSurvey(h)) out.push_back(*c);
        });
    return status.ok() ? WlanError::None : fail(status);
}

WlanError Nl80211Service::queryInterface(WlanHandle handle, const Guid& iface, WlanOpcode opcode, Buffer& out) {
    NetlinkChannel* ch = startCall(handle);
    if (!ch) return WlanError::Generic;
    Station s;
    if (const WlanError rc = resolve(*ch, iface, s); rc != WlanError::None) return rc;

    switch (opcode) {
    case WlanOpcode::CurrentConnection:
    case WlanOpcode::Statistics: {
        std::vector<NlStation> peers;
        if (const WlanError rc = stationDump(*ch, s.nl.ifindex, peers); rc != WlanError::None) return rc;
        const auto ap = associatedStation(peers);
        if (!ap) return WlanError::InvalidState;  // not associated
        if (opcode == WlanOpcode::Statistics) {
            out = layout::encodeStatistics(statisticsOf(*ap));
            return WlanError::None;
        }
        // SSID and PHY type from the associated BSS of the scan results (the ones
        // this refresh lists, when it has asked for them already).
        std::vector<uint8_t> ssid = s.nl.ssid;
        uint32_t phyType = layout::kPhyUnknown;
        std::vector<NlBss> bsses;
        // A failed scan dump does not fail the query: the PHY type stays unknown and the SSID
        // stays as it was.
        if (scanDump(*ch, s.nl.ifindex, bsses) == WlanError::None) {
            for (const auto& b : bsses) {
                // Only the first BSS whose BSSID equals the associated peer's MAC is used.
                if (b.bssid != ap->mac) continue;
                const layout::BssFields f = bssFieldsOf(b);
                phyType = f.phyType;
                if (ssid.empty()) ssid = f.ssid;
                break;
            }
        }
        out = layout::encodeConnection(connectionOf(*ap, ssid, phyType));
        return WlanError::None;
    }
    case WlanOpcode::ChannelNumber: {
        if (!s.nl.freqMhz) return WlanError::InvalidState;  // no operating channel
        out = layout::encodeChannel(channelOf(*s.nl.freqMhz));
        return WlanError::None;
    }
    case WlanOpcode::RadioState: {
        // The per-phy rfkill state in sysfs is tried first, then the rfkill device.
        std::optional<RfkillState> state = rfkillOfPhy(options_.sysRoot, phyName(options_.sysRoot, s.nl.name));
        if (!state) state = rfkillFromDevice(options_.rfkillDevice);
        if (!state) return WlanError::NotSupported;
        layout::RadioPhyState phy;
        phy.software = state->softBlocked ? layout::kRadioOff : layout::kRadioOn;
        phy.hardware = state->hardBlocked ? layout::kRadioOff : layout::kRadioOn;
        out = layout::encodeRadioState({phy});
        return WlanError::None;
    }
    case WlanOpcode::NoiseFloor: {
        std::vector<NlSurvey> channels;
        if (const WlanError rc = surveyDump(*ch, s.nl.ifindex, channels); rc != WlanError::None) return rc;
        const std::optional<NlSurvey> inUse = noiseFloorOf(channels);
        if (!inUse) return WlanError::NotSupported;  // the driver reports no noise
        out = layout::encodeNoiseFloor(*inUse->noiseDbm, inUse->freqMhz);
        return WlanError::None;
    }
    case WlanOpcode::ChannelSurvey: {
        std::vector<NlSurvey> channels;
        if (const WlanError rc = surveyDump(*ch, s.nl.ifindex, channels); rc != WlanError::None) return rc;
        out = layout::encodeChannelSurvey(channelSurveysOf(channels));
        return WlanError::None;
    }
    case WlanOpcode::SupportedInfrastructureAuthCipherPairs: {
        NlWiphy wiphy;
        // Setting index before the dump lets mergeWiphy reject messages of other wiphys; its
        // return value is ignored because such messages add nothing.
        wiphy.index = s.nl.wiphy;
        const NlStatus status = ch->request(
            NL80211_CMD_GET_WIPHY, true,
            [&](nl_msg* m) {
                return nla_put_u32(m, NL80211_ATTR_WIPHY, s.nl.wiphy) == 0 &&
                       nla_put_flag(m, NL80211_ATTR_SPLIT_WIPHY_DUMP) == 0;
            },
            [&](nlmsghdr* h) { mergeWiphy(h, wiphy); });
        if (!status.ok()) return fail(status);
        // A wiphy whose messages listed no cipher suites is reported as unsupported, not as an
        // empty list.
        if (wiphy.cipherSuites.empty()) return WlanError::NotSupported;
        out = layout::encodeAuthCipherPairs(authCipherPairsOf(wiphy));
        return WlanError::None;
    }
    }
    // Reached only by opcodes that no case above handles.
    return WlanError::NotSupported;
}

}  // namespace nimbrela
