// Sequences of monitor updates: samples, the 120-sample window, slot resets
// and the events each rule raises.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/EventList.h"
#include "monitor/MonitorSlots.h"
#include "support/WallTimeAt.h"

namespace nimbrela {
namespace {

const std::string kA = "AA:BB:CC:DD:EE:01";
const std::string kB = "AA:BB:CC:DD:EE:02";
const std::string kC = "AA:BB:CC:DD:EE:03";

MonitorTargetSample present(const std::string& bssid, int32_t rssi, int32_t ch = 36, int32_t width = 80,
                            const std::string& ssid = "Office") {
    return {bssid, ssid, ch, rssi, true, width};
}
MonitorTargetSample absent(const std::string& bssid) { return {bssid, "", 0, 0, false, 0}; }

std::vector<int32_t> history(const MonitorSlot& s) { return {s.rssiHistory.begin(), s.rssiHistory.end()}; }

std::vector<std::string> texts(const std::vector<MonitorEvent>& events) {
    std::vector<std::string> v;
    for (const auto& e : events) v.push_back(e.text);
    return v;
}

using Texts = std::vector<std::string>;

TEST(MonitorSlots, PresentAbsentAbsentPresentGivesMarkersOneLossAndOneReturn) {
    MonitorSlots m;
    EXPECT_TRUE(m.refresh({present(kA, -61)}).empty());  // the first update never raises
    EXPECT_EQ(m.refresh({absent(kA)}), (std::vector<MonitorEvent>{{kA, "圏外検出 (累計1回)"}}));
    EXPECT_TRUE(m.refresh({absent(kA)}).empty());
    EXPECT_EQ(m.refresh({present(kA, -58)}), (std::vector<MonitorEvent>{{kA, "圏内復帰"}}));

    const MonitorSlot& s = m.slot(0);
    EXPECT_EQ(history(s), (std::vector<int32_t>{-61, 1, 1, -58}));
    EXPECT_EQ(s.outCount, 1);
    EXPECT_TRUE(s.inRange);
    EXPECT_EQ(s.rssi, -58);

    // The second loss counts on.
    EXPECT_EQ(texts(m.refresh({absent(kA)})), Texts{"圏外検出 (累計2回)"});
    EXPECT_EQ(m.slot(0).ssid, "Office");  // last in-range values are kept
    EXPECT_EQ(m.slot(0).ch, 36);
    EXPECT_EQ(m.slot(0).rssi, -58);
}

// A target heard without a reading is in range, shows no level and leaves a
// gap in its curve; no event comes from the missing reading.
TEST(MonitorSlots, TargetWithoutAReadingIsInRangeWithAGap) {
    MonitorSlots m;
    m.refresh({present(kA, -61)});
    MonitorTargetSample silent = present(kA, -61);
    silent.rssi.reset();
    EXPECT_TRUE(m.refresh({silent}).empty());
    EXPECT_TRUE(m.refresh({present(kA, -60)}).empty());
    EXPECT_TRUE(m.refresh({silent}).empty());
    const MonitorSlot& s = m.slot(0);
    EXPECT_TRUE(s.inRange);
    EXPECT_EQ(s.rssi, std::nullopt);
    EXPECT_EQ(history(s), (std::vector<int32_t>{-61, kOutOfRangeSample, -60, kOutOfRangeSample}));
    EXPECT_EQ(s.outCount, 0);
}

TEST(MonitorSlots, TargetAbsentFromTheStartReturnsAtItsFirstFinding) {
    MonitorSlots m;
    EXPECT_TRUE(m.refresh({absent(kA)}).empty());  // never in range: no loss
    EXPECT_EQ(m.slot(0).outCount, 0);
    EXPECT_EQ(texts(m.refresh({present(kA, -70)})), Texts{"圏内復帰"});
    // Not a channel move: the slot had no channel yet.
    EXPECT_EQ(m.slot(0).lastChannel, 36);
}

struct ChangeCase {
    const char* name;
    std::vector<MonitorTargetSample> sequence;  // one target, one update each
    Texts expected;                             // every event of the sequence
};

class MonitorChangeCheck : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(MonitorChangeCheck, RaisesExactlyTheseEvents) {
    MonitorSlots m;
    Texts all;
    for (const auto& t : GetParam().sequence)
        for (auto& e : texts(m.refresh({t}))) all.push_back(e);
    EXPECT_EQ(all, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, MonitorChangeCheck,
    ::testing::Values(ChangeCase{"Width80Then0Then40RaisesNothing",
                                 {present(kA, -50, 36, 80), present(kA, -50, 36, 0), present(kA, -50, 36, 40)},
                                 {}},
                      ChangeCase{"Narrowing",
                                 {present(kA, -50, 36, 80), present(kA, -50, 36, 40)},
                                 {"帯域縮小 80→40MHz (干渉/フォールバック)"}},
                      ChangeCase{
                          "Widening", {present(kA, -50, 36, 40), present(kA, -50, 36, 80)}, {"帯域拡大 40→80MHz"}},
                      ChangeCase{"ChannelBeforeWidthInOneUpdate",
                                 {present(kA, -50, 36, 80), present(kA, -50, 44, 40)},
                                 {"ch移動 36→44", "帯域縮小 80→40MHz (干渉/フォールバック)"}},
                      ChangeCase{"ChannelComparedAcrossAnAbsence",
                                 {present(kA, -50, 36, 20), absent(kA), present(kA, -50, 44, 20)},
                                 {"圏外検出 (累計1回)", "圏内復帰", "ch移動 36→44"}},
                      ChangeCase{"StartingWithUnknownWidth", {present(kA, -50, 1, 0), present(kA, -50, 1, 20)}, {}},
                      ChangeCase{"UnchangedRaisesNothing", {present(kA, -50, 6, 20), present(kA, -40, 6, 20)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonitorSlots, The121stSampleDropsTheOldest) {
    MonitorSlots m;
    for (int i = 1; i <= 121; ++i) m.refresh({present(kA, -i)});
    const MonitorSlot& s = m.slot(0);
    EXPECT_EQ(s.rssiHistory.size(), 120u);
    EXPECT_EQ(s.rssiHistory[0], -2);
    EXPECT_EQ(s.rssiHistory[119], -121);
    m.refresh({absent(kA)});
    EXPECT_EQ(s.rssiHistory.size(), 120u);
    EXPECT_EQ(s.rssiHistory[0], -3);
    EXPECT_EQ(s.rssiHistory[119], kOutOfRangeSample);
}

TEST(MonitorSlots, RemovingATargetShiftsTheLaterOnesIntoFreshSlots) {
    MonitorSlots m;
    m.refresh({present(kA, -50), present(kB, -60), present(kC, -70)});
    m.refresh({present(kA, -50), absent(kB), present(kC, -70)});
    ASSERT_EQ(m.slot(1).outCount, 1);

    // kA removed: kB and kC each find another BSSID in their new slot.
    const auto events = m.refresh({absent(kB), present(kC, -71, 40, 40)});
    EXPECT_TRUE(events.empty());  // a reset slot raises nothing, not even for kB's absence
    EXPECT_EQ(m.targetCount(), 2);
    EXPECT_EQ(m.slot(0).bssid, kB);
    EXPECT_EQ(history(m.slot(0)), std::vector<int32_t>{1});
    EXPECT_EQ(m.slot(0).outCount, 0);
    EXPECT_EQ(m.slot(0).ssid, "");
    EXPECT_EQ(m.slot(1).bssid, kC);
    EXPECT_EQ(history(m.slot(1)), std::vector<int32_t>{-71});
    EXPECT_EQ(m.slot(1).lastChannel, 40);  // no move from 36: the history started again
    // The slot beyond the targets keeps its contents but is not in use.
    EXPECT_EQ(m.slot(2).bssid, kC);
    EXPECT_EQ(m.slot(2).rssiHistory.size(), 2u);

    // BSSIDs compare exactly: another spelling is another target.
    m.refresh({present("aa:bb:cc:dd:ee:02", -50), present(kC, -71, 40, 40)});
    EXPECT_EQ(m.slot(0).rssiHistory.size(), 1u);
    EXPECT_EQ(m.slot(1).rssiHistory.size(), 2u);
}

TEST(MonitorSlots, OnlyTheFirst16TargetsGetSlots) {
    std::vector<MonitorTargetSample> targets;
    for (int i = 0; i < 20; ++i) targets.push_back(present("02:00:00:00:00:" + std::to_string(10 + i), -40 - i));
    MonitorSlots m;
    m.refresh(targets);
    EXPECT_EQ(m.targetCount(), 16);
    EXPECT_EQ(m.slot(15).bssid, "02:00:00:00:00:25");

    targets.resize(3);
    m.refresh(targets);
    EXPECT_EQ(m.targetCount(), 3);
    m.refresh({});
    EXPECT_EQ(m.targetCount(), 0);

    m.refresh(targets);
    m.clearTargets();
    EXPECT_EQ(m.targetCount(), 0);
    EXPECT_EQ(m.slot(0).bssid, "02:00:00:00:00:10");
}

TEST(EventList, LineFormatAndTheLast200Lines) {
    const WallTime t = wallTimeAt(2025, 1, 31, 14, 3, 27);
    EXPECT_EQ(eventLine(t, "AA:BB:CC:DD:EE:FF", "圏外検出 (累計1回)"),
              "14:03:27  AA:BB:CC:DD:EE:FF  圏外検出 (累計1回)");
    EXPECT_EQ(eventLine(wallTimeAt(2025, 1, 1, 9, 5, 7), "X", "圏内復帰"), "09:05:07  X  圏内復帰");

    EventList list;
    for (int i = 0; i < 201; ++i) list.addEvent(t, "B" + std::to_string(i), "圏内復帰");
    EXPECT_EQ(list.eventCount(), 200);
    EXPECT_EQ(list.lines().front(), "14:03:27  B1  圏内復帰");
    EXPECT_EQ(list.lines().back(), "14:03:27  B200  圏内復帰");
}

TEST(EventList, VisibleLinesAreTheNewestThatFit) {
    EXPECT_EQ(visibleEventLines(100), 5);  // (100 - 18) \ 15
    EXPECT_EQ(visibleEventLines(90), 4);
    EXPECT_EQ(visibleEventLines(20), 1);
    EXPECT_EQ(visibleEventLines(0), 1);
    EXPECT_EQ(firstVisibleEvent(12, 100), 7);
    EXPECT_EQ(firstVisibleEvent(3, 100), 0);
}

// A day of updates every five seconds for all 16 targets, each leaving,
// coming back and changing channel now and then: the histories and the event
// list stay at their bounds and still show the latest.
TEST(MonitorSlots, ADayOfUpdatesKeepsEveryBufferWithinItsBound) {
    constexpr int kStepS = 5, kCycle = 120;  // updates per leave-and-return of a target
    MonitorSlots m;
    EventList events;
    const WallTime start = wallTimeAt(2026, 12, 12, 0, 0, 0);
    std::vector<std::string> bssids;
    for (int i = 0; i < kMonitorSlots; ++i) bssids.push_back("AA:BB:CC:DD:EE:" + std::to_string(10 + i));
    std::vector<MonitorTargetSample> samples(kMonitorSlots);
    std::string lastEvent;
    for (int update = 0; update < 24 * 3600 / kStepS; ++update) {
        for (size_t i = 0; i < bssids.size(); ++i) {
            const int phase = (update + 7 * static_cast<int>(i)) % kCycle;
            samples[i] = phase < 4
                             ? absent(bssids[i])
                             : present(bssids[i], -50 - (update + static_cast<int>(i)) % 30, phase < 60 ? 36 : 44);
        }
        for (const MonitorEvent& e : m.refresh(samples)) {
            events.addEvent(start + std::chrono::seconds(update * kStepS), e.bssid, e.text);
            lastEvent = e.text;
        }
    }
    for (const MonitorSlot& s : m.all()) EXPECT_EQ(s.rssiHistory.size(), static_cast<size_t>(kMonitorHistoryLength));
    // The first target starts out of range, so its first absence is no loss.
    EXPECT_EQ(m.slot(0).outCount, 24 * 3600 / kStepS / kCycle - 1) << "every loss was counted";
    ASSERT_EQ(events.eventCount(), kEventListMax);
    EXPECT_NE(events.lines().back().find(lastEvent), std::string::npos) << "the newest event is kept";
}

}  // namespace
}  // namespace nimbrela
