#pragma once

// Window geometry is kept in twips, 15 to a pixel at the design resolution.

namespace nimbrela {

constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace nimbrela
