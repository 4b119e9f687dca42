/*
 * Paints the band panels and the combined list onto a Canvas from an ApTable and a ListPaintState,
 * repainting only what changed. Each panel keeps a PanelMemory: a frame key built from size,
 * metrics, shown columns, sideways scroll, sort and titles, plus one key per row position. A
 * changed frame key makes startFrame clear the surface and forget every row, so the title bar and
 * header are drawn again. paintRows then builds a RowPicture for each position, turns it into a
 * key, and repaints only the positions whose key differs from the memory. It returns the span of
 * pixel rows it touched. Row texts and colours come from ColumnList's functions.
 */
#include "scan/ListPainter.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "analysis/Diagnosis.h"
#include "analysis/Speed.h"
#include "base/UiText.h"

namespace nimbrela {

RowFacts rowFacts(const ApTable& table, int apIndex, const ListPaintState& state) {
    const ApEntry& e = table.entry(apIndex);
    RowFacts f;
    f.grouping = state.grouping;
    // The group size is looked up only with grouping on; otherwise it keeps its default.
    if (state.grouping) f.groupSize = table.groupSize(apIndex);
    f.linkCount = table.linkCount(apIndex);
    // No reading, no estimate.
    f.estSpeed = e.rssiDbm ? estimateSpeed(*e.rssiDbm, e.widthMhz, e.phy, state.nss) : 0;
    // diagnoseAp gets the whole list together with the entry's index.
    f.diagFlags = diagnoseAp(table.apList(), static_cast<size_t>(apIndex));
    f.diagMarks = diagnosisMarks(f.diagFlags);
    return f;
}

void drawHeader(Canvas& canvas, const ColumnLayout& layout, const ListMetrics& m, int width, int y,
                const ListSortChoice& sort) {
    canvas.fillRect(0, y, width, y + m.headerHeight, listcolor::kHeaderFill);
    for (const int c : kListOrder) {
        if (!layout.shown[c]) continue;
        std::string title = uiText("common", kApColumns[c].title.data());
        // listMetrics left room beside every title for this mark, so it fits in the column.
        if (c == sort.column) title += directionMark(sort.descending);
        // Each title is clipped to its column; the bar's title is clipped to the bar plus its
        // label room.
        canvas.drawText(
            layout.columnX[c], y + 1, title, listcolor::kHeaderText,
            QRect(layout.columnX[c], y, c == kBarColumn ? layout.barWidth + m.barLabelRoom : layout.columnWidth[c],
                  m.headerHeight));
    }
    canvas.drawLine(0, y + m.headerHeight - 1, width, y + m.headerHeight - 1, listcolor::kHeaderLine);
}

namespace {

// One row as it is drawn: its background, its texts and its quality bar.
struct RowPicture {
    struct Text {
        int x = 0;
        std::string text;
        Rgb color;
        int fitWidth = -1;  // shortened to this many pixels when >= 0
        int cellWidth = 0;  // the cell it belongs in; 0 in a title row
    };
    std::optional<Rgb> back;
    bool title = false;  // a band title row: `back` is the band's colour, the one text bold
    std::vector<Text> texts;
    std::optional<QualityBar> bar;
    Rgb barText = kBlack;
};

RowPicture entryPicture(const ApTable& table, int apIndex, bool alternate, const ColumnLayout& layout,
                        const ListPaintState& state) {
    const ApEntry& e = table.entry(apIndex);
    RowPicture p;
    // The monitored lookup runs only when a callback is set, keyed by the BSSID text.
    const bool monitored = state.isMonitored && state.isMonitored(e.bssid.text());
    p.back = rowBackground(monitored, e.connected, alternate);
    const RowFacts facts = rowFacts(table, apIndex, state);
    const bool stale = heardLongAgo(e, state.staleAfter);
    for (const int c : kListOrder) {
        if (c == kBarColumn || !layout.shown[c]) continue;
        CellContent cell = cellContent(c, e, facts, layout);
        // Empty cells add no text, and so nothing to the row key either.
        if (cell.text.empty()) continue;
        // A stale row greys every cell, overriding its own colour.
        p.texts.push_back({layout.columnX[c], std::move(cell.text), stale ? listcolor::kStaleText : cell.color,
                           cell.fitWidth, layout.columnWidth[c]});
    }
    // The bar appears only when its column is shown; a stale row also greys its label.
    if (layout.shown[kBarColumn]) p.bar = qualityBar(e.qualityPercent, layout.barWidth);
    if (stale) p.barText = listcolor::kStaleText;
    return p;
}

RowPicture titlePicture(const ApTable& table, int band) {
    RowPicture p;
    p.title = true;
    p.back = listcolor::kBand[band];
    // Gives e.g. "5 GHz  (12 AP …)"; title texts keep fitWidth −1 and cellWidth 0.
    p.texts.push_back({6, std::string(kBandName[band]) + "  (" + table.bandTitle(band) + ")", kWhite});
    return p;
}

void appendColor(std::string& key, Rgb c) {
    // Raw channel bytes; a zero channel is kept, since std::string holds embedded nulls.
    key += static_cast<char>(c.r);
    key += static_cast<char>(c.g);
    key += static_cast<char>(c.b);
}

// Everything the row's pixels depend on, as one text: equal texts, equal pixels.
std::string keyOf(const RowPicture& p) {
    // The "T"/"E" prefix keeps a title row and an entry row with the same texts apart.
    std::string key = p.title ? "T" : "E";
    if (p.back) appendColor(key, *p.back);
    for (const auto& t : p.texts) {
        // Position, fit width, cell width and colour all go in, so a moved column or a greyed text
        // forces a repaint.
        key +=
            '\x1f' + std::to_string(t.x) + ',' + std::to_string(t.fitWidth) + ',' + std::to_string(t.cellWidth) + ':';
        appendColor(key, t.color);
        key += t.text;
    }
    if (p.bar) {
        // The bar's fill, colour, label and label colour are part of the key.
        key += '\x1e' + std::to_string(p.bar->filled) + ':';
        appendColor(key, p.bar->color);
        key += p.bar->label;
        appendColor(key, p.barText);
    }
    return key;
}

// Paints a row on its background, which the caller has filled.
void paintRow(Canvas& canvas, const RowPicture& p, int y, int width, const ColumnLayout& layout, const ListMetrics& m) {
    // Title texts are bold and clipped to the whole row width; bold is turned off again before
    // returning so later text is plain.
    if (p.title) canvas.setBold(true);
    for (const auto& t : p.texts) {
        if (p.title) {
            canvas.drawText(t.x, y + 2, t.text, t.color, QRect(0, y, width, m.rowHeight));
            continue;
        }
        const QRect area(t.x, y, t.cellWidth, m.rowHeight);
        // A text with a fit width is shortened to it; others are only clipped to their cell.
        if (t.fitWidth >= 0) canvas.drawFitted(t.x, y + 2, t.text, t.fitWidth, t.color, area);
        else canvas.drawText(t.x, y + 2, t.text, t.color, area);
    }
    if (p.title) {
        canvas.setBold(false);
        return;
    }
    if (p.bar) {
        // The bar is inset 3 pixels from the row's top and bottom: background, then the filled
        // part, then the outline, with the label 3 pixels right of the bar.
        const int top = y + 3, bottom = y + m.rowHeight - 3;
        canvas.fillRect(layout.barX, top, layout.barX + layout.barWidth, bottom, listcolor::kBarBack);
        if (p.bar->filled > 0) canvas.fillRect(layout.barX, top, layout.barX + p.bar->filled, bottom, p.bar->color);
        canvas.drawRect(layout.barX, top, layout.barX + layout.barWidth, bottom, listcolor::kBarOutline);
        canvas.drawText(layout.barX + layout.barWidth + 3, y + 2, p.bar->label, p.barText,
                        QRect(layout.barX + layout.barWidth, y, m.barLabelRoom, m.rowHeight));
    }
    // Only entry rows get a rule; title rows return before it.
    canvas.drawLine(0, y + m.rowHeight - 1, width, y + m.rowHeight - 1, listcolor::kRowLine);
}

// The rows below `top`: each position whose picture differs from the one the
// memory holds is cleared and painted. `pictureAt(k)` gives the picture of
// position k, nullopt for a blank one.
template <typename PictureAt>
PaintedRows paintRows(Canvas& canvas, int top, int positions, const ColumnLayout& layout, const ListMetrics& m,
                      PanelMemory& memory, PaintedRows painted, const PictureAt& pictureAt) {
    const int width = canvas.width();
    // New slots start with empty keys, the same as a blank position's key, so blank positions on a
    // just-cleared surface are skipped.
    memory.rows.resize(static_cast<size_t>(positions));
    for (int k = 0; k < positions; ++k) {
        const std::optional<RowPicture> picture = pictureAt(k);
        std::string key = picture ? keyOf(*picture) : std::string();
        std::string& known = memory.rows[static_cast<size_t>(k)];
        if (key == known) continue;
        const int y = top + k * m.rowHeight;
        // White when there is no background, which also wipes a row that has become blank.
        canvas.fillRect(0, y, width, y + m.rowHeight, picture && picture->back ? *picture->back : kWhite);
        if (picture) paintRow(canvas, *picture, y, width, layout, m);
        known = std::move(key);
        // The span grows to cover every repainted row: rows at 38 and 82 with height 22 give {38,
        // 104}.
        painted = painted.empty() ? PaintedRows{y, y + m.rowHeight}
                                  : PaintedRows{std::min(painted.top, y), std::max(painted.bottom, y + m.rowHeight)};
    }
    return painted;
}

// The frame of a panel as one text: when it differs from the memory's, the
// whole surface is drawn again.
std::string frameKey(const Canvas& canvas, const ListPaintState& state, const std::string& titles) {
    const ListMetrics& m = state.metrics;
    // Any change in these redraws the whole surface; `titles` carries each panel's own text.
    std::string key = std::to_string(canvas.width()) + 'x' + std::to_string(canvas.height()) + '/' +
                      std::to_string(m.fontSize) + '/' + std::to_string(m.rowHeight) + '/' +
                      std::to_string(m.headerHeight) + '/' + std::to_string(m.titleHeight) + '/';
    for (bool shown : state.visible) key += shown ? '1' : '0';
    key += '/' + std::to_string(state.scrollX) + '/' + std::to_string(state.sort.column) +
           (state.sort.descending ? 'v' : '^');
    return key + '/' + titles;
}

// Starts a drawing: a new frame clears the surface and forgets every row.
// Without a memory of its own the drawing uses a fresh one, so all is drawn.
bool startFrame(Canvas& canvas, PanelMemory& memory, std::string frame) {
    // A new frame empties every row key, so each non-blank position then differs and is painted.
    if (frame == memory.frame) return false;
    canvas.clear();
    memory = PanelMemory{std::move(frame), {}};
    return true;
}

}  // namespace

PaintedRows drawBandPanel(Canvas& canvas, const ApTable& table, int band, int scroll, const ListPaintState& state,
                          PanelMemory* memory) {
    // A fresh memory's frame is empty and never equals a built key, which always holds "x", so
    // everything is drawn.
    PanelMemory fresh;
    PanelMemory& known = memory ? *memory : fresh;
    const ListMetrics& m = state.metrics;
    canvas.setFontSize(m.fontSize);
    canvas.setBold(false);
    const int width = canvas.width();
    const ColumnLayout layout = layoutColumns(width, state.visible, m, state.scrollX);
    const int count = table.bandCount()[band];
    const std::string title = table.bandTitle(band);

    // The title holds the counts and the notice stands in for the rows: both belong to the frame.
    const std::string titles = "band" + std::to_string(band) + '/' + title + (count <= 0 ? "/none" : "");
    PaintedRows painted;
    // A redrawn frame marks the whole surface as painted.
    if (startFrame(canvas, known, frameKey(canvas, state, titles))) {
        canvas.fillRect(0, 0, width, m.titleHeight, listcolor::kBand[band]);
        canvas.setFontSize(m.fontSize + 2);
        canvas.setBold(true);
        canvas.drawText(6, 2, kBandName[band], kWhite);
        canvas.setFontSize(m.fontSize);
        canvas.setBold(false);
        // The counts sit right-aligned, 8 pixels from the right edge.
        canvas.drawText(width - canvas.textWidth(title) - 8, 4, title, kWhite);
        drawHeader(canvas, layout, m, width, m.titleHeight, state.sort);
        if (count <= 0)
            canvas.drawText(6, m.headerHeight + m.titleHeight + 6, uiText("scan", kNothingFound.data()),
                            listcolor::kEmptyText);
        painted = {0, canvas.height()};
    }
    // With no entries only the notice shows, and no rows are painted.
    if (count <= 0) return painted;
    const int top = m.titleHeight + m.headerHeight;
    const auto& index = table.bandIndex()[band];
    const int rows = visibleRows(canvas.height(), top, m.rowHeight);
    return paintRows(canvas, top, rows, layout, m, known, painted, [&](int k) -> std::optional<RowPicture> {
        const int r = scroll + k;
        // Positions past the count or the index list are blank.
        if (r < 0 || r >= count || r >= static_cast<int>(index.size())) return std::nullopt;
        // Shading follows the row's place in the band (r 0-based, odd shaded), so it stays with
        // its row while scrolling.
        return entryPicture(table, index[static_cast<size_t>(r)], r % 2 == 1, layout, state);
    });
}

PaintedRows drawAllPanel(Canvas& canvas, const ApTable& table, int scroll, const ListPaintState& state,
                         PanelMemory* memory) {
    PanelMemory fresh;
    PanelMemory& known = memory ? *memory : fresh;
    const ListMetrics& m = state.metrics;
    canvas.setFontSize(m.fontSize);
    canvas.setBold(false);
    const int width = canvas.width();
    const ColumnLayout layout = layoutColumns(width, state.visible, m, state.scrollX);
    PaintedRows painted;
    // Band titles are rows here, carried in the row keys, so the frame's title part is fixed.
    if (startFrame(canvas, known, frameKey(canvas, state, "all"))) {
        drawHeader(canvas, layout, m, width, 0, state.sort);
        painted = {0, canvas.height()};
    }
    const auto& rows = table.allRows();
    const int fit = visibleRows(canvas.height(), m.headerHeight, m.rowHeight);
    return paintRows(canvas, m.headerHeight, fit, layout, m, known, painted, [&](int k) -> std::optional<RowPicture> {
        const int r = scroll + k;
        if (r < 0 || r >= static_cast<int>(rows.size())) return std::nullopt;
        const ListRow& row = rows[static_cast<size_t>(r)];
        if (row.isTitle) return titlePicture(table, row.band);
        // Ordinals are 1-based, so even ordinals shade the same 2nd, 4th… entries as a band panel
        // does.
        return entryPicture(table, row.apIndex, row.ordinal % 2 == 0, layout, state);
    });
}

}  // namespace nimbrela
