#include "monitor/PanelCanvas.h"

#include <algorithm>
#include <string>

#include "monitor/GraphPlot.h"
#include "ui/Canvas.h"
#include "ui/Surface.h"

namespace nimbrela {

namespace {

// The window font's size the panels were designed at.
constexpr double kDesignPointSize = 9.0;

}  // namespace

Canvas& panelCanvas(Surface& surface) {
    Canvas& c = surface.canvas();
    c.setFont(surface.font());
    return c;
}

PanelText panelText(Canvas& c) {
    PanelText t;
    t.lineHeight = c.textHeight();
    // The same font at the design size, whatever font the system gives for it.
    const QFont font = c.font();
    c.setFontSize(kDesignPointSize);
    t.designLineHeight = c.textHeight();
    c.setFont(font);
    for (int level : kGraphLevels) t.levelLabelWidth = std::max(t.levelLabelWidth, c.textWidth(std::to_string(level)));
    return t;
}

PanelText panelText(const QFont& font) {
    Canvas measure;
    measure.setFont(font);
    return panelText(measure);
}

}  // namespace nimbrela
