#pragma once

// Placing controls by rectangles in twips (15 twips to a pixel).

#include <QRect>
#include <QWidget>
#include <span>

#include "ui/Twips.h"

namespace nimbrela {

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline QRect toPixels(const TwipsRect& r) {
    return QRect(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width), twipsToPixels(r.height));
}

inline void placeTwips(QWidget* widget, const TwipsRect& r) { widget->setGeometry(toPixels(r)); }

// A control and its place as designed for the 9 pt window font.
struct DesignedPlace {
    QWidget* control = nullptr;
    TwipsRect designed;
};

// Puts each control at its designed place.
inline void placeAsDesigned(std::span<const DesignedPlace> places) {
    for (const DesignedPlace& p : places) placeTwips(p.control, p.designed);
}

inline TwipsRect twipsOf(const QWidget* widget) {
    const QRect g = widget->geometry();
    return {pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()), pixelsToTwips(g.height())};
}

}  // namespace nimbrela
