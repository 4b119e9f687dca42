#pragma once

// The two graphs of the live view, drawn from the session's history into a
// retained canvas: RSSI on a fixed -100..-30 dBm scale above, receive and
// transmit rate on the chosen or peak scale below.

namespace nimbrela {

class Canvas;
class LiveSession;

// Clears the canvas and draws both graphs at its current size.
void drawRealtimeGraphs(Canvas& canvas, const LiveSession& session);

// Pixel geometry shared by both graphs, inside a graph rectangle (x, y, w, h).
struct GraphFrame {
    int x, y, w, h;
    int bottom() const { return y + h; }
    int right() const { return x + w; }
    int plotLeft() const { return x + 34; }
    int plotRight() const { return right() - 4; }
    // Sample i of n; the samples present always spread over the whole width.
    int sampleX(int i, int n) const;
};

// Vertical position of an RSSI value (clamped to -100..-30 dBm).
int rssiY(const GraphFrame& f, int rssi);
// Vertical position of a rate on scale `scale`; above the scale runs along the top edge.
int rateY(const GraphFrame& f, double rate, double scale);
// The same for the transmit curve, computed as h x (rate / scale).
int transmitY(const GraphFrame& f, double rate, double scale);

}  // namespace nimbrela
