#include "ui/Canvas.h"

#include "ui/QtText.h"

#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>

#include "ui/Fonts.h"

namespace nimbrela {

namespace {

// Point sizes are laid out at 96 dots per inch, as on the design screen:
// 9 pt text is 12 pixels high whatever the display reports.
constexpr int kDotsPerMeter = 3780;

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }


QImage makeImage(int width, int height, double ratio) {
    QImage image(static_cast<int>(std::ceil(std::max(1, width) * ratio)),
                 static_cast<int>(std::ceil(std::max(1, height) * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    return image;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      image_(makeImage(width, height, 1.0)),
      font_(windowFont(9.0)) {}

Canvas::~Canvas() { endPainting(); }

void Canvas::resize(int width, int height, double pixelRatio) {
    endPainting();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    ratio_ = pixelRatio > 0 ? pixelRatio : 1.0;
    image_ = makeImage(width_, height_, ratio_);
    forgetDrawnTexts();
    // Metrics were made for the old image (same resolution, but keep them honest).
    caches_.clear();
    current_ = nullptr;
}

QPainter& Canvas::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
        painter_->setFont(font_);
    }
    return *painter_;
}

void Canvas::endPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

Canvas::FontCache& Canvas::cache() {
    // Full caches start again as a whole, so memory stays bounded while
    // uptimes and signal values bring new texts with every scan.
    if (current_ && current_->texts.size() + current_->widths.size() + current_->fitted.size() >= kCacheLimit) {
        caches_.clear();
        current_ = nullptr;
    }
    if (!current_) {
        const QString key = font_.key();
        auto it = caches_.find(key);
        if (it == caches_.end()) it = caches_.emplace(key, FontCache(font_, &image_)).first;
        current_ = &it->second;
    }
    return *current_;
}

void Canvas::clear(Rgb color) {
    endPainting();
    image_.fill(toQColor(color));
    forgetDrawnTexts();
}

void Canvas::forgetDrawnTexts() {
    drawn_.clear();
    drawnBoxes_.clear();
}

void Canvas::fillRect(int x1, int y1, int x2, int y2, Rgb color) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right <= left || bottom <= top) return;
    const QRect area(left, top, right - left, bottom - top);
    painter().fillRect(area, toQColor(color));
    forgetTextsUnder(area);
}

void Canvas::drawImage(int x, int y, const QImage& image) {
    if (image.isNull()) return;
    painter().drawImage(QPoint(x, y), image);
    const QSizeF size = image.deviceIndependentSize();
    forgetTextsUnder(
        QRect(x, y, static_cast<int>(std::floor(size.width())), static_cast<int>(std::floor(size.height()))));
}

void Canvas::forgetTextsUnder(const QRect& area) {
    // A text whose shown part lies wholly inside the area is gone.
    const int left = area.left(), right = area.left() + area.width();
    const int top = area.top(), bottom = area.top() + area.height();
    const auto covered = [&](const QRect& shown) {
        return shown.left() >= left && shown.right() < right && shown.top() >= top && shown.bottom() < bottom;
    };
    const auto first = std::find_if(drawnBoxes_.begin(), drawnBoxes_.end(), covered);
    if (first == drawnBoxes_.end()) return;
    size_t kept = static_cast<size_t>(first - drawnBoxes_.begin());
    for (size_t i = kept + 1; i < drawn_.size(); ++i) {
        if (covered(drawnBoxes_[i])) continue;
        drawn_[kept] = std::move(drawn_[i]);
        drawnBoxes_[kept] = drawnBoxes_[i];
        ++kept;
    }
    drawn_.resize(kept);
    drawnBoxes_.resize(kept);
}

void Canvas::drawRect(int x1, int y1, int x2, int y2, Rgb color) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right <= left || bottom <= top) return;
    QPainter& p = painter();
    p.setPen(QPen(toQColor(color), 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen outlines QRect(x, y, w, h) on x .. x + w inclusive.
    p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void Canvas::drawLine(int x1, int y1, int x2, int y2, Rgb color, int penWidth) {
    // At one device pixel per layout pixel a straight line of width 1 covers
    // the same pixels as a fill one pixel wide, which is many times faster to
    // draw (a list draws a line under every row). Fills of lines cover no text.
    if (ratio_ == 1.0 && penWidth <= 1 && (x1 == x2 || y1 == y2)) {
        painter().fillRect(
            QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
            toQColor(color));
        return;
    }
    QPainter& p = painter();
    QPen pen(toQColor(color), std::max(1, penWidth));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (x1 == x2 && y1 == y2) {
        p.drawPoint(x1, y1);
        return;
    }
    p.drawLine(x1, y1, x2, y2);
}

void Canvas::setFont(const QFont& font) {
    if (font == font_) return;
    font_ = font;
    current_ = nullptr;
    if (painter_) painter_->setFont(font_);
}

void Canvas::setFontSize(double pointSize) {
    QFont f = font_;
    f.setPointSizeF(pointSize);
    setFont(f);
}

void Canvas::setBold(bool bold) {
    if (font_.bold() == bold) return;
    QFont f = font_;
    f.setBold(bold);
    setFont(f);
}

void Canvas::drawText(int x, int y, std::string_view text, Rgb color, const QRect& cell) {
    place(x, y, text, color, cell, {});
}

void Canvas::place(int x, int y, std::string_view text, Rgb color, const QRect& cell, std::string whole) {
    if (text.empty()) return;
    const QRect box(x, y, textWidth(text), textHeight());
    // The part of the box on the canvas (a text of no width counts as one pixel wide).
    const QRect shown = QRect(x, y, std::max(1, box.width()), box.height()) & QRect(0, 0, width_, height_);
    if (shown.isEmpty()) return;  // wholly off the canvas: neither drawn nor recorded
    if (drawn_.size() >= kDrawnLimit) forgetDrawnTexts();
    drawn_.push_back(
        {box, cell.isEmpty() ? QRect(0, 0, width(), height()) : cell, std::string(text), std::move(whole)});
    drawnBoxes_.push_back(shown);
    FontCache& c = cache();
    auto it = c.texts.find(std::string(text));
    if (it == c.texts.end()) {
        QStaticText laidOut(toQString(text));
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.prepare(QTransform(), font_);
        it = c.texts.emplace(std::string(text), std::move(laidOut)).first;
    }
    QPainter& p = painter();
    p.setPen(toQColor(color));
    p.drawStaticText(QPoint(x, y), it->second);
}

void Canvas::drawFitted(int x, int y, std::string_view text, int limit, Rgb color, const QRect& cell) {
    const std::string shown = fit(text, limit);
    place(x, y, shown, color, cell, shown != text ? std::string(text) : std::string());
}

std::string Canvas::wholeTextAt(int x, int y) const {
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it)
        if (it->box.contains(x, y)) return it->whole;
    return {};
}

int Canvas::textWidth(std::string_view text) {
    if (text.empty()) return 0;
    FontCache& c = cache();
    auto it = c.widths.find(std::string(text));
    if (it == c.widths.end())
        it = c.widths.emplace(std::string(text), c.metrics.horizontalAdvance(toQString(text))).first;
    return it->second;
}

int Canvas::textHeight() { return cache().metrics.height(); }

std::string Canvas::fit(std::string_view text, int limit) {
    FontCache& c = cache();
    std::string key(text);
    key += '\0';
    key += std::to_string(limit);
    auto it = c.fitted.find(key);
    if (it == c.fitted.end()) {
        // Candidates are measured directly: they would only crowd the width cache.
        const QFontMetrics& m = c.metrics;
        it = c.fitted
                 .emplace(std::move(key),
                          fitText(text, limit, [&m](std::string_view s) { return m.horizontalAdvance(toQString(s)); }))
                 .first;
    }
    return it->second;
}

Rgb Canvas::pixel(int x, int y) {
    endPainting();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kWhite;
    // The device pixel under the layout pixel's centre.
    const QPoint device(static_cast<int>(std::floor((x + 0.5) * ratio_)),
                        static_cast<int>(std::floor((y + 0.5) * ratio_)));
    if (!image_.valid(device)) return kWhite;
    const QRgb v = image_.pixel(device);
    return Rgb{static_cast<uint8_t>(qRed(v)), static_cast<uint8_t>(qGreen(v)), static_cast<uint8_t>(qBlue(v))};
}

const QImage& Canvas::image() {
    endPainting();
    return image_;
}

}  // namespace nimbrela
