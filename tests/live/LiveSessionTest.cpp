// The live view's poll and the roaming test, replayed on a fake clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "live/LiveFormat.h"
#include "live/LiveSession.h"
#include "support/WallTimeAt.h"

namespace nimbrela {
namespace {

using namespace std::chrono_literals;

// Drives LiveSession with a FakeClock and checks the history lines, CSV rows, counters and status
// texts each poll and test button produces. The parameterised RoamSequence cases are scripts of
// Steps at times of day. run replays them, advancing the clock to each step first, and the results
// are compared with the expected list, CSV and counts. Further tests cover the statistics label,
// the list and history bounds, sampling per interval choice, the rate scale, the count, elapsed
// and file-name formats, and a full day of polls. kA, kB and kC differ only in their last octet.
const std::string kA = "12:34:56:78:9A:BC";
const std::string kB = "12:34:56:78:9A:BD";
const std::string kC = "12:34:56:78:9A:BE";

// A connected answer whose quality follows the RSSI: −60 dBm gives 80, −50 gives 100.
ConnInfo connected(const std::string& bssid, int32_t rssi, double rx = 0, double tx = 0) {
    ConnInfo c;
    c.connected = true;
    c.bssid = bssid;
    c.rssi = rssi;
    c.quality = 2 * (rssi + 100);
    c.rxRate = rx;
    c.txRate = tx;
    return c;
}

// One thing that happens at a time of day: a poll (connected or failed) or a button.
struct Step {
    // Start and Stop both call the same toggle, so they differ only in how the tables read. Fail
    // polls with a default ConnInfo.
    enum Kind { Poll, Fail, Start, Stop } kind;
    int h, m, s;
    // Added to the whole seconds so steps can fall between them, such as 9:06:09.2.
    double fraction = 0;
    std::string bssid = "";
    int32_t rssi = 0;
};

struct RoamCase {
    const char* name;
    int startH, startM, startS;  // time the live view opens
    std::vector<Step> steps;
    std::vector<std::string> lines;    // history list afterwards
    std::vector<std::string> csvRows;  // after the header; empty with csvEmpty
    bool csvEmpty;                     // no test ran: no CSV text at all
    int32_t roamCount;
    int32_t dropCount;
};

// Moves the fake clock forward to the step's time of day (across midnight when it is earlier).
void advanceTo(FakeClock& clock, const Step& step) {
    using namespace std::chrono;
    // Kept as duration<double> so the fraction is not truncated.
    const duration<double> target = hours(step.h) + minutes(step.m) + seconds(step.s) + duration<double>(step.fraction);
    duration<double> delta = target - localTimeOfDay(clock.wallTime());
    // An earlier time of day means the next day: from 23:59:50 to 00:00:10 the delta is −86380 s,
    // plus 86400 gives 20 s. A step at the current time advances by zero.
    if (delta < 0s) delta += days(1);
    clock.advance(delta);
}

void run(LiveSession& session, FakeClock& clock, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        // The clock moves before the call, so the session stamps the event with the step's time.
        advanceTo(clock, step);
        switch (step.kind) {
        case Step::Poll: session.updateRealtime(connected(step.bssid, step.rssi), LinkStats{}); break;
        case Step::Fail: session.updateRealtime(ConnInfo{}, LinkStats{}); break;
        case Step::Start: session.toggleRoamTest(); break;
        case Step::Stop: session.toggleRoamTest(); break;
        }
    }
}

std::vector<std::string> csvRowsOf(const std::string& csv) {
    std::vector<std::string> rows;
    size_t pos = 0;
    // Each row must end in CR LF; a trailing piece without it fails the expectation and is
    // dropped. An empty text yields no rows.
    while (pos < csv.size()) {
        const size_t end = csv.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "every row ends with CR LF";
        if (end == std::string::npos) break;
        rows.push_back(csv.substr(pos, end - pos));
        pos = end + 2;
    }
    return rows;
}

class RoamSequence : public ::testing::TestWithParam<RoamCase> {};

TEST_P(RoamSequence, ListsCountsAndWritesRows) {
    const RoamCase& c = GetParam();
    FakeClock clock;
    // The date is the same for every case; only the time of day differs.
    clock.setWallTime(wallTimeAt(2026, 12, 12, c.startH, c.startM, c.startS));
    LiveSession session(clock);
    // Opening the view comes first, as in the window, and resets the session's lists and CSV.
    session.showRealtime();
    run(session, clock, c.steps);

    // Copied into a vector so it compares directly with the expected lines.
    EXPECT_EQ(std::vector<std::string>(session.roamLines().begin(), session.roamLines().end()), c.lines);
    if (c.csvEmpty) {
        EXPECT_EQ(session.csvText(), "");
    } else {
        auto rows = csvRowsOf(session.csvText());
        ASSERT_FALSE(rows.empty());
        // The header always leads with eight columns: time, kind, BSSID, RSSI, interval seconds,
        // previous RSSI, outage seconds, running roam count.
        EXPECT_EQ(rows.front(), "時刻,種別,BSSID,RSSI,間隔秒,前RSSI,瞬断秒,通算回数");
        rows.erase(rows.begin());
        EXPECT_EQ(rows, c.csvRows);
    }
    EXPECT_EQ(session.roamCount(), c.roamCount);
    EXPECT_EQ(session.dropCount(), c.dropCount);
}

// Intervals run from the previous connection or roam: 9:05:07.0 to 9:06:10.2 gives 63.2 s. Outages
// run from the first failed poll to the good one, so two failures from 10:00:02 to 10:00:04.5 give
// 2.5 s. After a start, the expected roam shows no interval, and a previous RSSI of 0 until a poll
// has come within the test. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoamSequence,
    ::testing::Values(
        // Not connected at the start; connect, roam 63.2 s later, lose the link, come back.
        RoamCase{"ConnectRoamDropReconnect",
                 9,
                 4,
                 50,
                 {{Step::Fail, 9, 4, 55},
                  {Step::Start, 9, 5, 0},
                  {Step::Poll, 9, 5, 7, 0, kA, -52},
                  {Step::Poll, 9, 6, 9, 0.2, kA, -71},
                  {Step::Poll, 9, 6, 10, 0.2, kB, -55},
                  {Step::Fail, 9, 7, 0, 0.1},
                  {Step::Poll, 9, 7, 3, 0.0, kB, -60}},
                 {"09:05:00 === 試験開始 ===", "09:05:07 接続 12:34:56:78:9A:BC -52dBm",
                  "09:06:10 →12:34:56:78:9A:BD -71→-55dBm (63.2s) [1]", "09:07:00 切断",
                  "09:07:03 再接続 12:34:56:78:9A:BD -60dBm 瞬断2.9s"},
                 {"09:05:07,接続,12:34:56:78:9A:BC,-52,,,,0", "09:06:10,ローミング,12:34:56:78:9A:BD,-55,63.2,-71,,1",
                  "09:07:00,切断,,,,,,1", "09:07:03,再接続,12:34:56:78:9A:BD,-60,,,2.9,1"},
                 false,
                 1,
                 1},
        // A drop-out that comes back on another AP is a reconnection, not a roam.
        RoamCase{"ReconnectToAnotherBssid",
                 10,
                 0,
                 0,
                 {{Step::Poll, 10, 0, 0, 0, kA, -50},
                  {Step::Start, 10, 0, 1},
                  {Step::Fail, 10, 0, 2},
                  {Step::Fail, 10, 0, 3},
                  {Step::Poll, 10, 0, 4, 0.5, kC, -66}},
                 {"10:00:01 === 試験開始 ===", "10:00:02 切断", "10:00:04 再接続 12:34:56:78:9A:BE -66dBm 瞬断2.5s"},
                 {"10:00:02,切断,,,,,,0", "10:00:04,再接続,12:34:56:78:9A:BE,-66,,,2.5,0"},
                 false,
                 0,
                 1},
        // One failed query between two good polls on the same AP: a drop-out of one poll period.
        RoamCase{"FailedQueryBetweenGoodOnes",
                 10,
                 0,
                 0,
                 {{Step::Start, 10, 0, 0},
                  {Step::Poll, 10, 0, 1, 0, kA, -50},
                  {Step::Fail, 10, 0, 2},
                  {Step::Poll, 10, 0, 3, 0, kA, -51}},
                 {"10:00:00 === 試験開始 ===", "10:00:01 接続 12:34:56:78:9A:BC -50dBm", "10:00:02 切断",
                  "10:00:03 再接続 12:34:56:78:9A:BC -51dBm 瞬断1.0s"},
                 {"10:00:01,接続,12:34:56:78:9A:BC,-50,,,,0", "10:00:02,切断,,,,,,0",
                  "10:00:03,再接続,12:34:56:78:9A:BC,-51,,,1.0,0"},
                 false,
                 0,
                 1},
        // Roam at the very next poll after a start: no RSSI before it, no interval.
        RoamCase{"RoamAtFirstPollAfterStart",
                 11,
                 0,
                 0,
                 {{Step::Poll, 11, 0, 0, 0, kA, -62}, {Step::Start, 11, 0, 0, 0.5}, {Step::Poll, 11, 0, 1, 0, kB, -58}},
                 {"11:00:00 === 試験開始 ===", "11:00:01 →12:34:56:78:9A:BD 0→-58dBm [1]"},
                 {"11:00:01,ローミング,12:34:56:78:9A:BD,-58,,,,1"},
                 false,
                 1,
                 0},
        // The first poll lists the connection; a test started afterwards does not list it again,
        // and the roam after it has no measured interval.
        RoamCase{"ConnectionBeforeTestIsNotRepeated",
                 12,
                 0,
                 0,
                 {{Step::Poll, 12, 0, 0, 0, kA, -60},
                  {Step::Start, 12, 0, 5},
                  {Step::Poll, 12, 0, 6, 0, kA, -70},
                  {Step::Poll, 12, 0, 7, 0, kB, -55},
                  {Step::Poll, 12, 0, 20, 0.4, kA, -57}},
                 {"12:00:05 === 試験開始 ===", "12:00:07 →12:34:56:78:9A:BD -70→-55dBm [1]",
                  "12:00:20 →12:34:56:78:9A:BC -55→-57dBm (13.4s) [2]"},
                 {"12:00:07,ローミング,12:34:56:78:9A:BD,-55,,-70,,1",
                  "12:00:20,ローミング,12:34:56:78:9A:BC,-57,13.4,-55,,2"},
                 false,
                 2,
                 0},
        // Across midnight the interval and the outage are still measured exactly.
        RoamCase{"MidnightWrap",
                 23,
                 59,
                 40,
                 {{Step::Start, 23, 59, 40},
                  {Step::Poll, 23, 59, 50, 0, kA, -50},
                  {Step::Poll, 0, 0, 10, 0, kB, -60},
                  {Step::Fail, 0, 0, 11},
                  {Step::Poll, 0, 0, 14, 0, kB, -61}},
                 {"23:59:40 === 試験開始 ===", "23:59:50 接続 12:34:56:78:9A:BC -50dBm",
                  "00:00:10 →12:34:56:78:9A:BD -50→-60dBm (20.0s) [1]", "00:00:11 切断",
                  "00:00:14 再接続 12:34:56:78:9A:BD -61dBm 瞬断3.0s"},
                 {"23:59:50,接続,12:34:56:78:9A:BC,-50,,,,0", "00:00:10,ローミング,12:34:56:78:9A:BD,-60,20.0,-50,,1",
                  "00:00:11,切断,,,,,,1", "00:00:14,再接続,12:34:56:78:9A:BD,-61,,,3.0,1"},
                 false,
                 1,
                 1},
        // Events are listed and counted without a test, but make no CSV.
        RoamCase{"NoTestNoCsv",
                 8,
                 0,
                 0,
                 {{Step::Poll, 8, 0, 0, 0, kA, -50}, {Step::Poll, 8, 0, 1, 0, kB, -52}, {Step::Fail, 8, 0, 2}},
                 {"08:00:00 接続 12:34:56:78:9A:BC -50dBm", "08:00:01 →12:34:56:78:9A:BD -50→-52dBm (1.0s) [1]",
                  "08:00:02 切断"},
                 {},
                 true,
                 1,
                 0},
        // After a stop, events are still listed and counted but the CSV keeps only the test's rows.
        RoamCase{"EventsAfterStopStayOutOfCsv",
                 8,
                 0,
                 0,
                 {{Step::Start, 8, 0, 0},
                  {Step::Poll, 8, 0, 1, 0, kA, -50},
                  {Step::Stop, 8, 0, 2},
                  {Step::Poll, 8, 0, 3, 0, kB, -52}},
                 {"08:00:00 === 試験開始 ===", "08:00:01 接続 12:34:56:78:9A:BC -50dBm",
                  "08:00:02 === 試験停止 ===", "08:00:03 →12:34:56:78:9A:BD -50→-52dBm (2.0s) [1]"},
                 {"08:00:01,接続,12:34:56:78:9A:BC,-50,,,,0"},
                 false,
                 1,
                 0},
        // A connected answer without a BSSID changes nothing; the same BSSID again is no event.
        RoamCase{"EmptyBssidAndSameBssidAreNoEvents",
                 8,
                 0,
                 0,
                 {{Step::Start, 8, 0, 0},
                  {Step::Poll, 8, 0, 1, 0, kA, -50},
                  {Step::Poll, 8, 0, 2, 0, "", -50},
                  {Step::Poll, 8, 0, 3, 0, kA, -49}},
                 {"08:00:00 === 試験開始 ===", "08:00:01 接続 12:34:56:78:9A:BC -50dBm"},
                 {"08:00:01,接続,12:34:56:78:9A:BC,-50,,,,0"},
                 false,
                 0,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoamStatistics, LabelFollowsTestAndEvents) {
    FakeClock clock;
    clock.setWallTime(wallTimeAt(2026, 12, 12, 9, 0, 0));
    LiveSession session(clock);
    session.showRealtime();
    // Before any test the label reads as stopped and the button offers to start.
    EXPECT_EQ(session.roamStatsText(), "試験停止中");
    EXPECT_STREQ(session.roamTestCaption(), "ローミング試験 開始");

    session.updateRealtime(connected(kA, -60), {});
    EXPECT_EQ(session.roamStatsText(), "試験停止中") << "a plain connection is no test figure";

    clock.advance(5s);
    // Starting sets the elapsed time to zero even though the view has been open for 5 s.
    session.toggleRoamTest();
    EXPECT_STREQ(session.roamTestCaption(), "ローミング試験 停止");
    EXPECT_EQ(session.roamStatsText(), "[試験中] 経過 00:00:00\r\nローミング 0回\r\n瞬断 0回");

    // The elapsed time counts at every poll while the test runs.
    clock.advance(7s);
    session.updateRealtime(connected(kA, -60), {});
    EXPECT_EQ(session.roamStatsText(), "[試験中] 経過 00:00:07\r\nローミング 0回\r\n瞬断 0回");

    // First roam: no interval yet (the connection predates the test).
    clock.advance(3s);
    session.updateRealtime(connected(kB, -71), {});
    // Elapsed 7 + 3 = 10 s. The switch RSSI range uses the RSSI after the roam, so one roam to −71
    // gives −71～−71.
    EXPECT_EQ(session.roamStatsText(), "[試験中] 経過 00:00:10\r\nローミング 1回\r\n切替時RSSI -71～-71dBm\r\n瞬断 0回");
    // Second roam 3.25 s later and a third 4 s after that: average 3.6 s.
    clock.advance(3.25s);
    session.updateRealtime(connected(kA, -55), {});
    clock.advance(4s);
    // Roams at 10, 13.25 and 17.25 s give intervals of 3.25 and 4 s, averaging 3.625 and shown as
    // 3.6. The first roam has no interval because the connection came before the test.
    session.updateRealtime(connected(kB, -64), {});
    clock.advance(1s);
    session.updateRealtime(ConnInfo{}, {});
    clock.advance(0.5s);
    // The drop at 18.25 s and the reconnection at 18.75 s make one 0.5 s outage; elapsed 18.75 s
    // shows as 00:00:18.
    session.updateRealtime(connected(kB, -64), {});
    EXPECT_EQ(session.roamStatsText(),
              "[試験中] 経過 00:00:18\r\nローミング 3回 / 平均間隔 3.6秒\r\n切替時RSSI -71～-55dBm\r\n"
              "瞬断 1回 / 計 0.5秒");
    const std::string& full = session.roamStatsText();
    // With every line present, the text has exactly as many lines as the window allots.
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n') + 1, kRoamStatsMostLines) << "the window keeps room for it";

    clock.advance(1h + 2min);
    // Stopping takes elapsed at 18.75 + 3720 = 3738.75 s, shown as 01:02:18, and the tag turns to
    // stopped.
    session.toggleRoamTest();
    EXPECT_EQ(session.roamStatsText(),
              "[停止] 経過 01:02:18\r\nローミング 3回 / 平均間隔 3.6秒\r\n切替時RSSI -71～-55dBm\r\n"
              "瞬断 1回 / 計 0.5秒");
    // The CSV text ends with CR LF.
    EXPECT_EQ(session.csvText().substr(session.csvText().size() - 2), "\r\n");

    // Reopening the window returns to idle.
    session.showRealtime();
    // The CSV and the list are cleared along with the label.
    EXPECT_EQ(session.roamStatsText(), "試験停止中");
    EXPECT_EQ(session.csvText(), "");
    EXPECT_TRUE(session.roamLines().empty());
}

TEST(RoamStatistics, StoppedTestWithOnlyDropOutsKeepsItsFigures) {
    FakeClock clock;
    LiveSession session(clock);
    session.showRealtime();
    // Started at the clock's initial time; elapsed runs to the stop 3 s later.
    session.toggleRoamTest();
    session.updateRealtime(connected(kA, -60), {});
    clock.advance(1s);
    session.updateRealtime(ConnInfo{}, {});
    clock.advance(2s);
    session.updateRealtime(connected(kA, -60), {});
    session.toggleRoamTest();
    // No roams, so no average and no RSSI range line; the outage runs from the failure at 1 s to
    // the reconnection at 3 s.
    EXPECT_EQ(session.roamStatsText(), "[停止] 経過 00:00:03\r\nローミング 0回\r\n瞬断 1回 / 計 2.0秒");
}

TEST(RoamStatistics, RoamWithoutTestIsTimedFromOpening) {
    FakeClock clock;
    LiveSession session(clock);
    session.showRealtime();
    clock.advance(65s);
    // Without a test, elapsed counts from opening: 65 + 1 = 66 s, shown as 00:01:06.
    session.updateRealtime(connected(kA, -60), {});
    clock.advance(1s);
    session.updateRealtime(connected(kB, -61), {});
    // The connection was seen after opening, so the roam 1 s later has an interval and the average
    // is 1.0 s.
    EXPECT_EQ(session.roamStatsText(),
              "[停止] 経過 00:01:06\r\nローミング 1回 / 平均間隔 1.0秒\r\n切替時RSSI -61～-61dBm\r\n瞬断 0回");
}

TEST(RoamList, KeepsTheLatestThousandLines) {
    FakeClock clock;
    LiveSession session(clock);
    session.showRealtime();
    session.updateRealtime(connected(kA, -60), {});
    // One connection line plus 1000 roams is 1001 lines, one more than the cap.
    for (int i = 1; i <= 1000; ++i) {
        clock.advance(1s);
        session.updateRealtime(connected(i % 2 ? kB : kA, -60), {});
        ASSERT_LE(session.roamLines().size(), 1000u);
    }
    ASSERT_EQ(session.roamLines().size(), 1000u);
    // The oldest line is dropped: the connection line is gone and the first roam leads.
    EXPECT_NE(session.roamLines().front().find("[1]"), std::string::npos) << "the connection line went first";
    EXPECT_NE(session.roamLines().back().find("[1000]"), std::string::npos);
    // The stop line is capped as well.
    session.toggleRoamTest();
    session.toggleRoamTest();
    // The start clears the list and adds its own line; the stop adds one more.
    EXPECT_EQ(session.roamLines().size(), 2u) << "a start clears the list";
}

TEST(LivePoll, StatusText) {
    FakeClock clock;
    LiveSession session(clock);
    session.showRealtime();
    LinkStats stats;
    stats.valid = true;
    stats.txFrames = 999;
    stats.rxFrames = 1500;
    stats.txRetries = 2345678;
    stats.decryptFails = 0;  // no failed-transmission or replay count: those show "-"

    // 866.7 Mbps receive and 6 transmit; the quality is then overridden to 75.
    ConnInfo c = connected(kA, -62, 866.7, 6);
    c.quality = 75;
    session.updateRealtime(c, stats);
    // Counts go through formatCount: 1500 becomes 1.5K and 2345678 becomes 2.3M, while 999 stays
    // as it is.
    EXPECT_EQ(session.statusText(),
              "接続中\r\nBSSID: 12:34:56:78:9A:BC   信号品質: 75%\r\nRSSI(概算): -62 dBm\r\n"
              "受信: 866.7 Mbps   送信: 6.0 Mbps\r\n"
              "[累積統計] 送信F: 999  再送: 2.3M  送信失敗: -\r\n[累積統計] 受信F: 1.5K  リプレイ: -  復号失敗: 0");

    // Default LinkStats leave out both counter lines, and the change from A to B adds the roam
    // total.
    session.updateRealtime(connected(kB, -50), LinkStats{});
    EXPECT_EQ(session.statusText(),
              "接続中\r\nBSSID: 12:34:56:78:9A:BD   信号品質: 100%\r\nRSSI(概算): -50 dBm\r\n"
              "受信: 0.0 Mbps   送信: 0.0 Mbps\r\n[ローミング] 累計 1 回");

    // Disconnected: no BSSID, RSSI or rates, but the counters and the roam total are still shown.
    session.updateRealtime(ConnInfo{}, stats);
    EXPECT_EQ(session.statusText(),
              "未接続\r\n(いずれのAPにも接続していません)\r\n"
              "[累積統計] 送信F: 999  再送: 2.3M  送信失敗: -\r\n[累積統計] 受信F: 1.5K  リプレイ: -  復号失敗: "
              "0\r\n[ローミング] "
              "累計 1 回");

    // Connected with both counter lines and a roam: the most lines the window keeps room for.
    session.updateRealtime(connected(kB, -50), stats);
    const std::string& all = session.statusText();
    // The count of LF characters plus one is the line count.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n') + 1, kStatusTextMostLines) << all;
}

TEST(LivePoll, SamplesFollowTheIntervalChoice) {
    struct Case {
        int index;
        int periodMs;
        int tickDiv;
    };
    // Period times divisor is one second for the first three choices: 200×5, 500×2, 1000×1.
    for (const Case c : {Case{0, 200, 5}, Case{1, 500, 2}, Case{2, 1000, 1}, Case{3, 2000, 1}}) {
        FakeClock clock;
        LiveSession session(clock);
        session.showRealtime();
        session.applyInterval(c.index);
        EXPECT_EQ(session.timerPeriodMs(), c.periodMs);
        EXPECT_EQ(session.tickDiv(), c.tickDiv);
        int sampled = 0;
        // updateRealtime returns true on the polls that take a sample, one in every tickDiv polls.
        for (int i = 0; i < 10; ++i) sampled += session.updateRealtime(connected(kA, -60), {}) ? 1 : 0;
        EXPECT_EQ(sampled, 10 / c.tickDiv) << c.index;
        EXPECT_EQ(session.history().size(), static_cast<size_t>(10 / c.tickDiv));
    }
    // Polls keep counting across a change of interval and a reopening.
    FakeClock clock;
    LiveSession session(clock);
    session.applyInterval(1);
    session.showRealtime();
    // Index 1 samples every second poll.
    EXPECT_FALSE(session.updateRealtime(connected(kA, -60), {}));  // tick 1
    session.showRealtime();
    // Reopening did not reset the poll count, so this second poll samples.
    EXPECT_TRUE(session.updateRealtime(connected(kA, -60), {}));  // tick 2
    session.applyInterval(7);
    EXPECT_EQ(session.tickDiv(), 2) << "an unknown index changes nothing";
}

TEST(LivePoll, NoSampleWhileDisconnected) {
    FakeClock clock;
    LiveSession session(clock);
    session.showRealtime();
    session.updateRealtime(connected(kA, -60, 10, 20), {});
    // A disconnected poll still asks for a redraw but adds no sample; the one sample comes from
    // the first poll.
    EXPECT_TRUE(session.updateRealtime(ConnInfo{}, {})) << "the graphs are still redrawn";
    EXPECT_EQ(session.history().size(), 1u);
}

TEST(LiveHistory, KeepsTheLatest120Samples) {
    FakeClock clock;
    LiveSession session(clock);
    // 125 samples pushed into a history that keeps 120.
    for (int i = 0; i < 125; ++i) session.pushSample(-i, i * 1.5, i * 2.0);
    EXPECT_EQ(session.history().size(), 120u);
    // The first five are gone: the front is i = 5 (rx 5×1.5 = 7.5) and the back is i = 124 (tx
    // 248).
    EXPECT_EQ(session.history().front().rssi, -5);
    EXPECT_EQ(session.history().back().rssi, -124);
    EXPECT_DOUBLE_EQ(session.history().front().rx, 7.5);
    EXPECT_DOUBLE_EQ(session.history().back().tx, 248.0);
}

TEST(LiveHistory, RateScaleFollowsPeakOrChoice) {
    FakeClock clock;
    LiveSession session(clock);
    session.showRealtime();
    // Before any sample the scale starts at 100.
    EXPECT_DOUBLE_EQ(session.rateScale(), 100.0);
    session.updateRealtime(connected(kA, -60, 433.3, 200), {});
    session.updateRealtime(connected(kA, -60, 10, 5), {});
    // The scale follows the highest rx or tx seen.
    EXPECT_DOUBLE_EQ(session.rateScale(), 433.3) << "the peak is never lowered";
    session.updateRealtime(connected(kA, -60, 10, 500), {});
    EXPECT_DOUBLE_EQ(session.rateScale(), 500.0) << "the transmit rate raises it too";
    session.setRateScale(1);
    // A nonzero choice fixes the scale; index 1 gives 54.
    EXPECT_DOUBLE_EQ(session.rateScale(), 54.0);
    // Zero goes back to following the peak.
    session.setRateScale(0);
    session.showRealtime();
    EXPECT_DOUBLE_EQ(session.rateScale(), 100.0) << "reopening resets the peak";
    EXPECT_TRUE(session.history().empty());
}

TEST(LiveFormat, Counts) {
    struct Case {
        double value;
        const char* text;
    };
    // Below 1000 the count is a whole number, and up to 999999 it is thousands with one decimal,
    // so 999999 shows as 1000.0K rather than 1.0M. From a million on it is millions, even for the
    // largest 64-bit value.
    for (const Case c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.0K"}, Case{1500, "1.5K"}, Case{999999, "1000.0K"},
          Case{1000000, "1.0M"}, Case{2345678, "2.3M"}, Case{18446744073709551615.0, "18446744073709.6M"}}) {
        EXPECT_EQ(formatCount(c.value), c.text) << c.value;
    }
}

TEST(LiveFormat, Elapsed) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Negative time shows as zero, fractions are cut rather than rounded (59.99 is 00:00:59), and
    // hours grow past two digits.
    for (const Case c : {Case{-5, "00:00:00"}, Case{0, "00:00:00"}, Case{59.99, "00:00:59"}, Case{3723, "01:02:03"},
                         Case{360000, "100:00:00"}, Case{86399.5, "23:59:59"}}) {
        EXPECT_EQ(formatElapsed(c.seconds), c.text) << c.seconds;
    }
}

TEST(LiveFormat, CsvFileName) {
    // The wall time's date and time, zero-padded, in the form roaming_YYYYMMDD_HHMMSS.csv.
    EXPECT_EQ(roamCsvFileName(wallTimeAt(2026, 1, 2, 3, 4, 5)), "roaming_20260102_030405.csv");
}

// A day of polls every two seconds while a roaming test runs, the connection
// moving between two APs every minute: the graph history and the history
// lines stay at their bounds and still end with the latest.
TEST(LiveSession, ADayOfPollsKeepsTheHistoriesWithinTheirBounds) {
    FakeClock clock;
    clock.setWallTime(wallTimeAt(2026, 12, 12, 0, 0, 0));
    LiveSession session(clock);
    // Index 3 polls every 2000 ms and samples at each poll.
    session.applyInterval(3);  // 2 s
    session.showRealtime();
    session.startRoamTest();
    // 43200 polls, one every 2 s.
    for (int second = 0; second < 24 * 3600; second += 2) {
        // The BSSID flips each minute, B in minute 0 and A in minute 1, and the RSSI steps from
        // −50 to −68 in 2 dB steps.
        session.updateRealtime(connected((second / 60) % 2 ? kA : kB, -50 - second % 20), LinkStats{});
        clock.advance(2s);
    }
    EXPECT_EQ(session.history().size(), kHistoryLength);
    EXPECT_EQ(session.roamLines().size(), kRoamListMaxLines);
    // 1440 minutes give 1440 BSSIDs in turn; the first is the connection and the other 1439 are
    // roams.
    EXPECT_EQ(session.roamCount(), 24 * 60 - 1);
    // Minute 1439 is odd, so the last roam goes to A.
    EXPECT_NE(session.roamLines().back().find(kA), std::string::npos) << "the last roam, to A, is kept";
}

}  // namespace
}  // namespace nimbrela
