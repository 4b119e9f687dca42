#include "scan/ColumnList.h"

#include <algorithm>

namespace nimbrela {

const std::array<ListColumn, kListColumns> kListColumnTable{{
    {"SSID", 120, "SSID"},
    {"Vendor", 78, "Vendor"},
    {"BSSID", 104, "BSSID"},
    {"CH", 96, "CH"},
    {"帯域", 52, "帯域"},
    {"規格", 44, "規格"},
    {"Security", 104, "Security"},
    {"RSSI", 44, "RSSI"},
    {"Color", 40, "Color"},
    {"端末", 38, "端末数"},
    {"使用率", 44, "使用率"},
    {"速度", 44, "速度"},
    {"Beacon", 54, "Beacon"},
    {"Cap", 40, "Cap"},
    {"稼働時間", 66, "稼働時間"},
    {"国", 28, "国"},
    {"EIRP", 40, "EIRP"},
    {"11kvr", 44, "11kvr"},
    {"Mesh", 70, "Mesh"},
    {"まとめ", 44, "まとめ数"},
    {"推定速度", 62, "推定速度"},
    {"診断", 70, "診断"},
    {"IE能力", 220, "IE能力"},
    {"電波強度", 96, "電波強度"},
}};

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
            x += kListColumnTable[c].width;
        } else {
            x += kListColumnTable[c].width + 4;
        }
    }
    l.ssidLimit = visible[0] ? kListColumnTable[0].width : 0;
    return l;
}

std::string capabilityLetters(int32_t capInfo) {
    std::string s;
    if (capInfo & 0x1) s += 'E';
    if (capInfo & 0x10) s += 'P';
    if (capInfo & 0x100) s += 'S';
    return s.empty() ? "-" : s;
}

namespace {

std::string num(int32_t v) { return std::to_string(v); }

int fitWidthOf(int column) { return kListColumnTable[column].width - 4; }

}  // namespace

CellContent cellContent(int column, const ApEntry& e, const RowFacts& facts, const ColumnLayout& layout) {
    CellContent c;
    switch (column) {
        case 0:
            c.text = e.connected ? "* " + e.ssid : e.ssid;
            c.color = e.connected ? Rgb{0, 128, 192} : kBlack;
            c.fitWidth = layout.ssidLimit;
            break;
        case 1:
            c.text = e.vendor;
            c.color = Rgb{96, 96, 96};
            c.fitWidth = fitWidthOf(1);
            break;
        case 2:
            c.text = e.bssid;
            c.color = facts.grouping ? Rgb{192, 0, 0} : Rgb{0, 0, 192};
            break;
        case 3: c.text = e.chSpan.empty() ? num(e.ch) : e.chSpan; break;
        case 4: c.text = e.width < 1 ? "?" : num(e.width) + "MHz"; break;
        case 5: c.text = e.phy; break;
        case 6:
            c.text = e.sec;
            c.fitWidth = fitWidthOf(6);
            break;
        case 7: c.text = num(e.rssi); break;
        case 8: c.text = e.bssColor >= 1 ? num(e.bssColor) : (e.bssColor == 0 ? "" : "無効"); break;
        case 9: c.text = e.staCount < 0 ? "-" : num(e.staCount); break;
        case 10: c.text = e.chUtil < 0 ? "-" : num(e.chUtil) + "%"; break;
        case 11: c.text = e.maxRate < 1 ? "-" : num(e.maxRate); break;
        case 12: c.text = num(e.beacon) + "ms"; break;
        case 13: c.text = capabilityLetters(e.capInfo); break;
        case 14: c.text = e.uptime; break;
        case 15: c.text = e.country.empty() ? "-" : e.country; break;
        case 16: c.text = e.eirp == 0 ? "-" : num(e.eirp) + "dBm"; break;
        case 17: c.text = e.roam; break;
        case 18:
            c.text = e.meshId.empty() ? "-" : e.meshId;
            c.fitWidth = fitWidthOf(18);
            break;
        case 19: c.text = facts.grouping ? num(facts.groupSize) : "-"; break;
        case 20: c.text = facts.estSpeed < 1 ? "-" : num(facts.estSpeed) + "M"; break;
        case 21:
            c.text = facts.diagMarks;
            c.color = facts.diagFlags != 0 ? Rgb{192, 0, 0} : Rgb{0, 128, 0};
            break;
        case 22:
            c.text = e.ieCap;
            c.fitWidth = fitWidthOf(22);
            break;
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
    b.label = num(quality) + "%";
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
