#pragma once

// Positions from gpsd through libgps, as JSON watch reports. When gpsd is not
// there or goes away, the source says so once and tries again every
// `retry` until it is back.

#include <memory>
#include <optional>
#include <string>

#include "gps/PositionSource.h"

namespace nimbrela::gps {

struct GpsdAddress {
    std::string host = "localhost";
    std::string port = "2947";
};

// "HOST:PORT", "HOST", ":PORT" or "[v6]:PORT"; nullopt when the port is not a number.
std::optional<GpsdAddress> parseGpsdAddress(const std::string& text);

class GpsdSource final : public PositionSource {
public:
    explicit GpsdSource(GpsdAddress address, std::chrono::milliseconds retry = std::chrono::milliseconds(1000));
    ~GpsdSource() override;
    GpsdSource(const GpsdSource&) = delete;
    GpsdSource& operator=(const GpsdSource&) = delete;

    std::vector<PositionReport> poll(std::chrono::milliseconds wait) override;
    std::string name() const override;

private:
    struct Connection;
    void tryConnect(std::vector<PositionReport>& out);
    void lose(std::vector<PositionReport>& out, const std::string& why);

    GpsdAddress address_;
    std::chrono::milliseconds retry_;
    std::unique_ptr<Connection> connection_;
    std::chrono::steady_clock::time_point nextAttempt_{};
    bool saidUnreachable_ = false;
};

}  // namespace nimbrela::gps
