#include "live/RealtimeGraphs.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/FixedDecimal.h"
#include "live/LiveFormat.h"
#include "live/LiveSession.h"
#include "ui/Canvas.h"
#include "wlan/UiText.h"

namespace nimbrela {

namespace {

constexpr Rgb kFrameGrey{216, 216, 216};
constexpr Rgb kGridGrey{239, 239, 239};
constexpr Rgb kLabelGrey{128, 128, 128};
constexpr Rgb kRxBlue{0, 0, 192};
constexpr Rgb kTxGreen{0, 128, 0};

// Nearest integer, halves to even.
int roundPixel(double v) {
    if (!std::isfinite(v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(std::nearbyint(v));
}

// The frame's outline includes both corner points, so a value on the scale's
// end lies exactly on the frame's edge.
void drawFrame(Canvas& canvas, const GraphFrame& f) {
    canvas.drawRect(f.plotLeft(), f.y, f.plotRight() + 1, f.bottom() + 1, kFrameGrey);
}

void drawRssiGraph(Canvas& canvas, const GraphFrame& f, const LiveSession& s) {
    const auto& h = s.history();
    const int n = static_cast<int>(h.size());
    drawFrame(canvas, f);
    canvas.drawText(f.x + 2, f.y, "RSSI", kLabelGrey);
    if (n > 0) {
        const std::string latest = std::to_string(h.back().rssi) + "dBm";
        canvas.drawText(roundPixel(f.right() - canvas.textWidth(latest) - 8.0), f.y + 2, latest, kRxBlue);
    }
    for (const int level : {-40, -60, -80}) {
        const int gy = f.bottom() - (f.h * (level + 100)) / 70;
        canvas.drawLine(f.plotLeft(), gy, f.plotRight(), gy, kGridGrey);
        canvas.drawText(f.x + 2, gy - 6, std::to_string(level), kLabelGrey);
    }
    for (int i = 1; i < n; ++i) {
        canvas.drawLine(f.sampleX(i - 1, n), rssiY(f, h[i - 1].rssi), f.sampleX(i, n), rssiY(f, h[i].rssi), kRxBlue);
    }
}

void drawRateGraph(Canvas& canvas, const GraphFrame& f, const LiveSession& s) {
    const auto& h = s.history();
    const int n = static_cast<int>(h.size());
    const double scale = s.rateScale();
    drawFrame(canvas, f);
    canvas.drawText(f.x + 2, f.y, uiText("live", "速度Mbps"), kLabelGrey);
    // The scale stands on the line below the title.
    canvas.drawText(f.x + 2, f.y + canvas.textHeight(), fixedDecimal(scale, 0), kLabelGrey);
    for (int i = 1; i < n; ++i) {
        canvas.drawLine(f.sampleX(i - 1, n), rateY(f, h[i - 1].rx, scale), f.sampleX(i, n), rateY(f, h[i].rx, scale),
                        kRxBlue);
    }
    for (int i = 1; i < n; ++i) {
        canvas.drawLine(f.sampleX(i - 1, n), transmitY(f, h[i - 1].tx, scale), f.sampleX(i, n),
                        transmitY(f, h[i].tx, scale), kTxGreen);
    }
    const double rx = n > 0 ? h.back().rx : 0.0;
    const double tx = n > 0 ? h.back().tx : 0.0;
    const std::string s1 = uiText("live", "受信 ") + oneDecimal(rx);
    const std::string s2 = uiText("live", "送信 ") + oneDecimal(tx);
    const int w1 = canvas.textWidth(s1);
    const int w2 = canvas.textWidth(s2);
    canvas.drawText(roundPixel(f.right() - w1 - w2 - 24.0), f.y + 2, s1, kRxBlue);
    canvas.drawText(roundPixel(f.right() - w2 - 8.0), f.y + 2, s2, kTxGreen);
}

}  // namespace

int GraphFrame::sampleX(int i, int n) const {
    const int d = n > 1 ? n - 1 : 1;
    return x + 34 + (i * (w - 40)) / d;
}

int rssiY(const GraphFrame& f, int rssi) {
    if (rssi < -100) rssi = -100;
    if (rssi > -30) rssi = -30;
    return f.bottom() - (f.h * (rssi + 100)) / 70;
}

int rateY(const GraphFrame& f, double rate, double scale) {
    int y = f.bottom() - roundPixel(rate / scale * f.h);
    if (y < f.y) y = f.y;
    return y;
}

int transmitY(const GraphFrame& f, double rate, double scale) {
    int y = f.bottom() - roundPixel(f.h * (rate / scale));
    if (y < f.y) y = f.y;
    return y;
}

void drawRealtimeGraphs(Canvas& canvas, const LiveSession& session) {
    const int width = canvas.width();
    const int height = canvas.height();
    canvas.clear();
    const int half = height / 2;
    drawRssiGraph(canvas, GraphFrame{0, 0, width, half - 4}, session);
    drawRateGraph(canvas, GraphFrame{0, half + 4, width, height - half - 8}, session);
}

}  // namespace nimbrela
