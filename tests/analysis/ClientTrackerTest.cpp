// The client tracker: clients per BSS with their retries and rates, stations
// that only probe, hidden names revealed, air time per BSS and channel, and
// floods of deauthentication frames.

#include <gtest/gtest.h>

#include "analysis/ClientTracker.h"

namespace nimbrela {
namespace {

// The two APs differ only in the last byte, so they are kept as separate BSSes.
const MacAddress kAp(0x00, 0x11, 0x22, 0x33, 0x44, 0x55);
const MacAddress kOtherAp(0x00, 0x11, 0x22, 0x33, 0x44, 0x66);
const MacAddress kPhone(0xda, 0xa1, 0x19, 0x00, 0x00, 0x01);   // locally administered
const MacAddress kLaptop(0x3c, 0x22, 0xfb, 0x00, 0x00, 0x02);  // the maker's

// The default station is the all-zero MAC, which the tracker treats as naming no client. Every
// frame is put on 2437 MHz unless changed afterwards.
AirFrame frame(AirFrameKind kind, int64_t us, MacAddress bssid, MacAddress station = {}, bool fromStation = false) {
    AirFrame f;
    f.kind = kind;
    f.replayUs = us;
    f.bssid = bssid;
    f.station = station;
    f.fromStation = fromStation;
    f.freqMhz = 2437;
    return f;
}

// Marks the frame as carrying a signal. A rate of 0 is used for frames where no rate is wanted.
AirFrame withSignal(AirFrame f, int8_t dbm, uint32_t kbps = 0, bool retry = false) {
    f.hasSignal = true;
    f.signalDbm = dbm;
    f.rateKbps = kbps;
    f.retry = retry;
    return f;
}

// Views the string's bytes without copying. Each call here passes a temporary string that lives to
// the end of the add call.
std::span<const uint8_t> text(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(ClientTracker, ListsEachApsClientsWithSignalRatesAndRetries) {
    ClientTracker t;
    // The phone has three frames: two it sent and one the AP sent to it. Two of them are retries,
    // so 2 / 3 = 66.67%. Its signal is -52 from its own last frame, because the -30 frame came
    // from the AP.
    t.add(withSignal(frame(AirFrameKind::QosData, 100, kAp, kPhone, true), -48, 144400), {});
    t.add(withSignal(frame(AirFrameKind::QosData, 200, kAp, kPhone, true), -52, 65000, true), {});
    t.add(withSignal(frame(AirFrameKind::Data, 300, kAp, kPhone, false), -30, 144400, true), {});  // the AP's signal
    t.add(withSignal(frame(AirFrameKind::Data, 400, kAp, kLaptop, true), -70, 6000), {});
    t.add(frame(AirFrameKind::AssociationRequest, 500, kOtherAp, kLaptop, true), {});
    t.add(frame(AirFrameKind::Data, 600, kAp), {});  // a group frame names no client

    const ClientReport r = t.report();
    // kOtherAp is listed only because of the association request, since no frame came from it.
    ASSERT_EQ(r.bsses.size(), 2u);
    const BssActivity& ap = r.bsses[0];
    EXPECT_EQ(ap.bssid, kAp);
    // Five frames: four data frames plus the group frame. The association request belongs to
    // kOtherAp.
    EXPECT_EQ(ap.frames, 5u);
    ASSERT_EQ(ap.clients.size(), 2u);
    const ClientSummary& laptop = ap.clients[0];
    const ClientSummary& phone = ap.clients[1];
    EXPECT_EQ(phone.mac, kPhone);
    EXPECT_TRUE(phone.randomised());
    EXPECT_FALSE(laptop.randomised());
    EXPECT_EQ(phone.frames, 3u);
    EXPECT_EQ(phone.retries, 2u);
    EXPECT_NEAR(phone.retryPercent(), 66.67, 0.01);
    EXPECT_EQ(phone.rssiDbm, std::optional<int8_t>(-52));  // what the phone sent last, not the AP
    // The rates are listed once each, in ascending order, although 144400 was seen twice.
    EXPECT_EQ(phone.ratesKbps, (std::vector<uint32_t>{65000, 144400}));
    EXPECT_EQ(phone.lastSeenUs, 300);
    // an association request makes a client with no rate
    ASSERT_EQ(r.bsses[1].clients.size(), 1u);
    EXPECT_EQ(r.bsses[1].clients[0].mac, kLaptop);
    EXPECT_TRUE(r.bsses[1].clients[0].ratesKbps.empty());
}

TEST(ClientTracker, KeepsStationsThatOnlyProbeApartUntilTheyJoin) {
    ClientTracker t;
    // Only this first probe carries a signal, so the phone's -61 is kept through the later probes
    // that have none.
    t.add(withSignal(frame(AirFrameKind::ProbeRequest, 10, {}, kPhone, true), -61), text("Home"));
    t.add(frame(AirFrameKind::ProbeRequest, 20, {}, kPhone, true), text("Cafe"));
    t.add(frame(AirFrameKind::ProbeRequest, 30, {}, kPhone, true), text("Home"));
    t.add(frame(AirFrameKind::ProbeRequest, 40, {}, kPhone, true), {});
    t.add(frame(AirFrameKind::ProbeRequest, 50, {}, kLaptop, true), text("Corp"));
    ClientReport r = t.report();
    ASSERT_EQ(r.probing.size(), 2u);
    const ProbingStation& phone = r.probing[1];
    EXPECT_EQ(phone.mac, kPhone);
    // Names are kept once each, in first-heard order. The empty probe at 40 adds no name but sets
    // asksForAny and counts among the 4 probes.
    EXPECT_EQ(phone.ssids, (std::vector<std::string>{"Home", "Cafe"}));
    EXPECT_TRUE(phone.asksForAny);
    EXPECT_EQ(phone.probes, 4u);
    EXPECT_EQ(phone.rssiDbm, std::optional<int8_t>(-61));
    EXPECT_TRUE(r.bsses.empty());  // probe requests make no BSS

    // the laptop joins: no longer listed apart, and later probes do not list it again
    t.add(frame(AirFrameKind::Data, 60, kAp, kLaptop, true), {});
    t.add(frame(AirFrameKind::ProbeRequest, 70, {}, kLaptop, true), text("Corp"));
    r = t.report();
    ASSERT_EQ(r.probing.size(), 1u);
    EXPECT_EQ(r.probing[0].mac, kPhone);
}

TEST(ClientTracker, RevealsHiddenNamesFromResponsesAndAssociations) {
    struct Case {
        const char* name;
        AirFrameKind revealing;
        std::string ssid;
        bool beaconHidden;
        std::optional<std::string> revealed;
    };
    // A name made only of zero bytes reveals nothing, and a response for a beacon that was not
    // hidden is not reported as revealing a name.
    const Case cases[] = {
        {"ProbeResponse", AirFrameKind::ProbeResponse, "Backstage", true, "Backstage"},
        {"AssociationRequest", AirFrameKind::AssociationRequest, "Backstage", true, "Backstage"},
        {"ZeroedName", AirFrameKind::ProbeResponse, std::string(4, '\0'), true, std::nullopt},
        {"NotHidden", AirFrameKind::ProbeResponse, "Open", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientTracker t;
        AirFrame beacon = frame(AirFrameKind::Beacon, 0, kAp);
        beacon.hiddenSsid = c.beaconHidden;
        t.add(beacon, {});
        // Only the association request is sent by the station, so fromStation is set for it alone.
        t.add(frame(c.revealing, 10, kAp, kPhone, c.revealing == AirFrameKind::AssociationRequest), text(c.ssid));
        const ClientReport r = t.report();
        ASSERT_EQ(r.bsses.size(), 1u);
        EXPECT_EQ(r.bsses[0].hiddenSsid, c.beaconHidden);
        EXPECT_EQ(r.bsses[0].revealedSsid(), c.revealed);
    }
}

TEST(ClientTracker, SumsAirTimePerBssAndOverTheTimeOnEachChannel) {
    ClientTracker t;
    const auto timed = [](AirFrame f, uint32_t us, uint32_t freq) {
        f.airtimeUs = us;
        f.freqMhz = freq;
        return f;
    };
    // kAp's air time is 400 + 500 = 900 µs. Channel 2437 also counts the 100 µs control frame, so
    // 1'000 µs over the 200'000 µs from the first frame to the last there, which is 0.5%.
    t.add(timed(frame(AirFrameKind::Beacon, 0, kAp), 400, 2437), {});
    t.add(timed(frame(AirFrameKind::Control, 100'000, {}), 100, 2437), {});
    t.add(timed(frame(AirFrameKind::Data, 200'000, kAp, kPhone, true), 500, 2437), {});
    // the receiver hops away: the time between is on neither channel
    t.add(timed(frame(AirFrameKind::Beacon, 300'000, kOtherAp), 300, 5180), {});
    t.add(timed(frame(AirFrameKind::Beacon, 400'000, kOtherAp), 300, 5180), {});
    const ClientReport r = t.report();
    ASSERT_EQ(r.bsses.size(), 2u);
    EXPECT_EQ(r.bsses[0].airtimeUs, 900u);  // the control frame names no BSS
    EXPECT_EQ(r.bsses[0].freqMhz, 2437u);
    ASSERT_EQ(r.channels.size(), 2u);
    EXPECT_EQ(r.channels[0].freqMhz, 2437u);
    EXPECT_EQ(r.channels[0].airtimeUs, 1000u);
    EXPECT_EQ(r.channels[0].observedUs, 200'000);
    EXPECT_DOUBLE_EQ(*r.channels[0].busyPercent(), 0.5);
    EXPECT_EQ(r.channels[1].observedUs, 100'000);
    EXPECT_DOUBLE_EQ(*r.channels[1].busyPercent(), 0.6);
    // With no observed time there is no percentage, rather than a division by zero.
    EXPECT_FALSE(ChannelAirtime{}.busyPercent().has_value());
}

TEST(ClientTracker, MarksAFloodOfDeauthenticationsWithinTheWindow) {
    struct Case {
        const char* name;
        int frames;
        int64_t spacingUs;
        bool flood;
    };
    // Ten frames 100'000 µs apart span 900'000 µs and count as a flood. Spacings of 200'000 and
    // 150'000 spread any ten frames over more than a second, so even fifty of them do not.
    const Case cases[] = {
        {"TenInASecond", 10, 100'000, true},
        {"NineOnly", 9, 1'000, false},
        {"TenSpreadOut", 10, 200'000, false},
        {"ManySpreadOut", 50, 150'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientTracker t;
        for (int i = 0; i < c.frames; ++i) {
            // Deauthentications and disassociations alternate, and both kinds count toward the
            // flood.
            const auto kind = i % 2 ? AirFrameKind::Disassociation : AirFrameKind::Deauthentication;
            t.add(frame(kind, i * c.spacingUs, kAp, kPhone), {});
        }
        const BssActivity a = t.report().bsses.at(0);
        EXPECT_EQ(a.deauthFlood, c.flood);
        // The two kinds have separate counters, and their sum is every frame sent.
        EXPECT_EQ(a.deauthentications + a.disassociations, static_cast<uint64_t>(c.frames));
        EXPECT_TRUE(a.clients.empty());  // a deauthentication makes nobody a client
    }
}

TEST(ClientTracker, TakesTheFramesOfALogUpToAClock) {
    AirLog log;
    for (int i = 0; i < 5; ++i) log.frames.push_back(frame(AirFrameKind::Data, i * 1000, kAp, kPhone, true));
    ClientTracker t;
    // Frames at 0, 1000 and 2000 come before the clock 2500, so three are taken and the frame at
    // 3000 waits.
    t.addFrom(log, 2500);
    EXPECT_EQ(t.report().bsses.at(0).clients.at(0).frames, 3u);
    // The tracker remembers how far it has read the log, so the same clock adds nothing. A later
    // clock adds only the two remaining frames.
    t.addFrom(log, 2500);  // nothing twice
    t.addFrom(log, 10'000);
    EXPECT_EQ(t.report().bsses.at(0).clients.at(0).frames, 5u);
}

}  // namespace
}  // namespace nimbrela
