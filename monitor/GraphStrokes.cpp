/*
 * Draws the monitor graph strokes onto a Canvas: the plot frame, the level grid with its labels,
 * one slot's curve and one legend row. Positions come from GraphPlot, HistoryGraph and the
 * legend's geometry (levelY, levelLabelTops, curveSegments, legendTextLeft), so these functions
 * only turn coordinates into lines, fills and text. drawLegendRow switches the canvas to bold for
 * an emphasised row and always sets bold back to false.
 */
#include "monitor/GraphStrokes.h"

#include <string>

#include "monitor/HistoryGraph.h"
#include "monitor/PanelColors.h"
#include "ui/Canvas.h"

namespace nimbrela {

namespace {

// A legend row's swatch from x1 to x2, thicker when it is hovered.
void drawSwatch(Canvas& c, int x1, int x2, int rowTop, Rgb color, bool thick) {
    // The two base lines sit at y and y + 1, two pixels above the middle of the text line; thick
    // adds y - 1 and y + 2, making four lines.
    const int y = rowTop + c.textHeight() / 2 - 2;
    c.drawLine(x1, y, x2, y, color);
    c.drawLine(x1, y + 1, x2, y + 1, color);
    if (thick) {
        c.drawLine(x1, y - 1, x2, y - 1, color);
        c.drawLine(x1, y + 2, x2, y + 2, color);
    }
}

}  // namespace

void drawPlotFrame(Canvas& c, const PlotRect& p, Rgb color) {
    c.drawRect(p.left, p.top, p.left + p.width + 1, p.top + p.height + 1, color);
}

void drawLevelGrid(Canvas& c, const PlotRect& p, int labelX, Rgb lineColor, int labelTop, int labelBottom) {
    // tops has one entry per kGraphLevels element in the same order, so index i matches; a -1 top
    // skips only the label, and the grid line is still drawn.
    const std::vector<int> tops = levelLabelTops(p, c.textHeight(), labelTop, labelBottom);
    for (size_t i = 0; i < kGraphLevels.size(); ++i) {
        const int y = levelY(kGraphLevels[i], p);
        c.drawLine(p.left, y, p.left + p.width, y, lineColor);
        if (tops[i] >= 0) c.drawText(labelX, tops[i], std::to_string(kGraphLevels[i]), panel::kLabelText);
    }
}

void drawCurve(Canvas& c, const MonitorSlot& s, const PlotRect& p, Rgb color, bool thick) {
    // A thick curve repeats each segment one pixel above and one below, three pixels in all.
    for (const Segment& seg : curveSegments(s, p)) {
        c.drawLine(seg.x1, seg.y1, seg.x2, seg.y2, color);
        if (thick) {
            c.drawLine(seg.x1, seg.y1 - 1, seg.x2, seg.y2 - 1, color);
            c.drawLine(seg.x1, seg.y1 + 1, seg.x2, seg.y2 + 1, color);
        }
    }
}

void drawLegendRow(Canvas& c, const Legend& legend, const PlotRect& p, int entry, std::string_view text, int textLimit,
                   const LegendRowLook& look, const PanelText& panelText) {
    // Rows are counted from the legend's first shown entry, e.g. top 10, first 2, entry 4,
    // rowHeight 18 gives y = 10 + 2 * 18 = 46.
    const int y = legend.top + (entry - legend.first) * legend.rowHeight;
    if (look.hovered) c.fillRect(legend.left, y - 1, legend.right, y + panelText.grown(12), panel::kLegendHover);
    // The swatch runs from 8 to 26 pixels right of the plot's right edge.
    drawSwatch(c, p.left + p.width + 8, p.left + p.width + 26, y, look.swatch, look.emphasised);
    c.setBold(look.emphasised);
    c.drawFitted(legendTextLeft(p), y, text, textLimit, look.text);
    // Bold is set back so later text on the same canvas is not bold.
    c.setBold(false);
}

}  // namespace nimbrela
