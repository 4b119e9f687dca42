/*
 * Serves the WLAN interface calls for one simulated adapter, answering each with bytes encoded by
 * the layout functions. A scan moves the radio environment and then the channel survey one step
 * on, and the BSS list reads the environment as it stands. Connection queries advance the
 * simulated link first and then read the AP it is on from the environment, while the statistics
 * counters grow by hashed amounts on each query. Every varying figure comes from noiseHash over
 * the seed, a salt and a poll or query count, so the same seed and the same call sequence give the
 * same answers.
 */
#include "wlan/demo/DemoService.h"

#include "wlan/service/SurveyLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "wlan/demo/DemoChannels.h"
#include "wlan/demo/DemoNoise.h"

namespace nimbrela {

namespace {

using namespace layout;
using demo::LinkPhase;

// Separate salts keep the noise streams apart, so one poll or query number yields unrelated draws
// for RSSI, rates and each counter. The values count up from the first.
enum Salt : uint64_t {
    kSaltLinkRssi = 0x5251,
    kSaltTxShare,
    kSaltTx,
    kSaltRx,
    kSaltMcast,
    kSaltDecrypt,
    kSaltReplay,
    kSaltRetry,
    kSaltFailed
};

const std::string kOfficeSsid = "Nimbrela-Office";

// Share of the AP's top rate that the link reaches at a signal quality.
double rateShare(int32_t quality) {
    static constexpr struct {
        int32_t quality;
        double share;
    } kSteps[] = {
        {90, 1.0}, {80, 0.9}, {70, 0.75}, {60, 0.6}, {50, 0.45}, {40, 0.3},
    };
    // Steps are checked from the highest quality down and the first one met wins. For example,
    // quality 85 gives 0.9, 40 gives 0.3, and anything below 40 gives 0.15.
    for (const auto& s : kSteps) {
        if (quality >= s.quality) return s.share;
    }
    return 0.15;
}

// kbit/s in steps of 100.
uint32_t kbps(double mbps) { return static_cast<uint32_t>(std::lround(mbps * 10.0)) * 100u; }

}  // namespace

// Starting counters are offset by the seed; for example, seed 1234 starts with 184,454 transmitted
// frames. The optional decrypt, replay and PHY counters are all set here, which later code relies
// on when it dereferences them.
DemoService::DemoService(uint64_t seed) : env_(seed), link_(seed), seed_(seed) {
    // Counters of an adapter that has been up for a while.
    stats_.unicast.transmittedFrames = 184'220 + seed % 1000;
    stats_.unicast.receivedFrames = 402'913 + seed % 997;
    stats_.unicast.decryptFailures = 3;
    stats_.unicast.tkipReplays = 0;
    stats_.multicast.receivedFrames = 12'004;
    stats_.phy = PhyCounters{.retries = 9'310 + seed % 89, .failed = 41};
}

// Every per-interface call compares its GUID with this fixed one and answers NotFound for any
// other.
const Guid& DemoService::adapterGuid() {
    static const Guid guid = {0x4E, 0x69, 0x6D, 0x62, 0x72, 0x65, 0x6C, 0x61,
                              0x80, 0x2E, 0xD0, 0xE0, 0x00, 0x00, 0x00, 0x01};
    return guid;
}

const char16_t* DemoService::adapterDescription() { return u"Nimbrela デモ無線アダプタ"; }

const std::vector<AuthCipherPair>& DemoService::authCipherPairs() {
    static const std::vector<AuthCipherPair> pairs = {
        {kAuthOpen, kCipherNone},     {kAuthOpen, kCipherWep40},      {kAuthOpen, kCipherWep104},
        {kAuthOpen, kCipherWep},      {kAuthSharedKey, kCipherWep40}, {kAuthSharedKey, kCipherWep104},
        {kAuthSharedKey, kCipherWep}, {kAuthWpa, kCipherTkip},        {kAuthWpaPsk, kCipherTkip},
        {kAuthRsna, kCipherTkip},     {kAuthRsnaPsk, kCipherTkip},    {kAuthWpa, kCipherCcmp},
        {kAuthWpaPsk, kCipherCcmp},   {kAuthRsna, kCipherCcmp},       {kAuthRsnaPsk, kCipherCcmp},
        {kAuthWpa3, kCipherGcmp256},  {kAuthWpa3Sae, kCipherCcmp},    {kAuthWpa3Sae, kCipherGcmp},
        {kAuthOwe, kCipherCcmp},      {kAuthOwe, kCipherGcmp},
    };
    return pairs;
}

WlanError DemoService::openHandle(WlanHandle& handle) {
    // Each call hands out the number after the last one; the other calls ignore the handle they
    // receive.
    handle = ++lastHandle_;
    ++openHandles_;
    return WlanError::None;
}

// The open count is clamped at zero, so extra closes cannot drive it negative.
void DemoService::closeHandle(WlanHandle) { openHandles_ = std::max(0, openHandles_ - 1); }

uint32_t DemoService::interfaceState() const {
    // Connected and Associating map to their own states. Dropped, or any value outside the switch,
    // reports disconnected.
    switch (link_.phase()) {
    case LinkPhase::Connected: return kStateConnected;
    case LinkPhase::Associating: return kStateAssociating;
    case LinkPhase::Dropped: return kStateDisconnected;
    }
    return kStateDisconnected;
}

WlanError DemoService::enumInterfaces(WlanHandle, Buffer& out) {
    InterfaceFields f;
    f.guid = adapterGuid();
    f.description = adapterDescription();
    f.state = interfaceState();
    out = encodeInterfaceList({f});
    return WlanError::None;
}

// The environment advances before the survey, so the survey reads the environment at its new step.
WlanError DemoService::scan(WlanHandle, const Guid& iface) {
    if (iface != adapterGuid()) return WlanError::NotFound;
    env_.advance();
    survey_.advance(env_);
    return WlanError::None;
}

WlanError DemoService::getNetworkBssList(WlanHandle, const Guid& iface, Buffer& out) {
    if (iface != adapterGuid()) return WlanError::NotFound;
    // Listing does not move the environment; only scan does.
    out = encodeBssList(env_.bssEntries());
    return WlanError::None;
}

WlanError DemoService::queryInterface(WlanHandle, const Guid& iface, WlanOpcode opcode, Buffer& out) {
    if (iface != adapterGuid()) return WlanError::NotFound;
    switch (opcode) {
    case WlanOpcode::CurrentConnection: return answerConnection(out);
    case WlanOpcode::Statistics: return answerStatistics(out);
    // Radio state is constant: two entries, with both values on in each.
    case WlanOpcode::RadioState: out = encodeRadioState({{kRadioOn, kRadioOn}, {kRadioOn, kRadioOn}}); return WlanError::None;
    case WlanOpcode::ChannelNumber: return answerChannel(out);
    case WlanOpcode::NoiseFloor: return answerNoiseFloor(out);
    case WlanOpcode::ChannelSurvey: out = layout::encodeChannelSurvey(survey_.channels()); return WlanError::None;
    case WlanOpcode::SupportedInfrastructureAuthCipherPairs:
        out = encodeAuthCipherPairs(authCipherPairs());
        return WlanError::None;
    }
    // Any opcode without a case above answers NotSupported.
    return WlanError::NotSupported;
}

WlanError DemoService::answerConnection(Buffer& out) {
    // Each poll moves the link on first, so the interface state, the channel
    // and the statistics between two polls follow what the last poll saw.
    link_.advance();
    // Phase, poll and BSSID are read after the advance, so every figure below belongs to this
    // poll.
    const LinkPhase phase = link_.phase();
    const uint64_t poll = link_.poll();
    const layout::Mac bssid = link_.bssid();
    // A dropped link answers InvalidState and leaves out untouched.
    if (phase == LinkPhase::Dropped) return WlanError::InvalidState;

    ConnectionFields c;
    c.state = phase == LinkPhase::Connected ? kStateConnected : kStateAssociating;
    c.profileName = u"Nimbrela-Office";
    c.ssid.assign(kOfficeSsid.begin(), kOfficeSsid.end());
    c.bssid = bssid;
    c.phyType = kPhyHe;
    c.securityEnabled = true;
    c.authAlgorithm = kAuthRsna;
    c.cipherAlgorithm = kCipherCcmp;
    const int index = env_.indexOf(bssid);
    // Signal and rates are filled only when connected to a BSSID that the environment knows. While
    // associating, or when the BSSID is not in the table, they keep the defaults of
    // ConnectionFields.
    if (phase == LinkPhase::Connected && index >= 0) {
        const demo::ApState s = env_.stateOf(static_cast<size_t>(index));
        // Adds -2 to 2 dB of per-poll jitter to the AP's level. Quality is then 2 per dB above
        // -100, clamped to 0..100; for example, -58 dBm gives 84.
        const int32_t rssi = s.rssiDbm + demo::noiseRange(demo::noiseHash(seed_, kSaltLinkRssi, poll), -2, 2);
        const int32_t quality = std::clamp((rssi + 100) * 2, 0, 100);
        c.signalQuality = static_cast<uint32_t>(quality);
        // For example, an 11ax AP at 80 MHz with quality 84 gives 600 × 0.9 = 540 Mbit/s, which
        // kbps reports as 540000.
        const double rx = demo::maxRateMbps(env_.aps()[static_cast<size_t>(index)], s.widthMhz) * rateShare(quality);
        const double txShare = demo::noiseRange(demo::noiseHash(seed_, kSaltTxShare, poll), 80, 100) / 100.0;
        c.rxRateKbps = kbps(rx);
        // The transmit rate is 80 to 100 percent of the receive rate, drawn per poll.
        c.txRateKbps = kbps(rx * txShare);
    }
    out = encodeConnection(c);
    return WlanError::None;
}

WlanError DemoService::answerStatistics(Buffer& out) {
    // Frames flow while the link is up; now and then one fails to decrypt.
    const uint64_t q = ++statisticsQueries_;
    if (link_.phase() == LinkPhase::Connected) {
        stats_.unicast.transmittedFrames +=
            static_cast<uint64_t>(demo::noiseRange(demo::noiseHash(seed_, kSaltTx, q), 30, 250));
        stats_.unicast.receivedFrames +=
            static_cast<uint64_t>(demo::noiseRange(demo::noiseHash(seed_, kSaltRx, q), 50, 400));
        // Decrypt failures rise on about 5 queries in 100 and TKIP replays on about 1 in 100, each
        // drawn from its own hash.
        if (demo::noiseChance(demo::noiseHash(seed_, kSaltDecrypt, q), 5)) ++*stats_.unicast.decryptFailures;
        if (demo::noiseChance(demo::noiseHash(seed_, kSaltReplay, q), 1)) ++*stats_.unicast.tkipReplays;
        // About one frame in twenty is sent again, one in a thousand given up.
        const uint64_t retried = static_cast<uint64_t>(demo::noiseRange(demo::noiseHash(seed_, kSaltRetry, q), 2, 12));
        *stats_.phy->retries += retried;
        // A failed frame is added on about 10 connected queries in 100, against 2 to 12 retries on
        // every connected query.
        if (demo::noiseChance(demo::noiseHash(seed_, kSaltFailed, q), 10)) ++*stats_.phy->failed;
    }
    // Multicast frames keep arriving whether or not the link is up.
    stats_.multicast.receivedFrames +=
        static_cast<uint64_t>(demo::noiseRange(demo::noiseHash(seed_, kSaltMcast, q), 2, 20));
    out = encodeStatistics(stats_);
    return WlanError::None;
}

WlanError DemoService::answerNoiseFloor(Buffer& out) const {
    const int index = env_.indexOf(link_.bssid());
    // This is answered only while connected to an AP found in the table; otherwise the call
    // returns InvalidState.
    if (link_.phase() != LinkPhase::Connected || index < 0) return WlanError::InvalidState;
    const size_t ap = static_cast<size_t>(index);
    const demo::ApState s = env_.stateOf(ap);
    // A quiet office: a little higher on the busy 2.4 GHz band.
    const demo::Band band = env_.aps()[ap].band;
    // Reports a fixed floor of -90 dBm on 2.4 GHz and -94 dBm elsewhere, at the frequency of the
    // AP's current channel.
    out = encodeNoiseFloor(band == demo::Band::G24 ? -90 : -94, demo::channelFrequencyMhz(band, s.channel));
    return WlanError::None;
}

WlanError DemoService::answerChannel(Buffer& out) const {
    const int index = env_.indexOf(link_.bssid());
    if (link_.phase() != LinkPhase::Connected || index < 0) return WlanError::InvalidState;
    // Reads the channel at the environment's current step, so after a scan it can differ from the
    // channel an earlier poll saw.
    out = encodeChannel(env_.stateOf(static_cast<size_t>(index)).channel);
    return WlanError::None;
}

}  // namespace nimbrela
