#include "scan/ColumnList.h"

#include <algorithm>

namespace nimbrela {

int clampFontSize(int points) { return std::clamp(points, 6, 16); }

ListMetrics listMetrics(int fontSize) {
    ListMetrics m;
    m.fontSize = clampFontSize(fontSize);
    m.rowHeight = std::max(16, 2 * m.fontSize + 4);
    m.headerHeight = std::max(14, m.fontSize + 7);
    m.titleHeight = std::max(20, m.fontSize + 13);
    return m;
}

ColumnLayout layoutColumns(int panelWidth, const ColumnVisibility& visible) {
    ColumnLayout l;
    int x = 6;
    for (int c = 0; c < kListColumns; ++c) {
        if (!visible[c]) {
            l.colX[c] = -1;
            continue;
        }
        l.colX[c] = x;
        if (c == kBarColumn) {
            l.barX = x;
            l.barWidth = std::max(24, panelWidth - x - 38);
            x += kApColumns[c].width;
        } else {
            x += kApColumns[c].width + 4;
        }
    }
    l.ssidLimit = visible[0] ? kApColumns[0].width : 0;
    return l;
}

namespace {

int fitWidthOf(int column) { return kApColumns[column].width - 4; }

}  // namespace

CellContent cellContent(int column, const ApEntry& e, const RowFacts& facts, const ColumnLayout& layout) {
    CellContent c;
    if (column < 0 || column >= kBarColumn) return c;
    c.text = kApColumns[column].text(e, facts);
    switch (column) {
        case kColSsid:
            c.color = e.connected ? Rgb{0, 128, 192} : kBlack;
            c.fitWidth = layout.ssidLimit;
            break;
        case kColVendor:
            c.color = Rgb{96, 96, 96};
            c.fitWidth = fitWidthOf(column);
            break;
        case kColBssid: c.color = facts.grouping ? Rgb{192, 0, 0} : Rgb{0, 0, 192}; break;
        case kColDiagnosis: c.color = facts.diagFlags != 0 ? Rgb{192, 0, 0} : Rgb{0, 128, 0}; break;
        case kColSecurity:
        case kColMesh:
        case kColIeCap: c.fitWidth = fitWidthOf(column); break;
        default: break;
    }
    return c;
}

std::optional<Rgb> rowBackground(bool monitored, bool connected, bool alternate) {
    if (monitored) return listcolor::kMonitored;
    if (connected) return listcolor::kConnected;
    if (alternate) return listcolor::kAlternate;
    return std::nullopt;
}

QualityBar qualityBar(int32_t quality, int barWidth) {
    QualityBar b;
    // Quality is 0..100 from the decoder; a stray value never overdraws the bar.
    const int64_t q = std::clamp<int64_t>(quality, 0, 100);
    b.filled = static_cast<int>(static_cast<int64_t>(barWidth) * q / 100);
    b.color = quality >= 70 ? listcolor::kBarGood : (quality < 40 ? listcolor::kBarPoor : listcolor::kBarFair);
    b.label = qualityText(quality);
    return b;
}

int visibleRows(int surfaceHeight, int reserved, int rowHeight) {
    if (rowHeight < 1) return 1;
    return std::max(1, (surfaceHeight - reserved) / rowHeight);
}

ScrollSetting scrollSetting(int count, int rows, int currentValue) {
    ScrollSetting s;
    s.max = std::max(0, count - rows);
    s.value = std::clamp(currentValue, 0, s.max);
    s.enabled = s.max > 0;
    s.largeStep = rows < 2 ? 1 : rows - 1;
    return s;
}

std::vector<PanelPlacement> layoutPanels(int clientWidth, int clientHeight, int top, int scrollBarWidth,
                                         bool combined, int checkedBands) {
    const int availW = std::max(3000, clientWidth - 120);
    const int availH = std::max(1000, clientHeight - top - 60);
    std::vector<PanelPlacement> out;
    if (combined) {
        out.push_back({60, top, availW - scrollBarWidth, availH, availW + 60 - scrollBarWidth, scrollBarWidth});
        return out;
    }
    const int n = std::max(1, checkedBands);
    const int panelW = std::max(1800, (availW - (n - 1) * 90 - n * scrollBarWidth) / n);
    int x = 60;
    for (int i = 0; i < n; ++i) {
        out.push_back({x, top, panelW, availH, x + panelW, scrollBarWidth});
        x += panelW + scrollBarWidth + 90;
    }
    return out;
}

int bandPanelRowAt(int y, const ListMetrics& m, int scrollValue, int rowCount) {
    const int top = m.titleHeight + m.headerHeight;
    if (y < top) return -1;
    const int r = (y - top) / m.rowHeight + scrollValue;
    return (r >= 0 && r < rowCount) ? r : -1;
}

int combinedRowAt(int y, const ListMetrics& m, int scrollValue, int rowCount) {
    if (y < m.headerHeight) return -1;
    const int r = (y - m.headerHeight) / m.rowHeight + scrollValue;
    return (r >= 0 && r < rowCount) ? r : -1;
}

}  // namespace nimbrela
