#pragma once

// The live connection view and the roaming test without a window: one poll
// of the connection (status text, graph history, rate scale) and the roam,
// drop-out and reconnection detection with its history lines, statistics and
// CSV text. The window (live/LiveWindow) and the headless `roam` command drive it;
// a Clock is injected so that tests replay exact sequences.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "common/Clock.h"
#include "common/RecentValues.h"
#include "wlan/ConnectionQueries.h"
#include "base/UiText.h"

namespace nimbrela {

class WlanClient;

constexpr size_t kHistoryLength = 120;

// One graph sample of the connection.
struct LiveSample {
    int32_t rssi = 0;  // dBm
    double rx = 0.0;   // receive rate, Mbps
    double tx = 0.0;   // transmit rate, Mbps
};
constexpr size_t kRoamListMaxLines = 1000;
// The BSSID that reports a lost connection to recordRoamEvent.
inline constexpr const char* kDisconnectMarker = "(切断)";
inline constexpr const char* kRoamCsvHeader = "時刻,種別,BSSID,RSSI,間隔秒,前RSSI,瞬断秒,通算回数";
inline constexpr const char* kRoamTestStartCaption = UI_TEXT_NOOP("live", "ローミング試験 開始");
inline constexpr const char* kRoamTestStopCaption = UI_TEXT_NOOP("live", "ローミング試験 停止");
inline constexpr const char* kRoamStatsIdle = UI_TEXT_NOOP("live", "試験停止中");
// The most lines the status text (connection, both counter lines, roams) and
// the test statistics have: the window keeps room for them.
constexpr int kStatusTextMostLines = 7;
constexpr int kRoamStatsMostLines = 4;

struct IntervalChoice {
    const char* label;
    int periodMs;
    int tickDiv;  // polls per graph sample
};
// "200ms", "500ms", "1秒", "2秒"; the third is the default.
const std::array<IntervalChoice, 4>& intervalChoices();
constexpr int kDefaultIntervalIndex = 2;

struct RateScaleChoice {
    const char* label;
    double rateMax;  // Mbps, 0 = follow the peak
};
// "自動", "54 Mbps" … "2400 Mbps"; the first is the default.
const std::array<RateScaleChoice, 9>& rateScaleChoices();

// "roaming_20261212_230507.csv"
std::string roamCsvFileName(WallTime t);

class LiveSession {
public:
    explicit LiveSession(const Clock& clock);

    // --- Live view ---------------------------------------------------------

    // Opening (or reopening) the window: history, peak, BSSID, roam count, list
    // and test statistics start again; the interval and scale stay.
    void showRealtime();
    // One poll with the two query results. Returns true when this poll took a
    // graph sample (the graphs are then redrawn).
    bool updateRealtime(const ConnInfo& conn, const LinkStats& stats);
    // Runs both queries on the client, then updateRealtime.
    bool poll(WlanClient& client);
    const std::string& statusText() const { return statusText_; }

    // Interval and scale choices by list index; out-of-range indexes are ignored.
    void applyInterval(int index);
    int intervalIndex() const { return intervalIndex_; }
    int timerPeriodMs() const { return periodMs_; }
    int tickDiv() const { return tickDiv_; }
    void setRateScale(int index);
    int rateScaleIndex() const { return rateIndex_; }
    double rateMax() const { return rateMax_; }
    double autoPeak() const { return autoPeak_; }
    // The rate graph's scale: the chosen one, else the peak; at least 10.
    double rateScale() const;

    // Graph history, oldest first.
    void pushSample(int32_t rssi, double rx, double tx);
    const RecentValues<LiveSample, kHistoryLength>& history() const { return history_; }

    const std::string& lastBssid() const { return lastBssid_; }
    int32_t curRssi() const { return curRssi_; }
    int32_t roamCount() const { return roamCount_; }
    long long tickCount() const { return tickCount_; }

    // --- Roaming test ------------------------------------------------------

    // A change of connection seen by a poll: a connected BSSID that differs
    // from the previous poll's, or kDisconnectMarker.
    void recordRoamEvent(const std::string& bssid, int32_t rssi);
    void resetRoamStats();
    // The test button: starts when idle, stops when running.
    void toggleRoamTest();
    void startRoamTest();
    void stopRoamTest();
    bool testOn() const { return testOn_; }
    const char* roamTestCaption() const {
        return uiText("live", testOn_ ? kRoamTestStopCaption : kRoamTestStartCaption);
    }

    // Rebuilds the statistics text (at start, stop, each event and each poll of a running test).
    void updateRoamStats();
    const std::string& roamStatsText() const { return roamStatsText_; }

    // History lines, oldest first, at most kRoamListMaxLines.
    const std::deque<std::string>& roamLines() const { return roamLines_; }
    // Grows with every change of the lines, so a window knows when to refresh.
    uint64_t roamLinesRevision() const { return roamLinesRevision_; }
    void trimRoamList();

    // The CSV of the current or last test: header and rows, CR LF after each;
    // "" when no test ran since the window was opened.
    const std::string& csvText() const { return csvText_; }

    int32_t dropCount() const { return dropCount_; }
    double dropSum() const { return dropSum_; }
    int32_t intervalCount() const { return intervalCount_; }
    double intervalSum() const { return intervalSum_; }
    int32_t roamRssiMin() const { return roamRssiMin_; }
    int32_t roamRssiMax() const { return roamRssiMax_; }

private:
    void addRoamLine(std::string line);
    void appendRoamCsv(const std::string& time, const char* kind, const std::string& bssid, int32_t rssi,
                       double interval, int32_t prevRssi, double gap);

    const Clock& clock_;

    // Live view
    RecentValues<LiveSample, kHistoryLength> history_;
    double autoPeak_ = 100.0;
    double rateMax_ = 0.0;
    int rateIndex_ = 0;
    long long tickCount_ = 0;
    int tickDiv_ = 1;
    int periodMs_ = 1000;
    int intervalIndex_ = kDefaultIntervalIndex;
    std::string lastBssid_;
    int32_t curRssi_ = 0;
    int32_t roamCount_ = 0;
    std::string statusText_;

    // Roaming test. Instants are steady-clock readings; "none" is an empty
    // optional rather than a zero, so an event at any time of day counts.
    bool testOn_ = false;
    std::optional<SteadyTime> testStart_;
    std::optional<SteadyTime> lastEventTime_;
    std::optional<SteadyTime> dropTime_;
    double intervalSum_ = 0.0;
    int32_t intervalCount_ = 0;
    int32_t roamRssiMin_ = 0;
    int32_t roamRssiMax_ = 0;
    int32_t dropCount_ = 0;
    double dropSum_ = 0.0;
    std::string csvText_;
    std::string roamStatsText_ = uiText("live", kRoamStatsIdle);
    std::deque<std::string> roamLines_;
    uint64_t roamLinesRevision_ = 0;
};

}  // namespace nimbrela
