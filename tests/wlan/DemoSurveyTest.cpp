// The demo adapter's survey data: running counters that behave as a driver's.
#include <gtest/gtest.h>

#include "wlan/ConnectionQueries.h"
#include "wlan/WlanClient.h"
#include "wlan/WlanSession.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela {
namespace {

std::vector<ChannelSurvey> surveyAfterScans(DemoService& service, int scans) {
    WlanClient client(service);
    client.pickBestInterface();
    for (int i = 0; i < scans; ++i) {
        WlanSession session(service);
        EXPECT_EQ(session.scan(DemoService::adapterGuid()), WlanError::None);
    }
    return queryChannelSurvey(client).value_or(std::vector<ChannelSurvey>{});
}

TEST(DemoSurvey, CountersRunOnAndStayPlausible) {
    DemoService service(7);
    const std::vector<ChannelSurvey> first = surveyAfterScans(service, 1);
    const std::vector<ChannelSurvey> later = surveyAfterScans(service, 4);
    ASSERT_FALSE(first.empty());
    ASSERT_GE(later.size(), first.size());  // an AP that changes channel adds one
    size_t withBusy = 0;
    for (size_t i = 0, j = 0; i < later.size(); ++i) {
        const ChannelSurvey& b = later[i];
        if (i > 0) EXPECT_LT(later[i - 1].freqMhz, b.freqMhz);
        if (j >= first.size() || first[j].freqMhz != b.freqMhz) continue;  // new since the first scan
        const ChannelSurvey& a = first[j++];
        ASSERT_TRUE(b.activeMs && b.noiseDbm) << b.freqMhz;
        EXPECT_GT(*b.activeMs, *a.activeMs) << b.freqMhz;
        EXPECT_GE(*b.noiseDbm, -96);
        EXPECT_LE(*b.noiseDbm, -91);
        if (b.freqMhz > 5925) {  // 6 GHz: no busy time, as drivers that do not measure there
            EXPECT_FALSE(b.busyMs) << b.freqMhz;
            continue;
        }
        ASSERT_TRUE(b.busyMs && b.rxMs && a.busyMs) << b.freqMhz;
        EXPECT_GE(*b.busyMs, *a.busyMs);
        const double share = static_cast<double>(*b.busyMs - *a.busyMs) / static_cast<double>(*b.activeMs - *a.activeMs);
        EXPECT_GE(share, 0.04) << b.freqMhz;
        EXPECT_LE(share, 0.93) << b.freqMhz;
        EXPECT_LE(*b.rxMs, *b.busyMs);
        ++withBusy;
    }
    EXPECT_GE(withBusy, 5u);

    DemoService again(7);
    surveyAfterScans(again, 1);
    EXPECT_EQ(surveyAfterScans(again, 4), later);  // the same seed, the same figures
}

}  // namespace
}  // namespace nimbrela
