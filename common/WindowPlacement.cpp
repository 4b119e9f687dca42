/*
 * Rectangle arithmetic for sizing and placing windows, with no screen involved. clientSizeInside
 * and grownForFont size a client area, while placeBeside and movedInside position a framed
 * rectangle, clamping each axis through clampSpan.
 */
#include "common/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace nimbrela {

ClientSize clientSizeInside(ClientSize wanted, ClientSize least, ScreenRect available, FrameSize frame) {
    // Room is kept at least 1 pixel, so an area smaller than the frame still yields a positive
    // size.
    const int roomW = std::max(1, available.width - frame.width);
    const int roomH = std::max(1, available.height - frame.height);
    if (wanted.width <= roomW && wanted.height <= roomH) return wanted;
    // One factor for both sides, the smaller of the two that fit (in whole numbers).
    const bool widthLimits =
        static_cast<long long>(roomW) * wanted.height <= static_cast<long long>(roomH) * wanted.width;
    const ClientSize scaled =
        widthLimits
            ? ClientSize{roomW,
                         static_cast<int>(static_cast<long long>(wanted.height) * roomW / std::max(1, wanted.width))}
            : ClientSize{static_cast<int>(static_cast<long long>(wanted.width) * roomH / std::max(1, wanted.height)),
                         roomH};
    // The least size wins over the fit, so the result can still exceed the area.
    return {std::max(least.width, scaled.width), std::max(least.height, scaled.height)};
}

ClientSize grownForFont(ClientSize designed, double points, double designPoints) {
    // The negated comparisons also return the designed size for NaN points or a nonpositive design
    // font.
    if (!(designPoints > 0) || !(points > designPoints)) return designed;
    const double factor = points / designPoints;
    return {static_cast<int>(std::lround(designed.width * factor)),
            static_cast<int>(std::lround(designed.height * factor))};
}

namespace {

// The start of a span of `length` inside [low, high), as near `wanted` as it can be.
int clampSpan(int wanted, int length, int low, int high) { return std::max(low, std::min(wanted, high - length)); }

}  // namespace

ScreenRect placeBeside(ScreenRect scanWindow, int controlsHeight, ClientSize size, ScreenRect available) {
    const int w = size.width, h = size.height;
    const int y = clampSpan(scanWindow.y, h, available.y, available.bottom());
    if (scanWindow.right() + w <= available.right()) return {scanWindow.right(), y, w, h};
    if (scanWindow.x - w >= available.x) return {scanWindow.x - w, y, w, h};
    // No room beside: over the scan window's list, on the side with more room.
    const bool rightSide = available.right() - scanWindow.right() >= scanWindow.x - available.x;
    const int x = rightSide ? clampSpan(available.right() - w, w, available.x, available.right())
                            : clampSpan(available.x, w, available.x, available.right());
    // Dropping below the controls is undone by clampSpan if the window would then leave the area;
    // when the window is taller than the area, its top edge wins.
    const int belowControls = scanWindow.y + controlsHeight;
    return {x, clampSpan(std::max(y, belowControls), h, available.y, available.bottom()), w, h};
}

ScreenRect movedInside(ScreenRect window, ScreenRect available) {
    return {clampSpan(window.x, window.width, available.x, available.right()),
            clampSpan(window.y, window.height, available.y, available.bottom()), window.width, window.height};
}

}  // namespace nimbrela
