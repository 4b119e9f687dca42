#include "ui/Canvas.h"

#include <QPen>
#include <QString>
#include <algorithm>

#include "ui/Fonts.h"

namespace nimbrela {

namespace {

// Point sizes are laid out at 96 dots per inch, as on the design screen:
// 9 pt text is 12 pixels high whatever the display reports.
constexpr int kDotsPerMeter = 3780;

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QImage makeImage(int width, int height) {
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    return image;
}

}  // namespace

Canvas::Canvas(int width, int height) : image_(makeImage(width, height)), font_(windowFont(9.0)) {}

Canvas::~Canvas() { endPainting(); }

void Canvas::resize(int width, int height) {
    endPainting();
    image_ = makeImage(width, height);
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

const QFontMetrics& Canvas::metrics() {
    if (!metrics_) metrics_.emplace(font_, &image_);
    return *metrics_;
}

void Canvas::clear(Rgb color) {
    endPainting();
    image_.fill(toQColor(color));
}

void Canvas::fillRect(int x1, int y1, int x2, int y2, Rgb color) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right <= left || bottom <= top) return;
    painter().fillRect(QRect(left, top, right - left, bottom - top), toQColor(color));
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
    font_ = font;
    metrics_.reset();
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

void Canvas::drawText(int x, int y, std::string_view text, Rgb color) {
    if (text.empty()) return;
    QPainter& p = painter();
    p.setPen(toQColor(color));
    p.drawText(QPoint(x, y + metrics().ascent()), toQString(text));
}

int Canvas::textWidth(std::string_view text) {
    if (text.empty()) return 0;
    return metrics().horizontalAdvance(toQString(text));
}

int Canvas::textHeight() { return metrics().height(); }

std::string Canvas::fit(std::string_view text, int limit) {
    return fitText(text, limit, [this](std::string_view s) { return textWidth(s); });
}

Rgb Canvas::pixel(int x, int y) {
    endPainting();
    if (!image_.valid(x, y)) return kWhite;
    const QRgb v = image_.pixel(x, y);
    return Rgb{static_cast<uint8_t>(qRed(v)), static_cast<uint8_t>(qGreen(v)), static_cast<uint8_t>(qBlue(v))};
}

const QImage& Canvas::image() {
    endPainting();
    return image_;
}

}  // namespace nimbrela
