#pragma once

// Where a window's texts lie, from its layout: every caption of its controls
// (the rectangle its style gives the text, the advance of the text in the
// control's font) and every text its surfaces drew (the canvas's record), all
// in window coordinates, each with the cell it belongs in. textLayoutFaults
// says which texts leave their cell or the window and which two overlap.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ui/Surface.h"

namespace nimbrela {

struct PlacedText {
    std::string text;
    QRect box;   // where the text is drawn, in window coordinates
    QRect cell;  // where it must stay
    const QWidget* owner = nullptr;
};

namespace textlayout {

inline std::string describe(const QRect& r) {
    std::ostringstream s;
    s << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
    return s.str();
}

// True when the widget is drawn on the window now, outside any scroll area's
// viewport (what lies there is reached by scrolling).
inline bool shownOutsideScrolling(const QWidget* w, const QWidget* window) {
    if (!w->isVisibleTo(window)) return false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return false;
    return true;
}

inline QRect inWindow(const QWidget* w, const QRect& r, const QWidget* window) {
    return QRect(w->mapTo(window, r.topLeft()), r.size());
}

// The box of a one-line text of `width` pixels placed in `area` by `alignment`.
inline QRect alignedBox(const QRect& area, int width, int height, Qt::Alignment alignment) {
    return QStyle::alignedRect(Qt::LeftToRight, alignment, QSize(width, height), area);
}

inline int advance(const QWidget* w, const QString& text) {
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    int widest = 0;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

inline int lineCount(const QString& text) { return static_cast<int>(text.count(QLatin1Char('\n'))) + 1; }

inline void addControlTexts(const QWidget* window, const QWidget* w, std::vector<PlacedText>& out) {
    const QFontMetrics fm = w->fontMetrics();
    const QRect whole = inWindow(w, w->rect(), window);
    auto add = [&](const QString& text, const QRect& area, Qt::Alignment alignment) {
        if (text.isEmpty()) return;
        const QRect box =
            alignedBox(area, advance(w, text), fm.height() + fm.lineSpacing() * (lineCount(text) - 1), alignment);
        out.push_back({text.toStdString(), inWindow(w, box, window), whole, w});
    };
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->textFormat() == Qt::RichText || label->text().isEmpty()) return;
        const QRect area =
            label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        if (label->wordWrap()) {
            // Broken into lines as the label breaks them: a word wider than the label sticks out.
            const QRect box =
                fm.boundingRect(area, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
            out.push_back({label->text().toStdString(), inWindow(w, box, window), whole, w});
            return;
        }
        add(label->text(), area, label->alignment());
    } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        // The caption's area as the style gives it: beside the box or the mark, or inside the frame.
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        const bool push = qobject_cast<const QPushButton*>(button) != nullptr;
        const QStyle::SubElement contents = push                                        ? QStyle::SE_PushButtonContents
                                            : qobject_cast<const QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                                        : QStyle::SE_CheckBoxContents;
        const QRect area = button->style()->subElementRect(contents, &opt, button);
        add(button->text(), area, push ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        if (combo->isEditable()) return;
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.currentText = combo->currentText();
        const QRect area =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        // The list cuts its text at the field, before the arrow.
        const QString text = combo->currentText();
        if (text.isEmpty()) return;
        const QRect box = alignedBox(area, advance(w, text), fm.height(), Qt::AlignLeft | Qt::AlignVCenter);
        out.push_back({text.toStdString(), inWindow(w, box, window), inWindow(w, area, window), w});
    }
}

}  // namespace textlayout

// Every text of the window: the captions of its labels, buttons, boxes and
// drop-down lists, and what its surfaces drew.
inline std::vector<PlacedText> windowTexts(const QWidget& window) {
    std::vector<PlacedText> out;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!textlayout::shownOutsideScrolling(w, &window)) continue;
        if (auto* surface = qobject_cast<const Surface*>(w)) {
            for (const Canvas::DrawnText& t : surface->shownCanvas().drawnTexts()) {
                QRect box = t.box, cell = t.cell;
                if (surface->scrollsSideways()) {
                    // What runs past the sides is reached by scrolling: only the shown part counts.
                    const QRect shown(0, box.y(), surface->width(), box.height());
                    if (!shown.intersects(box)) continue;
                    box &= shown;
                    cell = cell.intersected(QRect(0, cell.y(), surface->width(), cell.height()));
                }
                out.push_back(
                    {t.text, textlayout::inWindow(w, box, &window), textlayout::inWindow(w, cell, &window), w});
            }
            continue;
        }
        textlayout::addControlTexts(&window, w, out);
    }
    return out;
}

// The visible area of `w` in window coordinates: its rectangle cut by every parent's.
inline QRect visibleArea(const QWidget* w, const QWidget* window) {
    QRect r = textlayout::inWindow(w, w->rect(), window);
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= textlayout::inWindow(p, p->rect(), window);
    return r & window->rect();
}

// One line per fault: a text outside its cell, a cell outside what the
// window shows of its control, two texts over each other.
inline std::vector<std::string> textLayoutFaults(const QWidget& window, const std::vector<PlacedText>& texts) {
    using textlayout::describe;
    std::vector<std::string> faults;
    for (const PlacedText& t : texts) {
        if (!t.cell.contains(t.box))
            faults.push_back("\"" + t.text + "\" " + describe(t.box) + " leaves its cell " + describe(t.cell));
        const QRect shown = visibleArea(t.owner, &window);
        if (!shown.contains(t.box))
            faults.push_back("\"" + t.text + "\" " + describe(t.box) + " is cut by the window at " + describe(shown));
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].box.intersects(texts[j].box))
                faults.push_back("\"" + texts[i].text + "\" " + describe(texts[i].box) + " overlaps \"" +
                                 texts[j].text + "\" " + describe(texts[j].box));
    return faults;
}

}  // namespace nimbrela
