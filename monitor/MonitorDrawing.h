#pragma once

// The monitor window's two lists, rendered into a Canvas from plain data, so
// a test or a benchmark draws them without the window: the target list and
// the event list. Each is drawn in the canvas's font, its rows and margins
// grown or shrunk to it. The graph between them is drawn by GraphDrawing.

#include "monitor/EventList.h"
#include "monitor/MonitorSlots.h"

namespace nimbrela {

class Canvas;

// The target list: header band and one row per slot in use (18 pixels at the
// design font). `firstRow` is the slot shown in the first row when the list is scrolled.
void drawTargetList(Canvas& canvas, const MonitorSlots& targets, int firstRow = 0);

// The event list: title and the newest lines that fit, the newest at the bottom.
void drawEventList(Canvas& canvas, const EventList& events);

}  // namespace nimbrela
