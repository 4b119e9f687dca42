/*
 * Works out how wide and tall a label, push button, check box, radio button or drop-down list must
 * be to show its caption in its current font, adding the share its style keeps for frame,
 * indicator or arrow, then moves controls to fit. fitRowsToCaptions sorts a container's visible
 * children by x, groups those whose heights overlap into rows and lets flowRow widen and shift
 * each row. wrapRowToCaptions first puts each shown control at its designed rectangle, measures it
 * there, then lets wrapRow grow and wrap the boxes before `right`. The chrome is read from the
 * control's current geometry, so measuring must follow placing.
 */
#include "ui/CaptionRows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

#include "common/RowFlow.h"

namespace nimbrela {

namespace {

// Every '&' is dropped because it marks a mnemonic rather than drawn text; a multi-line caption
// counts its widest line, so "Scan\nChannels" measures as the wider of the two.
int advance(const QWidget& w, QString text) {
    text.remove(QLatin1Char('&'));
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, w.fontMetrics().horizontalAdvance(line));
    return widest;
}

// The part of the control's width its style keeps for frame, box or arrow.
int buttonChrome(const QAbstractButton& b, QStyle::SubElement contents) {
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    const QRect area = b.style()->subElementRect(contents, &opt, &b);
    // A push button's contents sit inside a frame on both sides, so its chrome is the width left
    // over; a check box's or radio button's contents begin after the indicator and its spacing, so
    // the chrome is the left edge.
    return contents == QStyle::SE_PushButtonContents ? b.width() - area.width() : area.left();
}

// The part of the control's height its style keeps around the caption's area.
int buttonChromeHeight(const QAbstractButton& b, QStyle::SubElement contents) {
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    return b.height() - b.style()->subElementRect(contents, &opt, &b).height();
}

}  // namespace

int captionWidth(const QWidget& control) {
    if (auto* label = qobject_cast<const QLabel*>(&control)) {
        // A word-wrapping label fits any width and an empty one needs none, so both ask for 0.
        if (label->wordWrap() || label->text().isEmpty()) return 0;
        // The frame share is the label's width minus its contents width, and the margin counts on
        // both sides: width 80, contents 76, margin 2, text 40 gives 40 + 4 + 4 = 48.
        return advance(*label, label->text()) + label->width() - label->contentsRect().width() + 2 * label->margin();
    }
    if (auto* button = qobject_cast<const QPushButton*>(&control))
        return advance(*button, button->text()) + buttonChrome(*button, QStyle::SE_PushButtonContents) + 2;
    if (auto* check = qobject_cast<const QCheckBox*>(&control))
        return advance(*check, check->text()) + buttonChrome(*check, QStyle::SE_CheckBoxContents) + 2;
    if (auto* radio = qobject_cast<const QRadioButton*>(&control))
        return advance(*radio, radio->text()) + buttonChrome(*radio, QStyle::SE_RadioButtonContents) + 2;
    if (auto* combo = qobject_cast<const QComboBox*>(&control)) {
        // An editable list shows typed text rather than an item, so it asks for no width.
        if (combo->isEditable()) return 0;
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, advance(*combo, combo->itemText(i)));
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        // Width minus edit field is the frame and arrow; under CompactStyle the field is 20 pixels
        // narrower than the box, so a widest item of 50 gives 50 + 20 + 4 = 74.
        return widest + combo->width() - field.width() + 4;
    }
    return 0;
}

void fitRowsToCaptions(QWidget& container, const QList<QWidget*>& fixed) {
    QList<QWidget*> controls;
    for (QWidget* w : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && !w->isWindow()) controls.append(w);
    // The row lists are built from this order, so each row reaches flowRow left to right; controls
    // with equal x may come in any order.
    std::sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QList<QWidget*> placed;
    for (QWidget* first : controls) {
        // A control already taken into an earlier row starts no row of its own.
        if (placed.contains(first)) continue;
        // The row: every control whose height overlaps the first one's.
        QList<QWidget*> row;
        // The overlap test is strict: with the first control at y 10, height 20, one at y 30 falls
        // outside the row and one at y 29 inside.
        for (QWidget* w : controls)
            if (!placed.contains(w) && w->y() < first->y() + first->height() && first->y() < w->y() + w->height())
                row.append(w);
        std::vector<RowSpan> designed;
        std::vector<int> needed;
        for (QWidget* w : row) {
            designed.push_back({w->x(), w->width()});
            // A fixed control asks for 0, so it keeps its designed width yet is still pushed along
            // by the others.
            needed.push_back(fixed.contains(w) ? 0 : captionWidth(*w));
        }
        const std::vector<RowSpan> spans = flowRow(designed, needed, 2);
        for (qsizetype i = 0; i < row.size(); ++i) {
            const RowSpan& s = spans[static_cast<size_t>(i)];
            // Only left and width change; each control keeps its own y and height.
            row[i]->setGeometry(s.left, row[i]->y(), s.width, row[i]->height());
        }
        placed.append(row);
    }
}

int captionHeight(const QWidget& control, int lines) {
    const QFontMetrics fm = control.fontMetrics();
    // Lines below 1 count as 1; with height 12 and line spacing 14, three lines give 12 + 2 * 14 =
    // 40.
    const int line = fm.height() + fm.lineSpacing() * (std::max(1, lines) - 1);
    if (auto* label = qobject_cast<const QLabel*>(&control)) {
        // An empty label asked for several lines still reserves their height.
        if (label->wordWrap() || (label->text().isEmpty() && lines <= 1)) return 0;
        return line + label->height() - label->contentsRect().height() + 2 * label->margin();
    }
    if (auto* button = qobject_cast<const QPushButton*>(&control))
        return line + buttonChromeHeight(*button, QStyle::SE_PushButtonContents);
    if (auto* check = qobject_cast<const QCheckBox*>(&control))
        return std::max(line + buttonChromeHeight(*check, QStyle::SE_CheckBoxContents), check->sizeHint().height());
    if (auto* radio = qobject_cast<const QRadioButton*>(&control))
        return std::max(line + buttonChromeHeight(*radio, QStyle::SE_RadioButtonContents), radio->sizeHint().height());
    if (auto* combo = qobject_cast<const QComboBox*>(&control)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        // Under CompactStyle the edit field is 4 pixels shorter than the box, so one line adds 4.
        return line + combo->height() - field.height();
    }
    return 0;
}

int wrapRowToCaptions(const QList<QWidget*>& controls, const QList<QRect>& designed, int right) {
    QList<QWidget*> shown;
    std::vector<PixelRect> boxes;
    std::vector<ControlSize> needed;
    // Only the pairs both lists have are used; `shown`, `boxes` and `needed` stay index-aligned
    // because hidden controls are skipped in all three.
    for (qsizetype i = 0; i < controls.size() && i < designed.size(); ++i) {
        QWidget* w = controls[i];
        if (w->isHidden()) continue;
        // Measured at the designed size: a frame's share does not depend on the last layout.
        const QRect& d = designed[i];
        w->setGeometry(d);
        shown.append(w);
        boxes.push_back({d.x(), d.y(), d.width(), d.height()});
        needed.push_back({captionWidth(*w), captionHeight(*w)});
    }
    const WrappedRow row = wrapRow(boxes, needed, 2, right);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const PixelRect& b = row.boxes[static_cast<size_t>(i)];
        shown[i]->setGeometry(b.x, b.y, b.width, b.height);
    }
    // The bottom of the last line, for placing what comes below the row.
    return row.bottom;
}

int wrapRowToCaptions(std::span<const DesignedPlace> row, int right) {
    QList<QWidget*> controls;
    QList<QRect> designed;
    for (const DesignedPlace& p : row) {
        controls.append(p.control);
        // Twips become pixels here, so the pixel overload does all the measuring and moving.
        designed.append(toPixels(p.designed));
    }
    return wrapRowToCaptions(controls, designed, right);
}

}  // namespace nimbrela
