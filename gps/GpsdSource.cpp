/*
 * Keeps at most one libgps connection to gpsd and turns its watch reports into position reports.
 * poll connects when there is no connection, waiting out the time it is given, then reads what
 * gpsd sends. tryConnect and lose share nextAttempt_, which spaces attempts retry_ apart, and
 * saidUnreachable_, which limits one outage to one Lost report. A success clears saidUnreachable_
 * and adds a Connected report, so the next outage is reported again.
 */
#include "gps/GpsdSource.h"

#include <gps.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <algorithm>

#include "base/UiText.h"

namespace nimbrela::gps {

namespace {

GpsTime wallNow() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

std::optional<double> known(double v) { return std::isfinite(v) ? std::optional<double>(v) : std::nullopt; }

// Fields gpsd leaves NaN become empty, and altitude is kept only for a 3D fix. The fix time keeps
// whole milliseconds: a tv_nsec of 999,999,999 adds 999 ms.
Fix fixOf(const gps_data_t& data, GpsTime receivedAt) {
    Fix f;
    switch (data.fix.mode) {
    case MODE_2D: f.mode = FixMode::TwoD; break;
    case MODE_3D: f.mode = FixMode::ThreeD; break;
    default: f.mode = FixMode::None; break;
    }
    f.at = {data.fix.latitude, data.fix.longitude};
    if (f.mode == FixMode::ThreeD) f.altitudeM = known(data.fix.altMSL);
    f.horizontalErrorM = known(data.fix.eph);
    f.speedMps = known(data.fix.speed);
    const auto sinceEpoch = std::chrono::seconds(data.fix.time.tv_sec) +
                            std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::nanoseconds(data.fix.time.tv_nsec));
    f.time = GpsTime(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch));
    f.receivedAt = receivedAt;
    return f;
}

}  // namespace

std::optional<GpsdAddress> parseGpsdAddress(const std::string& text) {
    GpsdAddress a;
    std::string host = text;
    std::string port;
    // "[::1]:2947" gives host ::1 and port 2947, "[::1]" keeps the default port, and anything but
    // ':' after ']' is refused.
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos) return std::nullopt;
        host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') return std::nullopt;
            port = text.substr(close + 2);
        }
    } else if (const size_t colon = text.rfind(':'); colon != std::string::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    // Empty parts keep the defaults: ":2947" keeps localhost, and "host:" keeps 2947.
    if (!host.empty()) a.host = host;
    if (!port.empty()) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // Port 0, ports of 65536 and up, and trailing text such as "29x" are refused; the port is
        // kept as written.
        if (ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) return std::nullopt;
        a.port = port;
    }
    return a;
}

struct GpsdSource::Connection {
    gps_data_t data{};
    // Set only once gps_open has succeeded, so the destructor closes only what was opened; a
    // connection whose stream request fails is closed when c goes out of scope.
    bool open = false;
    ~Connection() {
        if (open) gps_close(&data);
    }
};

GpsdSource::GpsdSource(GpsdAddress address, std::chrono::milliseconds retry)
    : address_(std::move(address)), retry_(retry) {}

GpsdSource::~GpsdSource() = default;

std::string GpsdSource::name() const { return "gpsd " + address_.host + ":" + address_.port; }

void GpsdSource::tryConnect(std::vector<PositionReport>& out) {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextAttempt_) return;
    // Set before the attempt, so a failing attempt also waits retry_ before the next one.
    nextAttempt_ = now + retry_;
    auto c = std::make_unique<Connection>();
    if (gps_open(address_.host.c_str(), address_.port.c_str(), &c->data) != 0) {
        // errno is read at once, before anything else can change it.
        const std::string why = gps_errstr(errno);
        if (!saidUnreachable_) {
            saidUnreachable_ = true;
            out.push_back({PositionReport::Kind::Lost, {}, withArgs(uiText("gps", "%1 に接続できません: %2"), {name(), why}),
                           wallNow()});
        }
        return;
    }
    c->open = true;
    if (gps_stream(&c->data, WATCH_ENABLE | WATCH_JSON, nullptr) != 0) {
        if (!saidUnreachable_) {
            saidUnreachable_ = true;
            out.push_back({PositionReport::Kind::Lost, {}, withArgs(uiText("gps", "%1 が位置を送りません"), {name()}),
                           wallNow()});
        }
        return;
    }
    connection_ = std::move(c);
    saidUnreachable_ = false;
    out.push_back({PositionReport::Kind::Connected, {}, name(), wallNow()});
}

void GpsdSource::lose(std::vector<PositionReport>& out, const std::string& why) {
    connection_.reset();
    saidUnreachable_ = true;  // said now; the next failures to connect are not said again
    nextAttempt_ = std::chrono::steady_clock::now() + retry_;
    out.push_back({PositionReport::Kind::Lost, {}, withArgs(uiText("gps", "%1 との接続が切れました: %2"), {name(), why}),
                   wallNow()});
}

std::vector<PositionReport> GpsdSource::poll(std::chrono::milliseconds wait) {
    std::vector<PositionReport> out;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    if (!connection_) tryConnect(out);
    if (!connection_) {
        // Not there: wait as asked, so that a caller's loop does not spin.
        while (std::chrono::steady_clock::now() < deadline && out.empty()) {
            const auto left = deadline - std::chrono::steady_clock::now();
            const auto step = std::min<std::chrono::steady_clock::duration>(left, retry_);
            if (step.count() > 0) {
                timespec ts{};
                const auto us = std::chrono::duration_cast<std::chrono::microseconds>(step).count();
                ts.tv_sec = static_cast<time_t>(us / 1000000);
                // 1,500,000 µs gives 1 s and 500,000,000 ns.
                ts.tv_nsec = static_cast<long>(us % 1000000) * 1000;
                nanosleep(&ts, nullptr);
            }
            tryConnect(out);
            if (connection_) break;
        }
        if (!connection_) return out;
    }
    bool first = out.empty();
    while (connection_) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
        // Only the first wait blocks, for what is left of the deadline. Once something has been
        // read, or Connected was just reported, the timeout is 0 and the loop only drains what is
        // already buffered.
        const int timeoutUs = first ? static_cast<int>(std::max<int64_t>(0, left.count())) : 0;
        errno = 0;
        if (!gps_waiting(&connection_->data, timeoutUs)) {
            // No data with no error, or with an interrupted or retryable wait, counts as a timeout
            // and keeps the connection.
            if (errno != 0 && errno != EINTR && errno != EAGAIN) lose(out, std::strerror(errno));
            break;
        }
        // Cleared so that MODE_SET reflects only this read.
        connection_->data.set = 0;
        errno = 0;
        const int got = gps_read(&connection_->data, nullptr, 0);
        if (got < 0) {
            lose(out, errno != 0 ? std::strerror(errno) : uiText("gps", "gpsd が終了しました"));
            break;
        }
        // Nothing was read; first stays set, so the next wait still blocks.
        if (got == 0) continue;
        first = false;
        if (connection_->data.set & MODE_SET) out.push_back({PositionReport::Kind::Fix, fixOf(connection_->data, wallNow()), {}, wallNow()});
    }
    return out;
}

}  // namespace nimbrela::gps
