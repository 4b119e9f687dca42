#pragma once

// The capability summary of an entry ("HT 2SS 40MHz対応 | VHT 80MHz 2SS |
// BSS Color 5 | WMM" ...): one item per element that gives one, written from
// the parsed element. The entry's single walk over its elements calls these.

#include <string>
#include <string_view>
#include <utility>

#include "wlan/Elements.h"

namespace nimbrela {

// Each appends the element's item to `out`, or nothing when it gives none.
void appendHtCapabilitiesItem(const HtCapabilities& caps, std::string& out);
void appendVhtCapabilitiesItem(const VhtCapabilities& caps, std::string& out);
void appendExtendedCapabilitiesItem(const ExtendedCapabilities& caps, std::string& out);
void appendVendorItem(const VendorElement& vendor, std::string& out);
void appendHeCapabilitiesItem(const HeCapabilities& caps, std::string& out);
void appendHeOperationItem(const HeOperation& op, std::string& out);
// EHT Capabilities (extension 108) of an 802.11be radio.
inline constexpr std::string_view kEhtCapabilitiesItem = "EHT(11be)";
// The Basic Multi-Link element of an 802.11be AP MLD.
inline constexpr std::string_view kMultiLinkItem = "MLD(Wi-Fi7)";

// The summary being written during the walk: each element's item goes
// straight into the text, and an element without one leaves no separator.
class CapabilitySummary {
public:
    // Calls append(std::string&) to add one element's item, if it gives one.
    template <typename Append>
    void add(Append&& append) {
        const size_t before = text_.size();
        if (before > 0) text_ += " | ";
        const size_t itemStart = text_.size();
        append(text_);
        if (text_.size() == itemStart) text_.resize(before);
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace nimbrela
