/*
 * Draws the live view's two graphs into a canvas from a LiveSession's history. drawRealtimeGraphs
 * clears the canvas, measures one label column wide enough for the rate scale and every RSSI grid
 * label, splits the height into two frames and hands each frame to its drawing function. Both
 * graph functions draw the frame first, then labels, grids and polylines joining consecutive
 * samples, so a history of fewer than two samples draws no line.
 */
#include "live/RealtimeGraphs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/FixedDecimal.h"
#include "live/LiveFormat.h"
#include "live/LiveSession.h"
#include "ui/Canvas.h"
#include "base/UiText.h"

namespace nimbrela {

namespace {

constexpr Rgb kFrameGrey{216, 216, 216};
constexpr Rgb kGridGrey{239, 239, 239};
constexpr Rgb kLabelGrey{128, 128, 128};
constexpr Rgb kRxBlue{0, 0, 192};
constexpr Rgb kTxGreen{0, 128, 0};

// Nearest integer, halves to even.
int roundPixel(double v) { return static_cast<int>(std::nearbyint(v)); }

// The rate scale as its label shows it.
std::string scaleText(double scale) { return fixedDecimal(scale, 0); }

// The frame's outline includes both corner points, so a value on the scale's
// end lies exactly on the frame's edge.
void drawFrame(Canvas& canvas, const GraphFrame& f) {
    canvas.drawRect(f.plotLeft(), f.plotTop(), f.plotRight() + 1, f.bottom() + 1, kFrameGrey);
}

void drawRssiGraph(Canvas& canvas, const GraphFrame& f, const LiveSession& s) {
    const auto& h = s.history();
    const int n = static_cast<int>(h.size());
    drawFrame(canvas, f);
    canvas.drawText(f.x + 2, f.y, "RSSI", kLabelGrey);
    if (n > 0) {
        const std::string latest = std::to_string(h.back().rssi) + "dBm";
        // The latest reading is right-aligned to end 8 px before the frame's right edge; with no
        // history, no reading is shown.
        canvas.drawText(roundPixel(f.right() - canvas.textWidth(latest) - 8.0), f.y + 2, latest, kRxBlue);
    }
    for (const int level : kRssiGridLevels) {
        const int gy = rssiY(f, level);
        canvas.drawLine(f.plotLeft(), gy, f.plotRight(), gy, kGridGrey);
        canvas.drawText(f.x + 2, gridLabelTop(gy, canvas.textHeight()), std::to_string(level), kLabelGrey);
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
    canvas.drawText(f.x + 2, f.y + canvas.textHeight(), scaleText(scale), kLabelGrey);
    for (int i = 1; i < n; ++i) {
        canvas.drawLine(f.sampleX(i - 1, n), rateY(f, h[i - 1].rx, scale), f.sampleX(i, n), rateY(f, h[i].rx, scale),
                        kRxBlue);
    }
    // Transmit is drawn after receive, so where the two lines overlap the green one shows.
    for (int i = 1; i < n; ++i) {
        canvas.drawLine(f.sampleX(i - 1, n), transmitY(f, h[i - 1].tx, scale), f.sampleX(i, n),
                        transmitY(f, h[i].tx, scale), kTxGreen);
    }
    // An empty history shows both rates as 0.0 rather than leaving the labels out.
    const double rx = n > 0 ? h.back().rx : 0.0;
    const double tx = n > 0 ? h.back().tx : 0.0;
    const std::string s1 = uiText("live", "受信 ") + oneDecimal(rx);
    const std::string s2 = uiText("live", "送信 ") + oneDecimal(tx);
    const int w1 = canvas.textWidth(s1);
    const int w2 = canvas.textWidth(s2);
    // Transmit ends 8 px before the right edge and receive ends 16 px before transmit starts: with
    // right 300, w1 50 and w2 40, receive runs from 186 to 236 and transmit starts at 252.
    canvas.drawText(roundPixel(f.right() - w1 - w2 - 24.0), f.y + 2, s1, kRxBlue);
    canvas.drawText(roundPixel(f.right() - w2 - 8.0), f.y + 2, s2, kTxGreen);
}

}  // namespace

void drawRealtimeGraphs(Canvas& canvas, const LiveSession& session) {
    const int width = canvas.width();
    const int height = canvas.height();
    canvas.clear();
    // The two frames leave 8 px between them: for height 200, half is 100, the top frame is 96
    // tall at y 0, and the bottom one starts at 104 and is 92 tall, leaving 4 px below it.
    const int half = height / 2;
    // Both graphs share the label column, as wide as the widest label in the canvas's font.
    int widest = canvas.textWidth(scaleText(session.rateScale()));
    for (const int level : kRssiGridLevels) widest = std::max(widest, canvas.textWidth(std::to_string(level)));
    const int textHeight = canvas.textHeight();
    drawRssiGraph(canvas, graphFrame(0, 0, width, half - 4, textHeight, widest, true), session);
    drawRateGraph(canvas, graphFrame(0, half + 4, width, height - half - 8, textHeight, widest, false), session);
}

}  // namespace nimbrela
