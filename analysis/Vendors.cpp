#include "analysis/Vendors.h"

// Placeholder: the vendor table is being written.

namespace nimbrela {

std::string VendorTable::lookup(std::string_view) const { return {}; }
void VendorTable::add(uint32_t oui, std::string name) { names_.emplace(oui, std::move(name)); }

}  // namespace nimbrela
