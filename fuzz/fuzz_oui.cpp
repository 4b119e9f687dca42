// Arbitrary text as an oui.txt: every line through the line rules, then lookups.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/OuiFile.h"
#include "analysis/Vendors.h"

using namespace nimbrela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    VendorTable table;
    addOuiText(text, table);
    (void)table.lookup(text);
    (void)table.lookup("00:1D:73:00:00:00");
    for (size_t at = 0; at + 8 <= size && at < 64; ++at) (void)table.lookup(text.substr(at));
    return 0;
}
