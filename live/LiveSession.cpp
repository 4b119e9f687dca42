/*
 * Implements the live session without a window: each poll goes through updateRealtime, which turns
 * a change of BSSID, or the loss of a connection, into a call to recordRoamEvent, takes a graph
 * sample every tickDiv_ polls, raises the automatic rate peak and rebuilds the status text.
 * recordRoamEvent updates the roam, interval and drop-out counters, adds a history line and, only
 * while a test runs, a CSV row, then updateRoamStats rebuilds the statistics text from those
 * counters. Durations come from the clock's steady readings, and wall-clock readings only label
 * lines and rows. showRealtime resets everything except the interval and scale, and startRoamTest
 * resets the test figures before writing the CSV header.
 */
#include "live/LiveSession.h"

#include "common/CsvLine.h"
#include "live/LiveFormat.h"
#include "base/UiText.h"
#include "wlan/WlanClient.h"

namespace nimbrela {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string decimal(long long value) { return std::to_string(value); }

// Seconds from one steady reading to a later one.
double secondsBetween(SteadyTime from, SteadyTime to) { return std::chrono::duration<double>(to - from).count(); }

}  // namespace

// Each choice is the poll timer's period and the number of polls per graph sample: 200 ms with 5
// and 500 ms with 2 both sample once a second, while 1 s and 2 s sample at every poll. The array
// is built once and returned by reference, so its index matches the drop-down list's index.
const std::array<IntervalChoice, 4>& intervalChoices() {
    static const std::array<IntervalChoice, 4> choices{{
        {"200ms", 200, 5},
        {"500ms", 500, 2},
        {UI_TEXT_NOOP("live", "1秒"), 1000, 1},
        {UI_TEXT_NOOP("live", "2秒"), 2000, 1},
    }};
    return choices;
}

// A rateMax of 0 makes rateScale follow autoPeak_; only the first label is marked for translation.
const std::array<RateScaleChoice, 9>& rateScaleChoices() {
    static const std::array<RateScaleChoice, 9> choices{{
        {UI_TEXT_NOOP("live", "自動"), 0},
        {"54 Mbps", 54},
        {"150 Mbps", 150},
        {"300 Mbps", 300},
        {"600 Mbps", 600},
        {"866 Mbps", 866},
        {"1200 Mbps", 1200},
        {"1800 Mbps", 1800},
        {"2400 Mbps", 2400},
    }};
    return choices;
}

std::string roamCsvFileName(WallTime t) { return "roaming_" + fileStamp(t, '_') + ".csv"; }

// Makes periodMs_ and tickDiv_ come from the default table entry rather than from the field
// initialisers.
LiveSession::LiveSession(const Clock& clock) : clock_(clock) { applyInterval(kDefaultIntervalIndex); }

// ---------------------------------------------------------------------------
// Live view

void LiveSession::showRealtime() {
    // The auto peak restarts at 100 Mbps, and bumping the revision makes the window rebuild the
    // now empty list.
    history_.clear();
    autoPeak_ = 100.0;
    lastBssid_.clear();
    roamCount_ = 0;
    roamLines_.clear();
    ++roamLinesRevision_;
    // This also clears testStart_ and csvText_, so testStart_ is set again right after, and
    // csvText() stays empty until a test starts.
    resetRoamStats();
    // Roams seen before any test are timed from the opening of the view.
    testStart_ = clock_.steadyTime();
    testOn_ = false;
    roamStatsText_ = uiText("live", kRoamStatsIdle);
    statusText_.clear();
}

bool LiveSession::updateRealtime(const ConnInfo& conn, const LinkStats& stats) {
    ++tickCount_;
    // tickCount_ is reset by neither showRealtime nor applyInterval; with tickDiv_ 5, polls 5, 10,
    // 15 and so on take a sample.
    const bool sample = tickCount_ % tickDiv_ == 0;
    std::string text;
    if (conn.connected) {
        // An empty BSSID while connected counts as no change. With lastBssid_ empty, as after
        // showRealtime or a drop-out, recordRoamEvent treats the BSSID as a connection rather than
        // a roam.
        if (conn.bssid != lastBssid_ && !conn.bssid.empty()) {
            recordRoamEvent(conn.bssid, conn.rssi);
            lastBssid_ = conn.bssid;
        }
        // After the event, which still reads the previous poll's RSSI here.
        curRssi_ = conn.rssi;
        if (sample) {
            pushSample(conn.rssi, conn.rxRate, conn.txRate);
            // The peak only rises: it falls back to 100 only in showRealtime.
            if (conn.rxRate > autoPeak_) autoPeak_ = conn.rxRate;
            if (conn.txRate > autoPeak_) autoPeak_ = conn.txRate;
        }
        text = std::string(uiText("live", "接続中")) + kCrLf + "BSSID: " + conn.bssid +
               uiText("live", "   信号品質: ") + decimal(conn.quality) + "%" + kCrLf + uiText("live", "RSSI(概算): ") +
               decimal(conn.rssi) + " dBm" + kCrLf + uiText("live", "受信: ") + oneDecimal(conn.rxRate) + " Mbps   " +
               uiText("live", "送信: ") + oneDecimal(conn.txRate) + " Mbps";
    } else {
        text = std::string(uiText("live", "未接続")) + kCrLf + uiText("live", "(いずれのAPにも接続していません)");
        // Only the first unconnected poll records the drop-out: clearing lastBssid_ skips the
        // later ones. The next connected poll then reaches recordRoamEvent as a reconnection.
        if (!lastBssid_.empty()) {
            recordRoamEvent(kDisconnectMarker, 0);
            lastBssid_.clear();
        }
    }
    if (stats.valid) {
        // Sent frames with their retries and failures, received frames with
        // their replays and decryption failures: one line each, so both fit.
        text += std::string(kCrLf) + uiText("live", "[累積統計] 送信F: ") + formatCount(stats.txFrames) +
                uiText("live", "  再送: ") + formatCount(stats.txRetries) + uiText("live", "  送信失敗: ") +
                formatCount(stats.txFailed) + kCrLf + uiText("live", "[累積統計] 受信F: ") +
                formatCount(stats.rxFrames) + uiText("live", "  リプレイ: ") + formatCount(stats.tkipReplays) +
                uiText("live", "  復号失敗: ") + formatCount(stats.decryptFails);
    }
    // roamCount_ counts roams only, not connections or drop-outs.
    if (roamCount_ > 0)
        text += std::string(kCrLf) + withArgs(uiText("live", "[ローミング] 累計 %1 回"), {decimal(roamCount_)});
    statusText_ = std::move(text);
    // The elapsed time of a running test counts at every poll, not only at events.
    if (testOn_) updateRoamStats();
    return sample;
}

bool LiveSession::poll(WlanClient& client) {
    const ConnInfo conn = queryConnection(client);
    const LinkStats stats = queryStatistics(client);
    return updateRealtime(conn, stats);
}

void LiveSession::applyInterval(int index) {
    const auto& choices = intervalChoices();
    if (index < 0 || index >= static_cast<int>(choices.size())) return;
    intervalIndex_ = index;
    periodMs_ = choices[index].periodMs;
    tickDiv_ = choices[index].tickDiv;
    // Keeps the modulo in updateRealtime from dividing by zero.
    if (tickDiv_ < 1) tickDiv_ = 1;
}

void LiveSession::setRateScale(int index) {
    const auto& choices = rateScaleChoices();
    if (index < 0 || index >= static_cast<int>(choices.size())) return;
    rateIndex_ = index;
    rateMax_ = choices[index].rateMax;
}

double LiveSession::rateScale() const {
    double s = rateMax_ > 0 ? rateMax_ : autoPeak_;
    // The negated test also replaces NaN or negative values. For example, scale 0 with peak 100
    // gives 100, scale 54 gives 54, and a peak of 5 gives 10.
    if (!(s >= 10.0)) s = 10.0;
    return s;
}

void LiveSession::pushSample(int32_t rssi, double rx, double tx) { history_.add({rssi, rx, tx}); }

// ---------------------------------------------------------------------------
// Roaming test

void LiveSession::recordRoamEvent(const std::string& bssid, int32_t rssi) {
    // The case is chosen from the marker and from lastBssid_, which the caller updates only after
    // this call.
    const std::string now = clockText(clock_.wallTime());
    const SteadyTime t = clock_.steadyTime();
    std::string line;
    if (bssid == kDisconnectMarker) {
        dropTime_ = t;
        line = now + uiText("live", " 切断");
        appendRoamCsv(now, "切断", "", 0, 0, 0, 0);
    } else if (lastBssid_.empty()) {
        // For example, a drop-out at steady 10.0 s and a reconnection at 12.5 s give a gap of 2.5,
        // add 1 to dropCount_ and add 2.5 to dropSum_.
        if (dropTime_) {
            double gap = secondsBetween(*dropTime_, t);
            if (gap < 0) gap = 0;
            ++dropCount_;
            dropSum_ += gap;
            line = now + withArgs(uiText("live", " 再接続 %1 %2dBm 瞬断%3s"), {bssid, decimal(rssi), oneDecimal(gap)});
            appendRoamCsv(now, "再接続", bssid, rssi, 0, 0, gap);
            dropTime_.reset();
        } else {
            line = now + withArgs(uiText("live", " 接続 %1 %2dBm"), {bssid, decimal(rssi)});
            appendRoamCsv(now, "接続", bssid, rssi, 0, 0, 0);
        }
        // Times the next roam from this connection; a drop-out leaves lastEventTime_ alone, so
        // after a reconnection the next interval counts from the reconnection.
        lastEventTime_ = t;
    } else {
        ++roamCount_;
        double interval = 0;
        // startRoamTest clears lastEventTime_ while lastBssid_ stays, so the first roam of a test
        // has interval 0: it is not averaged and its line has no seconds.
        if (lastEventTime_) {
            interval = secondsBetween(*lastEventTime_, t);
            if (interval < 0) interval = 0;
            intervalSum_ += interval;
            ++intervalCount_;
        }
        // 0 stands for no roam yet, so the first roam sets both ends; roams at -70 and then -62
        // give a range of -70 to -62.
        if (roamRssiMin_ == 0 || rssi < roamRssiMin_) roamRssiMin_ = rssi;
        if (roamRssiMax_ == 0 || rssi > roamRssiMax_) roamRssiMax_ = rssi;
        // curRssi_ still holds the previous poll's RSSI, which gives the before and after values.
        line = now + " →" + bssid + " " + decimal(curRssi_) + "→" + decimal(rssi) + "dBm";
        if (interval > 0) line += " (" + oneDecimal(interval) + "s)";
        line += " [" + decimal(roamCount_) + "]";
        // roamCount_ is already incremented, so the row's last column is this roam's number.
        appendRoamCsv(now, "ローミング", bssid, rssi, interval, curRssi_, 0);
        lastEventTime_ = t;
    }
    addRoamLine(std::move(line));
    // Keeps at most kRoamListMaxLines by dropping the oldest lines.
    trimRoamList();
    updateRoamStats();
}

// roamCount_, roamLines_ and testOn_ are left to the callers.
void LiveSession::resetRoamStats() {
    testStart_.reset();
    lastEventTime_.reset();
    curRssi_ = 0;
    dropTime_.reset();
    intervalSum_ = 0;
    intervalCount_ = 0;
    roamRssiMin_ = 0;
    roamRssiMax_ = 0;
    dropCount_ = 0;
    dropSum_ = 0;
    csvText_.clear();
}

void LiveSession::toggleRoamTest() {
    if (testOn_) {
        stopRoamTest();
    } else {
        startRoamTest();
    }
}

void LiveSession::startRoamTest() {
    testOn_ = true;
    // resetRoamStats clears testStart_ and csvText_, so both are set after it. Unlike a stop, a
    // start also clears the count and the list.
    resetRoamStats();
    testStart_ = clock_.steadyTime();
    roamCount_ = 0;
    roamLines_.clear();
    addRoamLine(clockText(clock_.wallTime()) + uiText("live", " === 試験開始 ==="));
    csvText_ = std::string(kRoamCsvHeader) + kCrLf;
    updateRoamStats();
}

void LiveSession::stopRoamTest() {
    // The counters, lines and CSV text stay, so the figures remain on show and the CSV can still
    // be saved.
    testOn_ = false;
    addRoamLine(clockText(clock_.wallTime()) + uiText("live", " === 試験停止 ==="));
    trimRoamList();
    updateRoamStats();
}

void LiveSession::updateRoamStats() {
    // A test that ran keeps its figures on show after the stop, even without a
    // roam (its drop-outs would otherwise vanish from the label).
    if (!testOn_ && roamCount_ <= 0 && csvText_.empty()) {
        roamStatsText_ = uiText("live", kRoamStatsIdle);
        return;
    }
    // Computed at each rebuild as the time from testStart_ to the clock's current steady reading.
    const double elapsed = testStart_ ? secondsBetween(*testStart_, clock_.steadyTime()) : 0.0;
    std::string text = withArgs(testOn_ ? uiText("live", "[試験中] 経過 %1") : uiText("live", "[停止] 経過 %1"),
                                {formatElapsed(elapsed)});
    text += std::string(kCrLf) + withArgs(uiText("live", "ローミング %1回"), {decimal(roamCount_)});
    // For example, a sum of 90 s over 3 intervals shows 30.0.
    if (intervalCount_ > 0)
        text += withArgs(uiText("live", " / 平均間隔 %1秒"), {oneDecimal(intervalSum_ / intervalCount_)});
    if (roamRssiMin_ != 0 || roamRssiMax_ != 0) {
        text += std::string(kCrLf) +
                withArgs(uiText("live", "切替時RSSI %1～%2dBm"), {decimal(roamRssiMin_), decimal(roamRssiMax_)});
    }
    text += std::string(kCrLf) + withArgs(uiText("live", "瞬断 %1回"), {decimal(dropCount_)});
    if (dropCount_ > 0) text += withArgs(uiText("live", " / 計 %1秒"), {oneDecimal(dropSum_)});
    roamStatsText_ = std::move(text);
}

void LiveSession::addRoamLine(std::string line) {
    roamLines_.push_back(std::move(line));
    ++roamLinesRevision_;
}

void LiveSession::trimRoamList() {
    while (roamLines_.size() > kRoamListMaxLines) roamLines_.pop_front();
    // The revision grows even when no line was dropped.
    ++roamLinesRevision_;
}

void LiveSession::appendRoamCsv(const std::string& time, const char* kind, const std::string& bssid, int32_t rssi,
                                double interval, int32_t prevRssi, double gap) {
    // Rows are written only during a test, and zero values leave their fields empty. For example,
    // a third roam to X at -62 after 30.0 s from -70 gives "time,kind,X,-62,30.0,-70,,3", while a
    // drop-out row has only the time, kind and count.
    if (!testOn_) return;
    csvText_ += time + "," + kind + "," + bssid + "," + (rssi != 0 ? decimal(rssi) : "") + "," +
                (interval > 0 ? oneDecimal(interval) : "") + "," + (prevRssi != 0 ? decimal(prevRssi) : "") + "," +
                (gap > 0 ? oneDecimal(gap) : "") + "," + decimal(roamCount_) + kCrLf;
}

}  // namespace nimbrela
