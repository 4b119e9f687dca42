#pragma once

// The controls of the scan window are placed in rectangles made for a compact
// desktop style (13-pixel check boxes, narrow drop-down arrows). This style
// keeps the platform's look and only tightens those metrics, so captions such
// as "W52" or "±15" fit their rectangles.

#include <QProxyStyle>

namespace nimbrela {

class CompactStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
};

}  // namespace nimbrela
