// The demo environment states what each BSS it serves means to announce; the
// scan retrieval with the analysis must read exactly that back from its bytes.
#include <gtest/gtest.h>

#include <map>

#include "analysis/BssListDecoder.h"
#include "analysis/Uptime.h"
#include "analysis/Vendors.h"
#include "wlan/demo/DemoEnvironment.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

// For three seeds the demo environment runs twelve scans; each scan's entries are encoded into a
// BSS list and decoded, and every intent the environment states is looked up by BSSID and compared
// field by field with what the decoder produced.
TEST(DemoRoundTrip, EveryHeardBssReadsBackAsTheDemoMeantIt) {
    const VendorTable vendors = VendorTable::builtIn();
    size_t compared = 0;
    size_t nontransmitted = 0;
    for (const uint64_t seed : {1ull, 7ull, 2024ull}) {
        demo::DemoEnvironment env(seed);
        // advance() runs after each scan's checks, so scan 0 reads the starting state and each
        // later scan reads the next one.
        for (int scan = 0; scan < 12; ++scan, env.advance()) {
            const std::vector<ApEntry> list = decodeScan(ScanBytes{layout::encodeBssList(env.bssEntries()), {}}, &vendors);
            std::map<std::string, const ApEntry*> byBssid;
            // The map holds pointers into list, which lives until this scan's iteration ends;
            // keying by BSSID text makes decode order irrelevant.
            for (const ApEntry& e : list) byBssid[e.bssid.text()] = &e;

            const std::vector<demo::ApIntent> intents = env.intents();
            EXPECT_EQ(list.size(), intents.size());
            for (const demo::ApIntent& x : intents) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " scan " + std::to_string(scan) + " " + x.bssid + " " +
                             x.ssid);
                const auto found = byBssid.find(x.bssid);
                // A fatal assertion ends the whole test here, since the lines after it would
                // dereference the end iterator.
                ASSERT_NE(found, byBssid.end());
                const ApEntry& r = *found->second;
                EXPECT_EQ(r.ssid, x.ssid);
                EXPECT_EQ(bandText(r.band), x.band);
                EXPECT_EQ(r.ch, x.ch);
                EXPECT_EQ(r.phy, x.phy);
                EXPECT_EQ(r.width, x.width);
                EXPECT_EQ(r.chSpan, x.chSpan);
                EXPECT_EQ(r.bssColor, x.bssColor);
                EXPECT_EQ(r.sec, x.sec);
                EXPECT_EQ(r.staCount, x.staCount);
                EXPECT_EQ(r.chUtil, x.chUtil);
                EXPECT_EQ(r.country, x.country);
                EXPECT_EQ(r.eirp, x.eirp);
                EXPECT_EQ(r.roam, x.roam);
                EXPECT_EQ(r.meshId, x.meshId);
                EXPECT_EQ(r.maxRate, x.maxRate);
                EXPECT_EQ(r.beacon, x.beacon);
                // The intent keeps the raw TSF in microseconds, so it is formatted by the same
                // uptimeText before comparing.
                EXPECT_EQ(r.uptime, uptimeText(static_cast<double>(x.tsfUs)));
                ++compared;
                if (x.nontransmitted) ++nontransmitted;
            }
        }
    }
    // 3 × 12 × 40 = 1440 comparisons, an average of 40 BSSs per scan, so a demo serving few or no
    // BSSs cannot pass vacuously.
    EXPECT_GE(compared, 3u * 12u * 40u);
    EXPECT_GT(nontransmitted, 0u);
}

}  // namespace
}  // namespace nimbrela
