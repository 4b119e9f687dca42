#pragma once

// Where a surface drew a text, from its canvas's record.

#include <QRect>
#include <string_view>

#include "ui/Canvas.h"
#include "ui/Surface.h"

namespace nimbrela {

// The box of the first text drawn on the canvas that is `text` or was shortened from it; empty when none.
inline QRect drawnBox(const Canvas& canvas, std::string_view text) {
    for (const Canvas::DrawnText& t : canvas.drawnTexts())
        if (t.text == text || t.whole == text) return t.box;
    return {};
}
inline QRect drawnBox(const Surface* surface, std::string_view text) { return drawnBox(surface->shownCanvas(), text); }

}  // namespace nimbrela
