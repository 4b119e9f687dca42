#include "scan/ScanSettings.h"

#include <algorithm>

namespace nimbrela {

namespace {

int readNumber(const SettingsStore& s, std::string_view section, std::string_view key, std::string_view def) {
    return settingNumber(s.read(section, key, def));
}

bool readFlag(const SettingsStore& s, std::string_view section, std::string_view key, std::string_view def) {
    return readNumber(s, section, key, def) != 0;
}

int inRangeOr(int value, int lo, int hi, int fallback) { return value >= lo && value <= hi ? value : fallback; }

}  // namespace

ScanWindowSettings loadScanWindowSettings(const SettingsStore& s) {
    ScanWindowSettings r;
    r.fontSize = std::clamp(readNumber(s, "Settings", "FontSize", "9"), 6, 16);
    r.intervalIndex = inRangeOr(readNumber(s, "Settings", "IntervalIndex", "2"), 0, 5, 2);
    r.csvLog = readFlag(s, "Settings", "CsvLog", "0");
    r.show = {readFlag(s, "Settings", "Show24", "1"), readFlag(s, "Settings", "Show5", "1"),
              readFlag(s, "Settings", "Show6", "1")};
    r.estNssIndex = inRangeOr(readNumber(s, "Settings", "EstNss", "1"), 0, 3, 1);
    r.sub = {readFlag(s, "Filter", "W52", "1"), readFlag(s, "Filter", "W53", "1"), readFlag(s, "Filter", "W56", "1")};
    r.target = inRangeOr(readNumber(s, "Filter", "Target", "0"), 0, 2, 0);
    r.text = s.read("Filter", "Text", "");
    r.group = readFlag(s, "Filter", "Group", "0");
    r.groupTol = inRangeOr(readNumber(s, "Filter", "GroupTol", "15"), 1, 32, 15);
    for (int c = 0; c < kColumnCount; ++c) r.colVisible[static_cast<size_t>(c)] = readFlag(s, "Columns", columnKey(c), "1");
    return r;
}

std::string columnKey(int column) { return "Col" + std::to_string(column); }

void writeColumnSetting(SettingsStore& store, int column, bool visible) {
    store.write("Columns", columnKey(column), settingFlag(visible));
}

void writeFontSize(SettingsStore& store, int fontSize) { store.write("Settings", "FontSize", std::to_string(fontSize)); }

void saveOnClose(SettingsStore& store, const ScanWindowCloseState& st) {
    store.write("Settings", "IntervalIndex", std::to_string(st.intervalIndex));
    store.write("Settings", "CsvLog", settingFlag(st.csvLog));
    store.write("Settings", "Show24", settingFlag(st.show[0]));
    store.write("Settings", "Show5", settingFlag(st.show[1]));
    store.write("Settings", "Show6", settingFlag(st.show[2]));
    for (int c = 0; c < kColumnCount; ++c) writeColumnSetting(store, c, st.colVisible[static_cast<size_t>(c)]);
    writeFontSize(store, st.fontSize);
}

}  // namespace nimbrela
