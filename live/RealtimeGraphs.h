#pragma once

// The two graphs of the live view, drawn from the session's history into a
// retained canvas in its font: RSSI on a fixed -100..-30 dBm scale above,
// receive and transmit rate on the chosen or peak scale below.

#include "live/GraphFrame.h"

namespace nimbrela {

class Canvas;
class LiveSession;

// Clears the canvas and draws both graphs at its current size.
void drawRealtimeGraphs(Canvas& canvas, const LiveSession& session);

}  // namespace nimbrela
