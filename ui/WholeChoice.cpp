#include "ui/WholeChoice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace nimbrela {

namespace {

// The width the popup needs for the longest item whole, in pixels.
int wholeChoicePopupWidth(const QComboBox& list) {
    const QAbstractItemView& view = *list.view();
    const QFontMetrics metrics = view.fontMetrics();
    int widest = 0;
    for (int i = 0; i < list.count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(list.itemText(i)));
    // Room for the item's margins, the view's frame and a scroll bar when the list is long.
    const int margins = 4 * list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 8;
    const int frame = 2 * view.frameWidth();
    const int scrollBar = list.count() > list.maxVisibleItems()
                              ? list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list)
                              : 0;
    return widest + margins + frame + scrollBar;
}

}  // namespace

void showWholeChoice(QComboBox& list, const QString& hint) {
    const QString chosen = list.currentText();
    list.setToolTip(chosen.isEmpty() || hint.isEmpty() ? chosen + hint : chosen + QLatin1Char('\n') + hint);
    // Qt widens the popup to the list's own width at least, never less.
    list.view()->setMinimumWidth(wholeChoicePopupWidth(list));
}

}  // namespace nimbrela
