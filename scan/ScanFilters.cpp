/*
 * Applies one control change at a time to the filter state and the settings store, and returns how
 * much of the table the window must redo. Most setters store the value first; under the loading
 * flag they then stop before writing a setting or asking for work. Group tolerance and stream
 * count ignore the flag. The band and ALL setters write no setting and only keep all_ in step.
 * applyStartup uses the flag to take saved values over without writing them back.
 */
#include "scan/ScanFilters.h"

namespace nimbrela {

TableUpdate ScanFilterState::setSubBandShown(int index, bool checked) {
    // An index outside 0..2 changes nothing and asks for nothing.
    if (index < 0 || index > 2) return TableUpdate::None;
    filters_.sub[static_cast<size_t>(index)] = checked;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kSubBandShown[static_cast<size_t>(index)], checked);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::setFilterTarget(int index) {
    filters_.target = index;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kFilterTarget, index);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::setFilterText(const std::string& text) {
    filters_.text = text;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kFilterText, text);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::setGrouping(bool checked) {
    filters_.group = checked;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kGroup, checked);
    return TableUpdate::Rebuild;
}

// Items 1 to 5 map to −40 − 10 × item; for example, item 3 gives −70 dBm. Item 0, or any index
// outside 1..5, means no RSSI limit.
std::optional<int32_t> minRssiOfItem(int index) {
    if (index < 1 || index > 5) return std::nullopt;
    return -40 - 10 * index;
}

// The item index is one ahead of the class: item 1 is class 0, and item 0 means no security
// filter.
std::optional<SecurityClass> securityOfItem(int index) {
    if (index < 1 || index > kSecurityClassCount) return std::nullopt;
    return static_cast<SecurityClass>(index - 1);
}

TableUpdate ScanFilterState::setMinRssiItem(int index) {
    if (index < 0) return TableUpdate::None;
    filters_.minRssiItem = index;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kMinRssiFilter, index);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::setSecurityItem(int index) {
    if (index < 0) return TableUpdate::None;
    filters_.securityItem = index;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kSecurityFilter, index);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::setGroupDevices(bool checked) {
    filters_.groupDevices = checked;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kGroupDevices, checked);
    return TableUpdate::Rebuild;
}

// There is no loading check, so applyStartup writes the tolerance back to the settings.
TableUpdate ScanFilterState::setGroupTolerance(int tolerance) {
    if (tolerance < 1) return TableUpdate::None;
    filters_.groupTolerance = tolerance;
    store_.set(settings::kGroupTolerance, filters_.groupTolerance);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::setEstimatedNssIndex(int index) {
    if (index < 0) return TableUpdate::None;
    filters_.estimatedNssIndex = index;
    store_.set(settings::kEstNssIndex, index);
    // Returns Redraw, not Rebuild: the rows are redrawn without recounting bands or changing
    // scroll ranges.
    return TableUpdate::Redraw;
}

TableUpdate ScanFilterState::setBandShown(int index, bool checked) {
    if (index < 0 || index > 2) return TableUpdate::None;
    filters_.show[static_cast<size_t>(index)] = checked;
    if (loading_) return TableUpdate::None;
    // The ALL state follows the three band boxes; for example, {true, false, true} leaves all_
    // false.
    all_ = combinedMode(filters_);
    return TableUpdate::Panels;
}

TableUpdate ScanFilterState::setAllBands(bool checked) {
    all_ = checked;
    if (loading_) return TableUpdate::None;
    // Unchecking ALL changes only all_; the band boxes keep their values.
    if (checked) filters_.show = {true, true, true};
    return TableUpdate::Panels;
}

// The two setters that ignore the flag run first, so their values are stored. Under loading,
// setBandShown returns before it updates all_, so ALL is set explicitly from combinedMode to match
// the saved boxes.
void ScanFilterState::applyStartup(const ScanWindowSettings& s) {
    setGroupTolerance(s.groupTolerance);
    setEstimatedNssIndex(s.estimatedNssIndex);
    setLoading(true);
    for (int i = 0; i < 3; ++i) setSubBandShown(i, s.sub[static_cast<size_t>(i)]);
    setFilterTarget(s.target);
    setFilterText(s.text);
    setGrouping(s.group);
    setMinRssiItem(s.minRssiItem);
    setSecurityItem(s.securityItem);
    setGroupDevices(s.groupDevices);
    setLoading(false);
    setLoading(true);
    for (int i = 0; i < 3; ++i) setBandShown(i, s.show[static_cast<size_t>(i)]);
    setAllBands(combinedMode(filters_));
    setLoading(false);
}

}  // namespace nimbrela
