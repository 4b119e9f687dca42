/*
 * Drives the scan window's AP list across three panel surfaces, each with a row scroll bar and a
 * sideways bar. ApListSources supplies the table, filters, sort and targets, and combinedMode and
 * panelBand decide which band each panel carries. setFontSize fills metrics_, which layOut,
 * updateScrollBars, draw and the hit tests all read. drawn_ remembers each panel's painted rows
 * between draws, and wheel turns over a panel are sent on to its bars.
 */
#include "scan/ApListView.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "ui/Geometry.h"
#include "ui/Surface.h"

namespace nimbrela {

ApListView::ApListView(QWidget& client, const std::array<Surface*, 3>& panels,
                       const std::array<QScrollBar*, 3>& rowBars, const std::array<QScrollBar*, 3>& sideBars,
                       ApListSources sources)
    : client_(client), panels_(panels), rowBars_(rowBars), sideBars_(sideBars), sources_(std::move(sources)) {
    // Each panel's events pass through eventFilter first, which is how the wheel over a panel
    // reaches its scroll bars.
    for (Surface* panel : panels_) panel->installEventFilter(this);
}

bool ApListView::combinedMode() const { return nimbrela::combinedMode(sources_.filters); }

// Checked bands fill panels left to right in band order: with bands 0 and 2 shown, panel 0 gets
// band 0, panel 1 gets band 2, and panel 2 returns -1.
int ApListView::panelBand(int panel) const {
    if (combinedMode()) return -1;  // one list of all bands
    int a = 0;
    for (int b = 0; b < 3; ++b) {
        if (!sources_.filters.show[b]) continue;
        if (a == panel) return b;
        ++a;
    }
    return -1;
}

void ApListView::setFontSize(int points) {
    points = clampFontSize(points);
    for (Surface* s : panels_) s->canvas().setFontSize(points);
    // Widths and heights are measured in the list's own font, so columns and
    // rows hold their texts at every size.
    Canvas& c = panels_[0]->canvas();
    // Band titles are measured bold and two points larger; bold is cleared before each resize,
    // which leaves panel 0's canvas in the plain list font afterwards.
    c.setBold(false);
    c.setFontSize(points + 2);
    c.setBold(true);
    ListFontMeasure measure;
    measure.titleLineHeight = c.textHeight();
    c.setBold(false);
    c.setFontSize(points);
    measure.lineHeight = c.textHeight();
    measure.textWidth = [&c](std::string_view text) { return c.textWidth(text); };
    metrics_ = listMetrics(points, measure);
}

void ApListView::showBandPanels() {
    const bool combined = combinedMode();
    int checked = 0;
    for (bool on : sources_.filters.show) checked += on ? 1 : 0;
    for (int a = 0; a < 3; ++a) {
        // Combined mode uses panel 0 alone; otherwise the first `checked` panels show, so with two
        // bands checked panel 2 and its row bar are hidden.
        const bool visible = combined ? a == 0 : a < checked;
        panels_[a]->setVisible(visible);
        rowBars_[a]->setVisible(visible);
    }
}

void ApListView::layOut() {
    int checked = 0;
    for (bool on : sources_.filters.show) checked += on ? 1 : 0;
    const int clientWidth = pixelsToTwips(client_.width());
    const int clientHeight = pixelsToTwips(client_.height());
    const int top = pixelsToTwips(panels_[0]->y());
    const int barWidth = pixelsToTwips(rowBars_[0]->width());
    const auto placements = layoutPanels(clientWidth, clientHeight, top, barWidth, combinedMode(), checked);
    for (size_t a = 0; a < placements.size() && a < 3; ++a) {
        const PanelPlacement& place = placements[a];
        placeTwips(panels_[a], {place.left, place.top, place.width, place.height});
        placeTwips(rowBars_[a], {place.barLeft, place.top, place.barWidth, place.height});
    }
    // A panel narrower than its columns gives up a scroll bar's height to scroll sideways.
    const int needed = columnsWidth(columns_, metrics_);
    for (size_t a = 0; a < 3; ++a) {
        const QRect g = panels_[a]->geometry();
        const bool wide = a < placements.size() && !panels_[a]->isHidden() && needed > g.width();
        panels_[a]->setScrollsSideways(wide);
        sideBars_[a]->setVisible(wide);
        if (!wide) {
            // Back at 0, the next draw starts from the left edge, since draw reads this value as
            // the sideways offset.
            sideBars_[a]->setValue(0);
            continue;
        }
        const int barHeight = sideBars_[a]->sizeHint().height();
        // The bar's height is taken off the panel's bottom, and the bar sits in that strip.
        panels_[a]->setGeometry(g.x(), g.y(), g.width(), g.height() - barHeight);
        sideBars_[a]->setGeometry(g.x(), g.y() + g.height() - barHeight, g.width(), barHeight);
        // Blocked so that the range set here, which may clamp the value, emits no valueChanged in
        // the middle of layout.
        const QSignalBlocker b(sideBars_[a]);
        // The bar scrolls over the hidden width: columns needing 900 pixels in a 600-pixel panel
        // give a range of 0 to 300 and a page of 600.
        sideBars_[a]->setRange(0, needed - g.width());
        sideBars_[a]->setPageStep(g.width());
        // One step is four pixels per font point, and never less than 8.
        sideBars_[a]->setSingleStep(std::max(8, metrics_.fontSize * 4));
    }
}

void ApListView::updateScrollBars() {
    auto set = [](QScrollBar* bar, int count, int rows) {
        const QSignalBlocker b(bar);
        const ScrollSetting s = scrollSetting(count, rows, bar->value());
        bar->setMaximum(s.max);
        bar->setValue(s.value);
        bar->setEnabled(s.enabled);
        bar->setPageStep(s.largeStep);
        bar->setSingleStep(1);
    };
    ApTable& table = sources_.table;
    if (combinedMode()) {
        // Rebuilt first so the count includes the band title rows for the current filters; only
        // the header is subtracted, because titles are rows here, while band panels also give up
        // titleHeight.
        table.buildAllRows();
        set(rowBars_[0], static_cast<int>(table.allRows().size()),
            visibleRows(panels_[0]->height(), metrics_.headerHeight, metrics_.rowHeight));
        return;
    }
    for (int a = 0; a < 3; ++a) {
        const int b = panelBand(a);
        if (b < 0) continue;
        set(rowBars_[a], table.bandCount()[b],
            visibleRows(panels_[a]->height(), metrics_.titleHeight + metrics_.headerHeight, metrics_.rowHeight));
    }
}

ListPaintState ApListView::paintState() const {
    ListPaintState st;
    st.metrics = metrics_;
    st.visible = columns_;
    st.grouping = sources_.filters.group;
    // The filter holds a zero-based index; the painter gets the count itself, so index 0 means 1.
    st.nss = sources_.filters.estimatedNssIndex + 1;
    st.sort = sources_.sort;
    st.staleAfter = sources_.staleAfter();
    st.isMonitored = [this](std::string_view bssid) { return sources_.targets.isMonitored(bssid); };
    return st;
}

void ApListView::draw() {
    ListPaintState st = paintState();
    // Only the rows a drawing painted go to the screen.
    const auto show = [this](int a, PaintedRows painted) {
        // Only the strip from painted.top to painted.bottom, across the panel's full width, is
        // invalidated.
        if (!painted.empty()) panels_[a]->update(0, painted.top, panels_[a]->width(), painted.bottom - painted.top);
    };
    if (combinedMode()) {
        st.scrollX = sideBars_[0]->value();
        show(0, drawAllPanel(panels_[0]->canvas(), sources_.table, rowBars_[0]->value(), st, &drawn_[0]));
        return;
    }
    for (int a = 0; a < 3; ++a) {
        const int b = panelBand(a);
        if (b < 0) continue;
        st.scrollX = sideBars_[a]->value();
        show(a, drawBandPanel(panels_[a]->canvas(), sources_.table, b, rowBars_[a]->value(), st,
                              &drawn_[static_cast<size_t>(a)]));
    }
}

int ApListView::entryAt(int panel, int y) const {
    if (panel < 0 || panel > 2) return -1;
    const ApTable& table = sources_.table;
    if (combinedMode()) {
        if (panel != 0) return -1;
        const auto& rows = table.allRows();
        const int r = combinedRowAt(y, metrics_, rowBars_[0]->value(), static_cast<int>(rows.size()));
        // Band title rows in the combined list are not entries, so a press on one gives -1.
        if (r < 0 || rows[static_cast<size_t>(r)].isTitle) return -1;
        return rows[static_cast<size_t>(r)].apIndex;
    }
    const int b = panelBand(panel);
    if (b < 0) return -1;
    const auto& index = table.bandIndex()[b];
    const int count = std::min<int>(table.bandCount()[b], static_cast<int>(index.size()));
    const int r = bandPanelRowAt(y, metrics_, rowBars_[panel]->value(), count);
    return r < 0 ? -1 : index[static_cast<size_t>(r)];
}

int ApListView::titleAt(int panel, int x, int y) const {
    if (panel < 0 || panel > 2) return -1;
    if (combinedMode() ? panel != 0 : panelBand(panel) < 0) return -1;
    const ColumnLayout layout = layoutColumns(panels_[panel]->width(), columns_, metrics_);
    // The header sits at the top in combined mode and below the band title on band panels.
    return headerColumnAt(x, y, combinedMode() ? 0 : metrics_.titleHeight, layout, metrics_);
}

bool ApListView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        for (int i = 0; i < 3; ++i)
            if (watched == panels_[i]) {
                // A sideways wheel, or the wheel with Shift, scrolls a wide list sideways.
                const auto* wheel = static_cast<QWheelEvent*>(event);
                const bool sideways = wheel->angleDelta().x() != 0 || (wheel->modifiers() & Qt::ShiftModifier);
                // Without a visible side bar, even a sideways wheel goes to the row bar; returning
                // true keeps the panel from handling the event itself.
                QCoreApplication::sendEvent(sideways && sideBars_[i]->isVisible() ? sideBars_[i] : rowBars_[i], event);
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nimbrela
