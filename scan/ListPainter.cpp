#include "scan/ListPainter.h"

#include <span>
#include <string>

#include "analysis/Diagnosis.h"
#include "analysis/Speed.h"
#include "wlan/UiText.h"

namespace nimbrela {

RowFacts rowFacts(const ApTable& table, int apIndex, const ListPaintState& state) {
    const ApEntry& e = table.entry(apIndex);
    RowFacts f;
    f.grouping = state.grouping;
    if (state.grouping) f.groupSize = table.groupSize(apIndex);
    f.linkCount = table.linkCount(apIndex);
    f.estSpeed = estimateSpeed(e.rssi, e.width, e.phy, state.nss);
    f.diagFlags = diagnoseAp(table.apList(), static_cast<size_t>(apIndex));
    f.diagMarks = diagnosisMarks(f.diagFlags);
    return f;
}

void drawHeader(Canvas& canvas, const ColumnLayout& layout, const ListMetrics& m, int width, int y,
                const ListSortChoice& sort) {
    canvas.fillRect(0, y, width, y + m.headerHeight, listcolor::kHeaderFill);
    for (const int c : kListOrder) {
        if (layout.colX[c] < 0) continue;
        std::string title = uiText("common", kApColumns[c].title.data());
        if (c == sort.column) title += directionMark(sort.descending);
        canvas.drawText(layout.colX[c], y + 1, title, listcolor::kHeaderText);
    }
    canvas.drawLine(0, y + m.headerHeight - 1, width, y + m.headerHeight - 1, listcolor::kHeaderLine);
}

void drawRow(Canvas& canvas, const ApTable& table, int apIndex, int y, int width, bool alternate,
             const ColumnLayout& layout, const ListPaintState& state) {
    const ApEntry& e = table.entry(apIndex);
    const ListMetrics& m = state.metrics;
    const bool monitored = state.isMonitored && state.isMonitored(e.bssid.text());
    if (auto back = rowBackground(monitored, e.connected, alternate))
        canvas.fillRect(0, y, width, y + m.rowHeight, *back);

    const RowFacts facts = rowFacts(table, apIndex, state);
    const bool stale = heardLongAgo(e, state.staleAfter);
    for (const int c : kListOrder) {
        if (c == kBarColumn || layout.colX[c] < 0) continue;
        const CellContent cell = cellContent(c, e, facts, layout);
        if (cell.text.empty()) continue;
        const std::string text = cell.fitWidth >= 0 ? canvas.fit(cell.text, cell.fitWidth) : cell.text;
        canvas.drawText(layout.colX[c], y + 2, text, stale ? listcolor::kStaleText : cell.color);
    }
    if (layout.colX[kBarColumn] >= 0) {
        const QualityBar bar = qualityBar(e.quality, layout.barWidth);
        const int top = y + 3, bottom = y + m.rowHeight - 3;
        canvas.fillRect(layout.barX, top, layout.barX + layout.barWidth, bottom, listcolor::kBarBack);
        if (bar.filled > 0) canvas.fillRect(layout.barX, top, layout.barX + bar.filled, bottom, bar.color);
        canvas.drawRect(layout.barX, top, layout.barX + layout.barWidth, bottom, listcolor::kBarOutline);
        canvas.drawText(layout.barX + layout.barWidth + 3, y + 2, bar.label, stale ? listcolor::kStaleText : kBlack);
    }
    canvas.drawLine(0, y + m.rowHeight - 1, width, y + m.rowHeight - 1, listcolor::kRowLine);
}

void drawBandPanel(Canvas& canvas, const ApTable& table, int band, int scroll, const ListPaintState& state) {
    const ListMetrics& m = state.metrics;
    canvas.clear();
    canvas.setFontSize(m.fontSize);
    canvas.setBold(false);
    const int width = canvas.width();
    const ColumnLayout layout = layoutColumns(width, state.visible, m);

    canvas.fillRect(0, 0, width, m.titleHeight, listcolor::kBand[band]);
    canvas.setFontSize(m.fontSize + 2);
    canvas.setBold(true);
    canvas.drawText(6, 2, kBandName[band], kWhite);
    canvas.setFontSize(m.fontSize);
    canvas.setBold(false);
    const std::string title = table.bandTitle(band);
    canvas.drawText(width - canvas.textWidth(title) - 8, 4, title, kWhite);

    drawHeader(canvas, layout, m, width, m.titleHeight, state.sort);

    const int count = table.bandCount()[band];
    if (count <= 0) {
        canvas.drawText(6, m.headerHeight + m.titleHeight + 6, uiText("scan", kNothingFound.data()),
                        listcolor::kEmptyText);
        return;
    }
    const auto& index = table.bandIndex()[band];
    const int rows = visibleRows(canvas.height(), m.titleHeight + m.headerHeight, m.rowHeight);
    for (int k = 0; k < rows; ++k) {
        const int r = scroll + k;
        if (r < 0 || r >= count || r >= static_cast<int>(index.size())) break;
        drawRow(canvas, table, index[r], m.titleHeight + m.headerHeight + k * m.rowHeight, width, r % 2 == 1, layout,
                state);
    }
}

void drawAllPanel(Canvas& canvas, const ApTable& table, int scroll, const ListPaintState& state) {
    const ListMetrics& m = state.metrics;
    canvas.clear();
    canvas.setFontSize(m.fontSize);
    canvas.setBold(false);
    const int width = canvas.width();
    const ColumnLayout layout = layoutColumns(width, state.visible, m);
    drawHeader(canvas, layout, m, width, 0, state.sort);

    const auto& rows = table.allRows();
    const int fit = visibleRows(canvas.height(), m.headerHeight, m.rowHeight);
    for (int k = 0; k < fit; ++k) {
        const int r = scroll + k;
        if (r < 0 || r >= static_cast<int>(rows.size())) break;
        const ListRow& row = rows[r];
        const int y = m.headerHeight + k * m.rowHeight;
        if (row.isTitle) {
            canvas.fillRect(0, y, width, y + m.rowHeight, listcolor::kBand[row.band]);
            canvas.setBold(true);
            canvas.drawText(6, y + 2, std::string(kBandName[row.band]) + "  (" + table.bandTitle(row.band) + ")",
                            kWhite);
            canvas.setBold(false);
        } else {
            drawRow(canvas, table, row.apIndex, y, width, row.ordinal % 2 == 0, layout, state);
        }
    }
}

}  // namespace nimbrela
