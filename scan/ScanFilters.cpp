#include "scan/ScanFilters.h"

namespace nimbrela {

TableUpdate ScanFilterState::chkSub_Click(int index, bool checked) {
    if (index < 0 || index > 2) return TableUpdate::None;
    filters_.sub[static_cast<size_t>(index)] = checked;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kSubBandShown[static_cast<size_t>(index)], checked);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::cboFilter_Click(int index) {
    filters_.target = index;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kFilterTarget, index);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::txtFilter_Change(const std::string& text) {
    filters_.text = text;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kFilterText, text);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::chkGroup_Click(bool checked) {
    filters_.group = checked;
    if (loading_) return TableUpdate::None;
    store_.set(settings::kGroup, checked);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::cboGroupTol_Click(int index) {
    if (index < 0) return TableUpdate::None;
    filters_.groupTol = index + 1;
    store_.set(settings::kGroupTolerance, filters_.groupTol);
    return TableUpdate::Rebuild;
}

TableUpdate ScanFilterState::cboNss_Click(int index) {
    if (index < 0) return TableUpdate::None;
    filters_.estNssIndex = index;
    store_.set(settings::kEstNssIndex, index);
    return TableUpdate::Redraw;
}

TableUpdate ScanFilterState::chkBand_Click(int index, bool checked) {
    if (index < 0 || index > 2) return TableUpdate::None;
    filters_.show[static_cast<size_t>(index)] = checked;
    if (loading_) return TableUpdate::None;
    all_ = combinedMode(filters_);
    return TableUpdate::Panels;
}

TableUpdate ScanFilterState::chkAll_Click(bool checked) {
    all_ = checked;
    if (loading_) return TableUpdate::None;
    if (checked) filters_.show = {true, true, true};
    return TableUpdate::Panels;
}

void ScanFilterState::applyStartup(const ScanWindowSettings& s) {
    cboGroupTol_Click(s.groupTol - 1);
    cboNss_Click(s.estNssIndex);
    setLoading(true);
    for (int i = 0; i < 3; ++i) chkSub_Click(i, s.sub[static_cast<size_t>(i)]);
    cboFilter_Click(s.target);
    txtFilter_Change(s.text);
    chkGroup_Click(s.group);
    setLoading(false);
    setLoading(true);
    for (int i = 0; i < 3; ++i) chkBand_Click(i, s.show[static_cast<size_t>(i)]);
    chkAll_Click(combinedMode(filters_));
    setLoading(false);
}

}  // namespace nimbrela
