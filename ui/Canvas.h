#pragma once

// A retained image with the few drawing operations the windows use. It works
// without a window, so a list or a graph can be rendered from plain data and
// its pixels checked in a test; ui/Surface shows one on screen.
//
// Coordinates are pixels. A rectangle is given by two corners (x1, y1) and
// (x2, y2) and covers x1 <= x < x2, y1 <= y < y2, so rectangles that share an
// edge do not overlap. Text is placed by the top-left corner of its line and
// drawn with a transparent background.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStaticText>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/FitText.h"
#include "base/Rgb.h"

namespace nimbrela {

class Canvas {
public:
    explicit Canvas(int width = 1, int height = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // A new size clears the image to white. Sizes and positions are in
    // pixels of the layout; the image holds `pixelRatio` device pixels for
    // each, so a high-density screen shows it sharp.
    void resize(int width, int height, double pixelRatio);
    void resize(int width, int height) { resize(width, height, ratio_); }
    int width() const { return width_; }
    int height() const { return height_; }
    double pixelRatio() const { return ratio_; }

    void clear(Rgb color = kWhite);
    void fillRect(int x1, int y1, int x2, int y2, Rgb color);
    // The outline on the border pixels of the same area fillRect would cover.
    void drawRect(int x1, int y1, int x2, int y2, Rgb color);
    // Both end points are drawn; `penWidth` widens the line around its path.
    void drawLine(int x1, int y1, int x2, int y2, Rgb color, int penWidth = 1);
    // A picture rendered elsewhere, its top-left corner at (x, y), at its own
    // pixel density; the texts it covers are gone.
    void drawImage(int x, int y, const QImage& image);

    // The text font: the window font at `pointSize` points unless changed.
    void setFont(const QFont& font);
    void setFontSize(double pointSize);
    void setBold(bool bold);
    const QFont& font() const { return font_; }

    // `cell` is the area the text belongs in (a list cell, a graph's title
    // bar); an empty one means the whole canvas.
    void drawText(int x, int y, std::string_view text, Rgb color, const QRect& cell = {});
    // Draws `text` shortened by fit() to `limit` pixels; a shortened text
    // keeps its whole text in the record, for its tooltip.
    void drawFitted(int x, int y, std::string_view text, int limit, Rgb color, const QRect& cell = {});
    int textWidth(std::string_view text);
    int textHeight();
    // fitText measured in the current font.
    std::string fit(std::string_view text, int limit);

    // The colour at a layout pixel (the device pixel under its centre).
    Rgb pixel(int x, int y);
    const QImage& image();

    // The texts on the canvas now: drawn since the last clear and not filled
    // over since (a fill over the part of a text on the canvas takes it); a
    // text wholly off the canvas is not drawn. Layouts are checked from these
    // rectangles, not from pixels.
    struct DrawnText {
        QRect box;   // the line's advance width by the font's height
        QRect cell;  // where it belongs
        std::string text;
        std::string whole;  // the text before it was shortened; empty when drawn whole
    };
    const std::vector<DrawnText>& drawnTexts() const { return drawn_; }
    // The whole text of a shortened text drawn over (x, y), or empty.
    std::string wholeTextAt(int x, int y) const;

private:
    // Laid-out texts and widths per font: a list shows the same SSIDs,
    // vendors and numbers refresh after refresh, so they are laid out once.
    struct FontCache {
        explicit FontCache(const QFont& font, const QImage* device) : metrics(font, device) {}
        QFontMetrics metrics;
        std::unordered_map<std::string, int> widths;
        std::unordered_map<std::string, QStaticText> texts;
        std::unordered_map<std::string, std::string> fitted;  // text + '\0' + limit
    };
    static constexpr size_t kCacheLimit = 2048;  // entries of one font; then all start again
    static constexpr size_t kDrawnLimit = 8192;  // a canvas never cleared starts its record again

    QPainter& painter();
    void endPainting();
    FontCache& cache();
    void forgetDrawnTexts();
    // The texts whose shown part lies wholly inside `area`.
    void forgetTextsUnder(const QRect& area);
    // Draws and records a text; `whole` is the text it was shortened from, or empty.
    void place(int x, int y, std::string_view text, Rgb color, const QRect& cell, std::string whole);

    int width_ = 1;
    int height_ = 1;
    double ratio_ = 1.0;
    QImage image_;
    QFont font_;
    std::unique_ptr<QPainter> painter_;
    std::map<QString, FontCache> caches_;  // by QFont::key()
    FontCache* current_ = nullptr;
    std::vector<DrawnText> drawn_;
    // The part of each box of drawn_ on the canvas, side by side: every fill
    // looks for the texts it covers, and a list repaints rows among a thousand texts.
    std::vector<QRect> drawnBoxes_;
};

}  // namespace nimbrela
