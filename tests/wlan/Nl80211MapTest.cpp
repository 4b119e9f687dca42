/*
 * Tests how the nl80211 code turns kernel data into the service's layout fields. It covers PHY
 * types read from raw elements, dBm and percent signal to link quality, frequency and channel
 * numbers, and last-heard times on the boot clock. It also covers connection and statistics
 * records from a station, auth/cipher pairs from a wiphy's suites, GUIDs from MAC addresses and
 * errno-to-status mapping. The FakeSysfs fixture builds a fresh sysfs-like tree under the temp
 * directory for each test, and the driver, address and rfkill readers are pointed at that root.
 */
#include <gtest/gtest.h>
#include <linux/nl80211.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "FrameBuilder.h"
#include "wlan/nl80211/Nl80211Map.h"
#include "wlan/nl80211/Nl80211Service.h"
#include "wlan/nl80211/SystemInfo.h"
#include "wlan/service/WlanError.h"
#include "wlan/service/BssFromIes.h"

namespace nimbrela {
namespace {

using testing::Bytes;
using testing::operator+;
using layout::AuthCipherPair;

TEST(BssFromIes, PhyTypeFromTheElements) {
    struct Case {
        Bytes ies;
        uint32_t freq;
        uint32_t phy;
    };
    // Rates 0x82, 0x84, 0x8B, 0x96 are the four basic CCK rates. Adding 0x0C and 0x12 brings in
    // OFDM rates, which on 2.4 GHz turn HR/DSSS into ERP.
    const Bytes cck = testing::element(1, {0x82, 0x84, 0x8b, 0x96});
    const Bytes ofdm = testing::element(1, {0x82, 0x84, 0x8b, 0x96, 0x0c, 0x12});
    const Bytes selectorOnly = testing::element(1, {0x82, 0x84, 0x8b, 0x96, 0xff});  // SAE H2E selector is no rate
    // Each later element lifts the PHY type: 45 with 26 bytes gives HT, 191 with 12 gives VHT,
    // extension 35 gives HE, and 108 or a 6-byte 106 give EHT. A 5180 MHz frequency with only OFDM
    // rates gives OFDM.
    const Case cases[] = {
        {cck, 2412, layout::kPhyHrDsss},
        {ofdm, 2412, layout::kPhyErp},
        {selectorOnly, 2412, layout::kPhyHrDsss},
        {cck + testing::element(50, {0x30, 0x48}), 2437, layout::kPhyErp},
        {ofdm, 5180, layout::kPhyOfdm},
        {ofdm + testing::paddedElement(45, 26), 2412, layout::kPhyHt},
        {ofdm + testing::paddedElement(45, 26) + testing::paddedElement(191, 12), 5180, layout::kPhyVht},
        {testing::paddedElement(191, 12) + testing::paddedElement(255, 22, {35}), 5180, layout::kPhyHe},
        {testing::paddedElement(255, 22, {35}) + testing::paddedElement(255, 15, {108}), 6135, layout::kPhyEht},
        {testing::paddedElement(255, 6, {106}), 5180, layout::kPhyEht},
        // Elements of a wrong length say nothing of the PHY.
        {ofdm + testing::element(45, {0}), 2412, layout::kPhyErp},
        {testing::element(255, {106, 0}), 5180, layout::kPhyOfdm},
        {Bytes{}, 0, layout::kPhyUnknown},
    };
    // Elements of a wrong length are ignored, and an empty element list at frequency 0 is unknown.
    for (const Case& c : cases) EXPECT_EQ(phyTypeFromIes(c.ies, c.freq), c.phy) << c.freq << " " << c.ies.size();
}

TEST(BssFromIes, SignalAndFrequencyConversions) {
    // Quality is linear between -100 dBm (0) and -50 dBm (100) and clamped outside, so -75 gives
    // 50.
    for (auto [dbm, quality] : {std::pair{-100, 0u}, {-101, 0u}, {-75, 50u}, {-50, 100u}, {-20, 100u}})
        EXPECT_EQ(linkQualityFromDbm(dbm), quality) << dbm;
    // 2484 is channel 14, 5955 starts the 6 GHz numbering at 1, and 5935 is 6 GHz channel 2. 4900
    // and 60480 MHz have no channel.
    const std::pair<uint32_t, std::optional<int>> channels[] = {
        {2412, 1},  {2484, 14}, {2472, 13},  {5180, 36},           {5825, 165},           {5955, 1},
        {6135, 37}, {5935, 2},  {7115, 233}, {4900, std::nullopt}, {60480, std::nullopt}, {0, std::nullopt}};
    for (const auto& [freq, channel] : channels) EXPECT_EQ(channelFromFrequency(freq), channel) << freq;
    EXPECT_EQ(frequencyFromChannel(6), 2437u);
    EXPECT_EQ(frequencyFromChannel(14), 2484u);
    // 5 GHz: 5000 + 5 × 149 = 5745. With the 6 GHz flag: 5950 + 5 × 37 = 6135. Channel 0 maps to
    // 0.
    EXPECT_EQ(frequencyFromChannel(149), 5745u);
    EXPECT_EQ(frequencyFromChannel(37, true), 6135u);
    EXPECT_EQ(frequencyFromChannel(0), 0u);
}

TEST(Nl80211Map, BssEntriesInTheServiceUnits) {
    struct Case {
        std::optional<int32_t> mbm;
        std::optional<uint8_t> percent;
        std::optional<int32_t> rssi;
        uint32_t quality;
    };
    // mBm is rounded to whole dBm, half away from zero: -7550 gives -76 and quality 48, while
    // -7549 gives -75 and 50. With only a percent, 80 gives -60 dBm; 150 is capped at 100 and
    // gives -50 dBm. With neither reading there is no RSSI and quality is 0.
    const Case cases[] = {
        {-2700, {}, -27, 100}, {-7550, {}, -76, 48}, {-7549, {}, -75, 50},      {-10000, {}, -100, 0},
        {{}, 80, -60, 80},     {{}, 150, -50, 100},  {{}, {}, std::nullopt, 0},  // no reading
    };
    for (const Case& c : cases) {
        NlBss b;
        b.bssid = {2, 0, 0, 0, 1, 0};
        b.freqKhz = 5180000;
        b.tsfUs = 77;
        b.beaconIntervalTu = 100;
        b.capability = 0x11;
        b.signalMbm = c.mbm;
        b.signalPercent = c.percent;
        b.ies = testing::ssidElement("Lab-5G") + testing::paddedElement(191, 12);
        const auto f = bssFieldsOf(b);
        EXPECT_EQ(f.rssiDbm, c.rssi);
        EXPECT_EQ(f.linkQuality, c.quality);
        EXPECT_EQ(f.centerFrequencyKhz, 5180000u);
        EXPECT_EQ(f.timestampUs, 77u);
        // The VHT capability element alone sets the PHY type, with no rates element.
        EXPECT_EQ(f.phyType, layout::kPhyVht);
        EXPECT_EQ(std::string(f.ssid.begin(), f.ssid.end()), "Lab-5G");
    }
    NlBss associated;
    associated.status = NL80211_BSS_STATUS_ASSOCIATED;
    NlBss authenticated;
    authenticated.status = NL80211_BSS_STATUS_AUTHENTICATED;
    // Only the associated status counts; authenticated and unset do not.
    EXPECT_TRUE(isAssociatedBss(associated));
    EXPECT_FALSE(isAssociatedBss(authenticated));
    EXPECT_FALSE(isAssociatedBss(NlBss{}));
}

TEST(Nl80211Map, TheLastHearingOnTheBootClock) {
    constexpr uint64_t kDumpNs = 500'000'000'000;  // the clock at the dump
    struct Case {
        const char* what;
        std::optional<uint64_t> lastSeenNs;
        std::optional<uint32_t> msAgo;
        // The reference value is 500 s on the boot clock, and the expected values are in 100 ns
        // units.
        uint64_t heard;  // 100 ns units
    } cases[] = {
        {"the kernel's timestamp wins", 499'000'000'000, 7000, 4'990'000'000},
        {"else the dump less the age", std::nullopt, 2500, 4'975'000'000},
        {"an age beyond the clock", std::nullopt, 4'000'000'000u, 0},
        {"neither: heard at the dump", std::nullopt, std::nullopt, 5'000'000'000},
    };
    for (const Case& c : cases) {
        NlBss b;
        b.lastSeenBoottimeNs = c.lastSeenNs;
        b.seenMsAgo = c.msAgo;
        EXPECT_EQ(lastHeardOf(b, kDumpNs), c.heard) << c.what;
        EXPECT_EQ(bssFieldsOf(b, kDumpNs).hostTimestamp, c.heard) << c.what;
    }
    EXPECT_GT(boottimeNowNs(), 0u);
}

TEST(Nl80211Map, ConnectionAndStatisticsFromTheStation) {
    NlStation ap;
    ap.mac = {2, 0, 0, 0, 1, 0};
    ap.signalDbm = -27;
    ap.rxBitrateKbps = 6000;
    ap.txBitrateKbps = 866700;
    ap.rxPackets = 25;
    ap.txPackets = 8;
    ap.txRetries = 3;
    ap.txFailed = 1;
    // -27 dBm is above -50, so signal quality is 100. The bitrates are copied through in kbps.
    const auto c = connectionOf(ap, {'L', 'a', 'b'}, layout::kPhyVht);
    EXPECT_EQ(c.state, layout::kStateConnected);
    EXPECT_EQ(MacAddress(c.bssid), ap.mac);
    EXPECT_EQ(c.signalQuality, 100u);
    EXPECT_EQ(c.rxRateKbps, 6000u);
    EXPECT_EQ(c.txRateKbps, 866700u);
    EXPECT_EQ(c.phyType, layout::kPhyVht);
    // Packets counted by the station become frame counts: its tx packets are transmitted frames
    // and its rx packets are received frames.
    const auto s = statisticsOf(ap);
    EXPECT_EQ(s.unicast.transmittedFrames, 8u);
    EXPECT_EQ(s.unicast.receivedFrames, 25u);
    // Retries and failures are transmit counters of the PHY; the kernel has no replay or decryption count.
    ASSERT_TRUE(s.phy.has_value());
    EXPECT_EQ(s.phy->retries, 3u);
    EXPECT_EQ(s.phy->failed, 1u);
    // Counters the kernel lacks stay empty; the encoder writes those as all ones.
    EXPECT_EQ(s.unicast.tkipReplays, std::nullopt);
    EXPECT_EQ(s.unicast.decryptFailures, std::nullopt);
    NlStation quiet = ap;
    quiet.txFailed.reset();
    EXPECT_EQ(statisticsOf(quiet).phy->failed, std::nullopt);

    NlStation pending = ap;
    pending.associated = false;
    // No station means disconnected. Only unassociated stations mean authenticating. Any
    // associated station means connected and is the one associatedStation returns.
    EXPECT_EQ(interfaceStateOf({}), layout::kStateDisconnected);
    EXPECT_EQ(interfaceStateOf({pending}), layout::kStateAuthenticating);
    EXPECT_EQ(interfaceStateOf({pending, ap}), layout::kStateConnected);
    EXPECT_EQ(associatedStation({pending, ap})->txRetries, 3u);
    EXPECT_FALSE(associatedStation({pending}).has_value());
}

TEST(Nl80211Map, AuthCipherPairsFromTheWiphy) {
    using namespace layout;
    struct Case {
        const char* name;
        NlWiphy wiphy;
        std::vector<AuthCipherPair> pairs;
    };
    NlWiphy mac80211;  // what mac80211 drivers list, no AKMs, SAE in the feature flags
    // Suite 06 gives no pair. The raw cipher value 10 comes from suite 0A.
    mac80211.cipherSuites = {0x000FAC01, 0x000FAC05, 0x000FAC02, 0x000FAC04,
                             0x000FAC06, 0x000FAC08, 0x000FAC09, 0x000FAC0A};
    mac80211.featureFlags = NL80211_FEATURE_SAE;
    NlWiphy owe;
    owe.cipherSuites = {0x000FAC04};
    owe.akmSuites = {0x000FAC02, 0x000FAC12};
    owe.akmSuitesKnown = true;
    NlWiphy suiteB;
    suiteB.cipherSuites = {0x000FAC09};
    suiteB.akmSuites = {0x000FAC0C};
    suiteB.akmSuitesKnown = true;
    // In every case Open/None comes first. WEP pairs with Open and Shared Key, and WPA only with
    // TKIP and CCMP. RSNA lists TKIP after the newer ciphers. SAE pairs appear only through the
    // feature flag and never with TKIP. When the AKM list is known, only the AKMs it names appear:
    // PSK and OWE here, WPA3 with GCMP-256 for AKM 0C.
    const Case cases[] = {
        {"mac80211",
         mac80211,
         {{kAuthOpen, kCipherNone},
          {kAuthOpen, kCipherWep40},
          {kAuthSharedKey, kCipherWep40},
          {kAuthOpen, kCipherWep104},
          {kAuthSharedKey, kCipherWep104},
          {kAuthWpa, kCipherTkip},
          {kAuthWpaPsk, kCipherTkip},
          {kAuthWpa, kCipherCcmp},
          {kAuthWpaPsk, kCipherCcmp},
          {kAuthRsna, kCipherCcmp},
          {kAuthRsnaPsk, kCipherCcmp},
          {kAuthRsna, kCipherGcmp},
          {kAuthRsnaPsk, kCipherGcmp},
          {kAuthRsna, kCipherGcmp256},
          {kAuthRsnaPsk, kCipherGcmp256},
          {kAuthRsna, 10},
          {kAuthRsnaPsk, 10},
          {kAuthRsna, kCipherTkip},
          {kAuthRsnaPsk, kCipherTkip},
          {kAuthWpa3Sae, kCipherCcmp},
          {kAuthWpa3Sae, kCipherGcmp},
          {kAuthWpa3Sae, kCipherGcmp256},
          {kAuthWpa3Sae, 10}}},
        {"PskAndOwe",
         owe,
         {{kAuthOpen, kCipherNone}, {kAuthWpaPsk, kCipherCcmp}, {kAuthRsnaPsk, kCipherCcmp}, {kAuthOwe, kCipherCcmp}}},
        {"SuiteB", suiteB, {{kAuthOpen, kCipherNone}, {kAuthWpa3, kCipherGcmp256}}},
    };
    for (const Case& c : cases) {
        const auto pairs = authCipherPairsOf(c.wiphy);
        ASSERT_EQ(pairs.size(), c.pairs.size()) << c.name;
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(pairs[i].auth, c.pairs[i].auth) << c.name << " " << i;
            EXPECT_EQ(pairs[i].cipher, c.pairs[i].cipher) << c.name << " " << i;
        }
    }
}

TEST(Nl80211Map, GuidsChannelsAndStatusCodes) {
    const MacAddress mac{0x00, 0x1d, 0x73, 0x0a, 0xbb, 0xc4};
    // The GUID is a deterministic function of the MAC. Its last six bytes, from index 10, are the
    // address, so a one-bit change in the MAC gives another GUID.
    const Guid g = guidFromMac(mac);
    EXPECT_EQ(g, guidFromMac(mac));
    EXPECT_TRUE(std::equal(mac.octets().begin(), mac.octets().end(), g.begin() + 10));
    EXPECT_NE(g, guidFromMac(MacAddress{0x00, 0x1d, 0x73, 0x0a, 0xbb, 0xc5}));
    // Two interfaces on one radio with one factory address, and a third without any.
    const MacAddress other{0x02, 0x1d, 0x73, 0x0a, 0xbb, 0xc4};
    // Each pair is a permanent address followed by a current one. The second interface shares the
    // first one's permanent address and gets the GUID of its current address. All four results
    // must differ, even though the third pair repeats the second and the fourth lacks a permanent
    // address.
    const auto guids = interfaceGuids({{mac, mac}, {mac, other}, {mac, other}, {std::nullopt, other}});
    ASSERT_EQ(guids.size(), 4u);
    EXPECT_EQ(guids[0], g);
    EXPECT_EQ(guids[1], guidFromMac(other));
    EXPECT_EQ(std::set<Guid>(guids.begin(), guids.end()).size(), 4u);
    EXPECT_EQ(channelOf(5180), 36u);
    // Unlike channelFromFrequency, channelOf gives 0 for a frequency with no channel.
    EXPECT_EQ(channelOf(60480), 0u);
    const std::pair<int, WlanError> codes[] = {{0, WlanError::None},
                                              {EPERM, WlanError::AccessDenied},
                                              {EBUSY, WlanError::Busy},
                                              {ENODEV, WlanError::NotFound},
                                              {ENETDOWN, WlanError::InvalidState},
                                              {EOPNOTSUPP, WlanError::NotSupported},
                                              {ETIMEDOUT, WlanError::Generic}};
    // Errno values not in the table, such as ETIMEDOUT, map to Generic.
    for (const auto& [error, status] : codes) EXPECT_EQ(statusOfErrno(error), status) << error;
}

class FakeSysfs : public ::testing::Test {
protected:
    // The directory name includes the process id, so concurrent test processes do not share a
    // tree.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("nimbrela-sysfs-" + std::to_string(::getpid()));
    // Creates missing parent directories. Each value gets a trailing newline, as sysfs attribute
    // files have.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text << "\n";
    }
    void rfkill(int index, const std::string& type, const std::string& name, int soft, int hard) {
        const std::string dir = "class/rfkill/rfkill" + std::to_string(index) + "/";
        write(dir + "type", type);
        write(dir + "name", name);
        write(dir + "soft", std::to_string(soft));
        write(dir + "hard", std::to_string(hard));
    }
    // Removes any tree left by an earlier run first. Only wlan0 gets a driver symlink and a
    // phy80211 name, so wlan1 and wlan2 are described by their address files alone.
    void SetUp() override {
        std::filesystem::remove_all(root);
        write("bus/drivers/iwlwifi/bind", "");
        std::filesystem::create_directories(root / "class/net/wlan0/device");
        std::filesystem::create_directory_symlink(root / "bus/drivers/iwlwifi", root / "class/net/wlan0/device/driver");
        write("class/net/wlan0/phy80211/name", "phy0");
        write("class/net/wlan0/address", "aa:bb:cc:dd:ee:ff");
        write("class/ieee80211/phy0/macaddress", "00:11:22:33:44:55");
        write("class/net/wlan1/address", "02:00:00:00:04:00");
        write("class/net/wlan2/address", "00:00:00:00:00:00");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_F(FakeSysfs, DriverPhyAndPermanentAddress) {
    // The driver name comes from the device's driver link; wlan1 has none and gives an empty
    // string.
    EXPECT_EQ(driverName(root.string(), "wlan0"), "iwlwifi");
    EXPECT_EQ(driverName(root.string(), "wlan1"), "");
    EXPECT_EQ(phyName(root.string(), "wlan0"), "phy0");
    EXPECT_EQ(permanentMac(root.string(), "wlan0"), (MacAddress{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}))
        << "the wiphy's address, not the current (perhaps random) one";
    // With no phy80211 entry, wlan1's own address is used. An all-zero address or a missing
    // interface gives no value.
    EXPECT_EQ(permanentMac(root.string(), "wlan1"), (MacAddress{0x02, 0, 0, 0, 0x04, 0}));
    EXPECT_FALSE(permanentMac(root.string(), "wlan2").has_value());
    EXPECT_FALSE(permanentMac(root.string(), "wlan9").has_value());
}

TEST_F(FakeSysfs, RadioSwitches) {
    // Without a class/rfkill directory there is no result at all.
    EXPECT_FALSE(rfkillOfPhy(root.string(), "phy0").has_value()) << "no rfkill at all";
    rfkill(0, "wlan", "phy0", 1, 0);
    rfkill(1, "bluetooth", "hci0", 0, 1);
    rfkill(2, "wlan", "phy1", 0, 1);
    const auto own = rfkillOfPhy(root.string(), "phy0");
    ASSERT_TRUE(own.has_value());
    EXPECT_TRUE(own->softBlocked);
    // Only a wlan-type switch named after the phy counts. The Bluetooth and phy1 hard blocks leave
    // phy0's hard state clear.
    EXPECT_FALSE(own->hardBlocked) << "other radios' switches do not count";
    EXPECT_FALSE(rfkillOfPhy(root.string(), "phy7").has_value());
    rfkill(3, "wlan", "ideapad_wlan", 0, 1);  // a platform switch blocks every wiphy
    // A wlan switch whose name matches no phy applies to a phy with no switch of its own, such as
    // phy7.
    const auto platform = rfkillOfPhy(root.string(), "phy7");
    ASSERT_TRUE(platform.has_value());
    EXPECT_TRUE(platform->hardBlocked);
    EXPECT_FALSE(platform->softBlocked);
    // A device path that does not exist gives no rfkill state.
    EXPECT_FALSE(rfkillFromDevice((root / "no-such-device").string()).has_value());
}

}  // namespace
}  // namespace nimbrela
