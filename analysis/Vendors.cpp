/*
 * Holds maker names by 24-bit OUI as one vector of entries pointing into one name string, and
 * loads the program's table from a user file, the system registry, a cache of either, or a
 * built-in list. add() appends entries and tracks whether they are still in ascending prefix
 * order. index() sorts and drops repeated prefixes so find() can binary-search; an unindexed table
 * is searched linearly. A deferred table holds only paths and fills itself once, through
 * loadVendorTable, on the first call that needs its entries. fromSorted rebuilds a table from the
 * parts a cache file stored, after checking them.
 */
#include "analysis/Vendors.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

#include "analysis/OuiFile.h"
#include "analysis/VendorCache.h"
#include "wlan/AsciiText.h"

namespace nimbrela {

namespace {

// The OUI of "XX:XX:XX..." (either case); nullopt when the first 8 characters
// are not three hex pairs joined by ":".
std::optional<uint32_t> prefixKey(std::string_view bssid) {
    // Example: "00:1A:1e" reads 0,0,1,A,1,E at positions 0,1,3,4,6,7 and gives 0x001A1E; a dash
    // separator or a non-hex character gives nullopt, and characters after the eighth are not
    // looked at.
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

// Several makers appear under more than one prefix, and the list is not in prefix order, so
// builtIn() needs index() after adding.
constexpr BuiltInEntry kBuiltIn[] = {
    {0x00000C, "Cisco"},       {0x001A1E, "Aruba"},         {0x000B86, "Aruba"},         {0x24DEC6, "Aruba"},
    {0x0024A5, "Buffalo"},     {0x106F3F, "Buffalo"},       {0x001601, "Buffalo"},       {0x0060B9, "NEC"},
    {0x000D0B, "Buffalo"},     {0x00A0DE, "YAMAHA"},        {0xAC44F2, "YAMAHA"},        {0x000393, "Apple"},
    {0x00CDFE, "Apple"},       {0xF01898, "Apple"},         {0x001D73, "Buffalo"},       {0x00265A, "D-Link"},
    {0x0022B0, "D-Link"},      {0x0014BF, "Cisco-Linksys"}, {0x0018F8, "Cisco-Linksys"}, {0x001E2A, "NETGEAR"},
    {0x00095B, "NETGEAR"},     {0x20E52A, "NETGEAR"},       {0x00173F, "Belkin"},        {0x00040E, "AVM"},
    {0x001F33, "NETGEAR"},     {0x000FB5, "NETGEAR"},       {0x001217, "Cisco-Linksys"}, {0xB827EB, "RaspberryPi"},
    {0xDCA632, "RaspberryPi"}, {0x00156D, "Ubiquiti"},      {0x24A43C, "Ubiquiti"},      {0x788A20, "Ubiquiti"},
    {0xFCECDA, "Ubiquiti"},    {0x002722, "Ubiquiti"},      {0x00904C, "Epigram"},       {0x001B2F, "NETGEAR"},
    {0xE063DA, "Ubiquiti"},    {0x00E04C, "Realtek"},       {0x525400, "QEMU/KVM"},      {0x0050F2, "Microsoft"},
    {0x000C29, "VMware"},      {0x001CF0, "D-Link"},        {0x002401, "D-Link"},        {0x00055D, "D-Link"},
    {0xC83A35, "Tenda"},       {0x00226B, "Cisco-Linksys"}, {0x00146C, "NETGEAR"},       {0x001132, "Synology"},
    {0x001E58, "D-Link"},
};
static_assert(std::size(kBuiltIn) == 49);

}  // namespace

// The paths loadVendorTable needs, kept until the first lookup; the once_flag makes concurrent
// first lookups load the table a single time.
struct VendorTable::Deferred {
    std::once_flag once;
    std::string programDir;
    std::string registryPath;
    std::string cacheFile;
};

VendorTable::VendorTable() = default;
VendorTable::VendorTable(VendorTable&&) noexcept = default;
VendorTable& VendorTable::operator=(VendorTable&&) noexcept = default;
VendorTable::~VendorTable() = default;

// The entries stay empty and indexed_ stays true until loadIfDeferred runs.
VendorTable VendorTable::deferred(std::string programDir, std::string registryPath, std::string cacheFile) {
    VendorTable table;
    table.deferred_ = std::make_unique<Deferred>();
    table.deferred_->programDir = std::move(programDir);
    table.deferred_->registryPath = std::move(registryPath);
    table.deferred_->cacheFile = std::move(cacheFile);
    return table;
}

// Each const reader calls this first, which is why the members it fills are mutable; deferred_
// stays set afterwards, so later calls only pass call_once's already-done check.
void VendorTable::loadIfDeferred() const {
    if (!deferred_) return;
    std::call_once(deferred_->once, [this] {
        VendorTable loaded =
            loadVendorTable(deferred_->programDir, deferred_->registryPath, deferred_->cacheFile).table;
        entries_ = std::move(loaded.entries_);
        names_ = std::move(loaded.names_);
        // indexed_ is copied as loaded, since a table read from text may still be unsorted.
        indexed_ = loaded.indexed_;
    });
}

const VendorTable::Entry* VendorTable::find(uint32_t oui) const {
    loadIfDeferred();
    if (!indexed_) {
        // Entries in the order they were added: the first of a prefix wins.
        const auto found =
            std::find_if(entries_.begin(), entries_.end(), [oui](const Entry& e) { return e.oui == oui; });
        return found == entries_.end() ? nullptr : &*found;
    }
    // lower_bound gives the first entry not below the key, a match only when its prefix equals it.
    // Example: entries 0x00000C and 0x000393 with key 0x000100 land on 0x000393 and give nullptr.
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), oui,
                                        [](const Entry& e, uint32_t key) { return e.oui < key; });
    return found == entries_.end() || found->oui != oui ? nullptr : &*found;
}

std::string VendorTable::lookup(const MacAddress& bssid) const {
    const Entry* entry = find(bssid.oui());
    // The name is copied out of the shared name text by offset and length.
    return entry ? names_.substr(entry->nameAt, entry->nameSize) : std::string();
}

std::string VendorTable::lookup(std::string_view bssid) const {
    const auto key = prefixKey(bssid);
    if (!key) return {};
    const Entry* entry = find(*key);
    return entry ? names_.substr(entry->nameAt, entry->nameSize) : std::string();
}

void VendorTable::add(uint32_t oui, std::string_view name) {
    // Only the low 24 bits are kept, so an OUI with higher bits set is filed under its 24-bit
    // prefix.
    oui &= 0xFFFFFF;
    // A repeat of the last prefix (the registry's "(base 16)" line after its
    // "(hex)" line) is dropped at once; files sorted by prefix stay indexed.
    if (!entries_.empty()) {
        if (oui == entries_.back().oui) return;
        // One prefix below the last marks the table unsorted; later adds never set it back, only
        // index() does.
        if (oui < entries_.back().oui) indexed_ = false;
    }
    // nameAt is the name text's length before the append, which is where this name starts.
    entries_.push_back(Entry{oui, static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size())});
    names_.append(name);
}

void VendorTable::index() {
    if (indexed_) return;
    // Names are appended in the order of add(): the first entry of a prefix has
    // the lowest name offset, comes first among its equals and is the one kept.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return std::pair(a.oui, a.nameAt) < std::pair(b.oui, b.nameAt); });
    // std::unique keeps the first of each run of equal prefixes, which after the sort is the
    // earliest added; the names of dropped entries stay in names_ unused.
    entries_.erase(
        std::unique(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.oui == b.oui; }),
        entries_.end());
    indexed_ = true;
}

size_t VendorTable::size() const {
    loadIfDeferred();
    // An unindexed table may hold repeated prefixes, so distinct prefixes are counted on a sorted
    // copy, leaving entries_ as it is. Example: prefixes 5, 3, 5 give 2.
    if (indexed_) return entries_.size();
    std::vector<uint32_t> ouis(entries_.size());
    std::transform(entries_.begin(), entries_.end(), ouis.begin(), [](const Entry& e) { return e.oui; });
    std::sort(ouis.begin(), ouis.end());
    return static_cast<size_t>(std::unique(ouis.begin(), ouis.end()) - ouis.begin());
}

void VendorTable::clear() {
    entries_.clear();
    names_.clear();
    // An empty table counts as sorted.
    indexed_ = true;
}

void VendorTable::reserve(size_t count, size_t nameBytes) {
    entries_.reserve(count);
    names_.reserve(nameBytes);
}

std::span<const VendorTable::Entry> VendorTable::sortedEntries() const {
    loadIfDeferred();
    if (!indexed_) return {};
    return entries_;
}

const std::string& VendorTable::names() const {
    loadIfDeferred();
    return names_;
}

std::optional<VendorTable> VendorTable::fromSorted(std::vector<Entry> entries, std::string names) {
    uint64_t previous = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // Prefixes must rise strictly, so the table needs no index() and holds no repeats; the
        // first entry is not compared with `previous`, so an OUI of 0 is allowed there.
        if (e.oui > 0xFFFFFF || (i > 0 && e.oui <= previous)) return std::nullopt;
        // The sum is taken in 64 bits, so a huge nameAt plus nameSize cannot wrap around and pass.
        if (uint64_t{e.nameAt} + e.nameSize > names.size()) return std::nullopt;
        previous = e.oui;
    }
    // A default table is marked indexed, which holds here because the order was just checked.
    VendorTable table;
    table.entries_ = std::move(entries);
    table.names_ = std::move(names);
    return table;
}

VendorTable VendorTable::builtIn() {
    VendorTable table;
    table.reserve(std::size(kBuiltIn));
    for (const BuiltInEntry& entry : kBuiltIn) table.add(entry.oui, entry.name);
    table.index();
    return table;
}

LoadedVendors loadVendorTable(const std::string& programDir, const std::string& registryPath,
                              const std::string& cacheFile) {
    LoadedVendors loaded;
    // The user's oui.txt when it exists, else the system's copy of the public registry.
    const std::string ownFile = programDir.empty() ? std::string() : programDir + "/oui.txt";
    std::optional<VendorCacheKey> key = vendorCacheKey(VendorSource::ProgramFolder, ownFile);
    // The registry is tried only when the program folder's oui.txt does not exist; an oui.txt that
    // exists but gives nothing falls to the built-in table, not to the registry.
    if (!key) key = vendorCacheKey(VendorSource::SystemRegistry, registryPath);
    if (key) {
        // The cache answers only for a key made from this same file, so a cache of the registry
        // never serves once an oui.txt appears.
        if (std::optional<VendorTable> cached = readVendorCache(cacheFile, *key)) {
            loaded.table = std::move(*cached);
            loaded.source = key->source;
            loaded.fromCache = true;
            return loaded;
        }
        // readOuiFile fills loaded.table directly; size() > 0 rejects a file read without a single
        // entry.
        if (readOuiFile(key->path, loaded.table) == OuiFileResult::Read && loaded.table.size() > 0) {
            loaded.source = key->source;
            // A failed cache write is ignored: the table is still returned, and the next load
            // parses the text again.
            writeVendorCache(cacheFile, *key, loaded.table);
            return loaded;
        }
    }
    // This replaces whatever a failed read left in loaded.table.
    loaded.table = VendorTable::builtIn();
    loaded.source = VendorSource::BuiltIn;
    return loaded;
}

}  // namespace nimbrela
