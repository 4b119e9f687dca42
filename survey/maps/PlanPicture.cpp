/*
 * Turns a floor's plan into a QImage and its metres per pixel. demoPlanImage paints the built-in
 * demo office's walls and room names at a chosen scale. decodePlan picks a decoder from the format
 * string, caps the size of the result and reports user-facing error text in place of an image.
 * planPicture dispatches on the floor's plan kind, decoding an imported plan anew on each call.
 */
#include "survey/maps/PlanPicture.h"

#include "ui/QtText.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

#include <poppler-qt6.h>

#include "survey/maps/PlanGeometry.h"
#include "ui/Fonts.h"
#include "base/UiText.h"
#include "floor/DemoOffice.h"

namespace nimbrela::survey {

namespace {

// The demo's scale: its metresPerPixel is 1 / 20 = 0.05.
constexpr double kDemoPixelsPerMetre = 20;
// PDF points are 1/72 inch, so a 595 pt wide page renders about 1240 px wide.
constexpr int kPdfDotsPerInch = 150;
// A plan bigger than this is surely a mistake (or an attack on memory).
constexpr int kLargestSide = 12000;

// Wraps the span for Qt's decoders; QByteArray with an explicit size copies the bytes.
QByteArray bytesOf(std::span<const uint8_t> bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

bool tooLarge(const QSize& s) { return s.width() > kLargestSide || s.height() > kLargestSide; }

}  // namespace

QImage demoPlanImage(double pixelsPerMetre) {
    // The +1 keeps the far edge, at exactly widthM × pixelsPerMetre, inside the image.
    QImage image(static_cast<int>(demoOffice().widthM * pixelsPerMetre) + 1,
                 static_cast<int>(demoOffice().heightM * pixelsPerMetre) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Wall& w : demoOffice().walls) {
        const WallStyle style = wallStyle(w.kind);
        QPen pen(QColor(style.colour.r, style.colour.g, style.colour.b));
        // Heavy walls are drawn 0.3 m wide and others 0.12 m; at 20 px/m that is 6 px and 2.4 px.
        pen.setWidthF(style.heavy ? pixelsPerMetre * 0.3 : pixelsPerMetre * 0.12);
        p.setPen(pen);
        p.drawLine(QPointF(w.a.xM * pixelsPerMetre, w.a.yM * pixelsPerMetre),
                   QPointF(w.b.xM * pixelsPerMetre, w.b.yM * pixelsPerMetre));
    }
    p.setPen(QColor(90, 90, 90));
    // The label size grows with the scale but never falls below 6; at 20 px/m it is 9.
    p.setFont(windowFont(std::max(6.0, pixelsPerMetre * 0.45)));
    for (const RoomLabel& room : demoOffice().rooms) {
        const QPointF c(room.at.xM * pixelsPerMetre, room.at.yM * pixelsPerMetre);
        // Each name is centred in an 8 m × 2 m box around the room's place.
        p.drawText(QRectF(c.x() - 4 * pixelsPerMetre, c.y() - pixelsPerMetre, 8 * pixelsPerMetre, 2 * pixelsPerMetre),
                   Qt::AlignCenter, toQString(room.name));
    }
    return image;
}

DecodedPlan decodePlan(std::span<const uint8_t> bytes, const std::string& format, int page) {
    DecodedPlan out;
    const QByteArray data = bytesOf(bytes);
    if (format == "png" || format == "jpeg") {
        out.image = QImage::fromData(data, format == "png" ? "PNG" : "JPEG");
        if (out.image.isNull()) out.error = uiText("survey", "画像を読めません");
    } else if (format == "svg") {
        QSvgRenderer renderer(data);
        const QSize size = renderer.defaultSize();
        // A valid SVG with an empty default size is refused too, as there is nothing to size the
        // image by.
        if (!renderer.isValid() || size.isEmpty()) {
            out.error = uiText("survey", "SVG を読めません");
        } else if (tooLarge(size)) {
            out.error = uiText("survey", "図面が大きすぎます");
        } else {
            // Rendered over white, so transparent parts of the SVG come out white.
            out.image = QImage(size, QImage::Format_RGB32);
            out.image.fill(Qt::white);
            QPainter p(&out.image);
            renderer.render(&p);
        }
    } else if (format == "pdf") {
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(data);
        // A locked PDF is refused like one that fails to load.
        if (!doc || doc->isLocked()) {
            out.error = uiText("survey", "PDF を読めません");
            return out;
        }
        // The page count is set before the page check, so a caller still learns it when `page` is
        // out of range.
        out.pageCount = doc->numPages();
        // An out-of-range page never reaches doc->page; it becomes null and is reported below.
        std::unique_ptr<Poppler::Page> pdfPage(page >= 0 && page < out.pageCount ? doc->page(page) : nullptr);
        if (!pdfPage) {
            out.error = uiText("survey", "PDF にそのページがありません");
            return out;
        }
        const QSizeF points = pdfPage->pageSizeF();
        // The size is checked at 150 dpi before rendering, so an oversized page is never
        // rasterised.
        if (tooLarge(QSize(static_cast<int>(points.width() * kPdfDotsPerInch / 72),
                           static_cast<int>(points.height() * kPdfDotsPerInch / 72)))) {
            out.error = uiText("survey", "図面が大きすぎます");
            return out;
        }
        doc->setRenderHint(Poppler::Document::Antialiasing);
        doc->setRenderHint(Poppler::Document::TextAntialiasing);
        out.image = pdfPage->renderToImage(kPdfDotsPerInch, kPdfDotsPerInch);
        if (out.image.isNull()) out.error = uiText("survey", "PDF のページを描けません");
    } else {
        out.error = uiText("survey", "図面は PNG、JPEG、SVG か PDF のファイルです");
    }
    // Catches PNG and JPEG, which are only checked after full decoding, and any rounding in the
    // PDF estimate.
    if (!out.image.isNull() && tooLarge(out.image.size())) {
        out.image = QImage();
        out.error = uiText("survey", "図面が大きすぎます");
    }
    return out;
}

PlanPicture planPicture(const Floor& floor) {
    switch (floor.planKind) {
    case PlanKind::None: return {};
    case PlanKind::Demo: return {demoPlanImage(kDemoPixelsPerMetre), 1.0 / kDemoPixelsPerMetre};
    case PlanKind::Image:
        // A decode error is dropped here: the picture's image is simply null.
        return {decodePlan(floor.planBytes, floor.planFormat, floor.planPage).image, drawingMetresPerPixel(floor)};
    }
    return {};
}

}  // namespace nimbrela::survey
