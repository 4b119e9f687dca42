/*
 * Reads every scan-window setting from the store in one pass and writes back the values the window
 * changes. Each field takes whatever the store's get returns for its settings row. Column and
 * font-size writes also happen singly, as the user changes them, and again at close.
 */
#include "scan/ScanSettings.h"

namespace nimbrela {

ScanWindowSettings loadScanWindowSettings(const SettingsStore& s) {
    ScanWindowSettings r;
    r.fontSize = s.get(settings::kFontSize);
    r.intervalIndex = s.get(settings::kIntervalIndex);
    r.csvLog = s.get(settings::kCsvLog);
    // Index b selects the same band in the shown and sub-band rows and in both arrays, so all four
    // must stay three long.
    for (size_t b = 0; b < 3; ++b) {
        r.show[b] = s.get(settings::kBandShown[b]);
        r.sub[b] = s.get(settings::kSubBandShown[b]);
    }
    r.estimatedNssIndex = s.get(settings::kEstNssIndex);
    r.target = s.get(settings::kFilterTarget);
    r.text = s.get(settings::kFilterText);
    r.group = s.get(settings::kGroup);
    r.groupTolerance = s.get(settings::kGroupTolerance);
    r.groupDevices = s.get(settings::kGroupDevices);
    r.minRssiItem = s.get(settings::kMinRssiFilter);
    r.securityItem = s.get(settings::kSecurityFilter);
    // The column rows come from settings::columnShown(c), one per column, so the array length has
    // to equal kColumnCount.
    for (int c = 0; c < kColumnCount; ++c) r.columnVisibility[static_cast<size_t>(c)] = s.get(settings::columnShown(c));
    r.sortColumn = s.get(settings::kSortColumn);
    r.sortDescending = s.get(settings::kSortDescending);
    return r;
}

void writeColumnSetting(SettingsStore& store, int column, bool visible) {
    store.set(settings::columnShown(column), visible);
}

void writeFontSize(SettingsStore& store, int fontSize) { store.set(settings::kFontSize, fontSize); }

// The sort column and direction are not written here; ScanWindow stores them at each title click.
void saveOnClose(SettingsStore& store, const ScanWindowCloseState& st) {
    store.set(settings::kIntervalIndex, st.intervalIndex);
    store.set(settings::kCsvLog, st.csvLog);
    for (size_t b = 0; b < 3; ++b) store.set(settings::kBandShown[b], st.show[b]);
    // Columns go through writeColumnSetting, so the close and a menu toggle write the same key for
    // a column.
    for (int c = 0; c < kColumnCount; ++c) writeColumnSetting(store, c, st.columnVisibility[static_cast<size_t>(c)]);
    writeFontSize(store, st.fontSize);
}

}  // namespace nimbrela
