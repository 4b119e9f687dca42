/*
 * A proxy style that narrows check box and radio button indicators to 13 pixels with 3 pixels
 * before the label, and gives drop-down lists a 15-pixel arrow and a tighter edit field; every
 * other metric and rectangle comes from the base style.
 */
#include "ui/CompactStyle.h"

#include <QStyleOptionComboBox>

namespace nimbrela {

namespace {
constexpr int kArrowWidth = 15;
}

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return 3;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return 13;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect CompactStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                   const QWidget* widget) const {
    if (control == CC_ComboBox && option) {
        const QRect r = option->rect;
        // For a box 100 wide at x 0, right() is 99, so the arrow spans x 84 to 98 and the edit
        // field starts at 3, 80 wide.
        if (sub == SC_ComboBoxArrow) return QRect(r.right() - kArrowWidth, r.top() + 1, kArrowWidth, r.height() - 2);
        if (sub == SC_ComboBoxEditField)
            return QRect(r.left() + 3, r.top() + 2, r.width() - kArrowWidth - 5, r.height() - 4);
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

}  // namespace nimbrela
