#include "analysis/Vendors.h"

#include <iterator>
#include <optional>

#include "analysis/OuiFile.h"
#include "wlan/AsciiText.h"

namespace nimbrela {

namespace {

// The OUI of "XX:XX:XX..." (either case); nullopt when the first 8 characters
// are not three hex pairs joined by ":".
std::optional<uint32_t> prefixKey(std::string_view bssid) {
    if (bssid.size() < 8 || bssid[2] != ':' || bssid[5] != ':') return std::nullopt;
    uint32_t oui = 0;
    for (const size_t at : {0u, 1u, 3u, 4u, 6u, 7u}) {
        const int value = hexDigitValue(bssid[at]);
        if (value < 0) return std::nullopt;
        oui = (oui << 4) | static_cast<uint32_t>(value);
    }
    return oui;
}

struct BuiltInEntry {
    uint32_t oui;
    const char* name;
};

constexpr BuiltInEntry kBuiltIn[] = {
    {0x00000C, "Cisco"},         {0x001A1E, "Aruba"},         {0x000B86, "Aruba"},
    {0x24DEC6, "Aruba"},         {0x0024A5, "Buffalo"},       {0x106F3F, "Buffalo"},
    {0x001601, "Buffalo"},       {0x0060B9, "NEC"},           {0x000D0B, "Buffalo"},
    {0x00A0DE, "YAMAHA"},        {0xAC44F2, "YAMAHA"},        {0x000393, "Apple"},
    {0x00CDFE, "Apple"},         {0xF01898, "Apple"},         {0x001D73, "Buffalo"},
    {0x00265A, "D-Link"},        {0x0022B0, "D-Link"},        {0x0014BF, "Cisco-Linksys"},
    {0x0018F8, "Cisco-Linksys"}, {0x001E2A, "NETGEAR"},       {0x00095B, "NETGEAR"},
    {0x20E52A, "NETGEAR"},       {0x00173F, "Belkin"},        {0x00040E, "AVM"},
    {0x001F33, "NETGEAR"},       {0x000FB5, "NETGEAR"},       {0x001217, "Cisco-Linksys"},
    {0xB827EB, "RaspberryPi"},   {0xDCA632, "RaspberryPi"},   {0x00156D, "Ubiquiti"},
    {0x24A43C, "Ubiquiti"},      {0x788A20, "Ubiquiti"},      {0xFCECDA, "Ubiquiti"},
    {0x002722, "Ubiquiti"},      {0x00904C, "Epigram"},       {0x001B2F, "NETGEAR"},
    {0xE063DA, "Ubiquiti"},      {0x00E04C, "Realtek"},       {0x525400, "QEMU/KVM"},
    {0x0050F2, "Microsoft"},     {0x000C29, "VMware"},        {0x001CF0, "D-Link"},
    {0x002401, "D-Link"},        {0x00055D, "D-Link"},        {0xC83A35, "Tenda"},
    {0x00226B, "Cisco-Linksys"}, {0x00146C, "NETGEAR"},       {0x001132, "Synology"},
    {0x001E58, "D-Link"},
};
static_assert(std::size(kBuiltIn) == 49);

}  // namespace

std::string VendorTable::lookup(const MacAddress& bssid) const {
    const auto found = names_.find(bssid.oui());
    return found == names_.end() ? std::string() : found->second;
}

std::string VendorTable::lookup(std::string_view bssid) const {
    const auto key = prefixKey(bssid);
    if (!key) return {};
    const auto found = names_.find(*key);
    return found == names_.end() ? std::string() : found->second;
}

void VendorTable::add(uint32_t oui, std::string name) { names_.try_emplace(oui & 0xFFFFFF, std::move(name)); }

VendorTable VendorTable::builtIn() {
    VendorTable table;
    table.reserve(std::size(kBuiltIn));
    for (const BuiltInEntry& entry : kBuiltIn) table.add(entry.oui, entry.name);
    return table;
}

LoadedVendors loadVendorTable(const std::string& programDir, const std::string& registryPath) {
    LoadedVendors loaded;
    const std::string ownFile = programDir.empty() ? std::string() : programDir + "/oui.txt";
    const OuiFileResult own = readOuiFile(ownFile, loaded.table);
    if (own != OuiFileResult::Missing) {
        if (loaded.table.size() > 0) {
            loaded.source = VendorSource::ProgramFolder;
            return loaded;
        }
    } else {
        // No oui.txt of the user's: the system's copy of the public registry.
        if (readOuiFile(registryPath, loaded.table) == OuiFileResult::Read && loaded.table.size() > 0) {
            loaded.source = VendorSource::SystemRegistry;
            return loaded;
        }
    }
    loaded.table = VendorTable::builtIn();
    loaded.source = VendorSource::BuiltIn;
    return loaded;
}

}  // namespace nimbrela
