// The makers' cache file: a load writes it, the next load reads it while the
// text it was made from is unchanged, any change of that text (or which text
// is read) makes it again, and no damaged cache is trusted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/VendorCache.h"
#include "analysis/Vendors.h"

namespace nimbrela {
namespace {

namespace fs = std::filesystem;

// Registry-format text with CRLF endings, a header line, the "(hex)" and "(base 16)" lines of one
// prefix and an indented address line. It yields three makers, because both lines of B8-27-EB
// count once.
const std::string kRegistry =
    "OUI/MA-L                                                    Organization\r\n"
    "\r\n"
    "B8-27-EB   (hex)\t\tRaspberry Pi Foundation\r\n"
    "B827EB     (base 16)\t\tRaspberry Pi Foundation\r\n"
    "\t\t\t\tMitchell Wood House\r\n"
    "\r\n"
    "00-1D-73   (hex)\t\tBUFFALO.INC\r\n"
    "00-0C-29   (hex)\t\tVMware, Inc.\r\n";
// Own-file text naming a prefix the registry also names, so a change of source changes that
// prefix's answer.
const std::string kOwnFile = "001D73,Buffalo (mine)\n";

// The BSSIDs every comparison looks up: makers of each file and of the built-in table.
const std::vector<std::string> kProbes = {"B8:27:EB:01:02:03", "00:1D:73:00:00:01", "00:0C:29:FF:FF:FF",
                                          "00:00:0C:00:00:00", "02:00:00:00:00:00"};

class VendorCache : public ::testing::Test {
public:
    void SetUp() override {
        // The folder name holds the process id and the test name, so concurrent runs and tests do
        // not share files; a leftover from a run that stopped early is removed first.
        dir_ = fs::temp_directory_path() / ("nimbrela-vendor-cache-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "program");
        // Every test starts with the registry present and no own file, so the registry is the
        // source until a test changes that.
        write(registry(), kRegistry);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void write(const std::string& path, const std::string& text) {
        // Binary mode keeps the CRLF endings. The stream is a temporary, so the file is closed
        // before the next statement reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string program() const { return (dir_ / "program").string(); }
    std::string ownFile() const { return (dir_ / "program" / "oui.txt").string(); }
    std::string registry() const { return (dir_ / "registry-oui.txt").string(); }
    // The cache sits in the program folder, beside the place of the own file.
    std::string cache() const { return (dir_ / "program" / kVendorCacheName).string(); }

    // load passes a cache path. parsed uses the two-argument overload, which reads only the text
    // and is the reference every comparison uses.
    LoadedVendors load() const { return loadVendorTable(program(), registry(), cache()); }
    // What the text files give without any cache.
    LoadedVendors parsed() const { return loadVendorTable(program(), registry()); }

    static std::vector<std::string> names(const LoadedVendors& loaded) {
        std::vector<std::string> found;
        for (const std::string& bssid : kProbes) found.push_back(loaded.table.lookup(bssid));
        return found;
    }
    // The load gives what the text gives, from the text.
    void expectReadFromText(const LoadedVendors& loaded) const {
        // The reference is loaded after the load under test and so reads the same files. Source,
        // every probe answer and entry count must agree, and the load under test must not report
        // the cache.
        const LoadedVendors expected = parsed();
        EXPECT_FALSE(loaded.fromCache);
        EXPECT_EQ(loaded.source, expected.source);
        EXPECT_EQ(names(loaded), names(expected));
        EXPECT_EQ(loaded.table.size(), expected.table.size());
    }

    fs::path dir_;
};

TEST_F(VendorCache, FirstLoadWritesItAndTheNextReadsTheSameTable) {
    const LoadedVendors first = load();
    expectReadFromText(first);
    EXPECT_EQ(first.source, VendorSource::SystemRegistry);
    EXPECT_EQ(names(first),
              (std::vector<std::string>{"Raspberry Pi Foundation", "BUFFALO.INC", "VMware, Inc.", "", ""}));
    ASSERT_TRUE(fs::exists(cache()));

    const LoadedVendors second = load();
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.source, VendorSource::SystemRegistry);
    EXPECT_EQ(names(second), names(first));
    // Three, not four: the "(base 16)" line repeats the "(hex)" prefix.
    EXPECT_EQ(second.table.size(), 3u);
    EXPECT_EQ(second.table.lookup(MacAddress{0xB8, 0x27, 0xEB, 0, 0, 1}), "Raspberry Pi Foundation");

    // The program's own table reads it on its first lookup too.
    const VendorTable deferred = VendorTable::deferred(program(), registry(), cache());
    EXPECT_EQ(deferred.lookup("00:0c:29:00:00:00"), "VMware, Inc.");
}

// One way to change the sources after a cache exists. before, when set, prepares the files before
// the first load; change runs after the cache has been read back once.
struct ChangeCase {
    const char* name;
    std::function<void(VendorCache&)> before;  // the world the cache is made in
    std::function<void(VendorCache&)> change;
};

class CacheInvalidation : public VendorCache, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CacheInvalidation, AChangedSourceIsReadAgainAndCachedAgain) {
    if (GetParam().before) GetParam().before(*this);
    // The first load writes the cache and the second must take it, so the cache is known good
    // before the change.
    ASSERT_FALSE(load().fromCache);
    ASSERT_TRUE(load().fromCache);
    GetParam().change(*this);
    // After the change the load must come from text and match a cache-less load. The next load
    // coming from the cache shows the cache was written again.
    expectReadFromText(load());
    EXPECT_TRUE(load().fromCache);
}

// Rewrites a file in place with text of the same size and gives it back its modification time.
void rewriteKeepingSizeAndTime(const std::string& path, const std::string& from, const std::string& to) {
    // The times are captured before the write, so they can be put back afterwards.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    // The replacement must be as long as the original, or the file size would give the change
    // away.
    ASSERT_EQ(from.size(), to.size());
    text.replace(at, from.size(), to);
    {
        // Opened for reading and writing, so the stream does not truncate; the same file is
        // overwritten in place.
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // utimensat takes the access time first and the modification time second. Restoring both
    // leaves size and mtime as they were, so only the content differs.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CacheInvalidation,
    ::testing::Values(
        ChangeCase{
            "RegistryGrows", nullptr,
            [](VendorCache& t) { VendorCache::write(t.registry(), kRegistry + "02-00-00   (hex)\t\tLocal\r\n"); }},
        ChangeCase{"RegistryRewrittenWithTheSameSizeAndTime", nullptr,
                   [](VendorCache& t) { rewriteKeepingSizeAndTime(t.registry(), "BUFFALO.INC", "BUFFALO-INC"); }},
        ChangeCase{"RegistryReplacedByAnotherFile", nullptr,
                   [](VendorCache& t) {
                       // Identical text written to a new file and renamed over the registry:
                       // content and size match, yet the case expects a reload.
                       const std::string other = t.registry() + ".new";
                       VendorCache::write(other, kRegistry);
                       fs::rename(other, t.registry());
                   }},
        ChangeCase{"OwnFileAppears", nullptr, [](VendorCache& t) { VendorCache::write(t.ownFile(), kOwnFile); }},
        ChangeCase{"OwnFileEdited", [](VendorCache& t) { VendorCache::write(t.ownFile(), kOwnFile); },
                   [](VendorCache& t) { VendorCache::write(t.ownFile(), "001D73,Buffalo (edited)\n"); }},
        ChangeCase{"OwnFileRemoved", [](VendorCache& t) { VendorCache::write(t.ownFile(), kOwnFile); },
                   [](VendorCache& t) { fs::remove(t.ownFile()); }}),
    [](const auto& info) { return info.param.name; });

// Damage of every kind: each shorter file, each single byte changed, more
// bytes, another file's cache. None is trusted; the text is read again and
// the cache made anew.
TEST_F(VendorCache, NoDamagedCacheIsTrusted) {
    ASSERT_FALSE(load().fromCache);
    const std::string whole = read(cache());
    // The loops below build 2 × size + 2 damaged copies, so the cache must have some size for them
    // to cover much.
    ASSERT_GT(whole.size(), 100u);
    std::vector<std::pair<std::string, std::string>> damaged;
    // Every strict prefix, including the empty file.
    for (size_t size = 0; size < whole.size(); ++size)
        damaged.emplace_back("cut to " + std::to_string(size), whole.substr(0, size));
    for (size_t at = 0; at < whole.size(); ++at) {
        std::string flipped = whole;
        // XOR 0x20 flips one bit, in each byte in turn.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x20);
        damaged.emplace_back("byte " + std::to_string(at) + " changed", flipped);
    }
    damaged.emplace_back("one byte more", whole + "x");
    damaged.emplace_back("text in its place", kRegistry);
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        write(cache(), bytes);
        expectReadFromText(load());
        // The rebuilt cache must equal the first byte for byte, so the cache written for unchanged
        // text is the same each time. ASSERT stops at the first failure instead of repeating it
        // for thousands of copies.
        ASSERT_EQ(read(cache()), whole);
    }
}

TEST_F(VendorCache, ACacheOfAnotherRegistryIsNotTaken) {
    ASSERT_FALSE(load().fromCache);
    const std::string other = (dir_ / "other-oui.txt").string();
    write(other, "00-1D-73   (hex)\t\tOther maker\r\n");
    // The cache was made from registry(); a load of another registry with the same cache path must
    // read that file and give its maker.
    const LoadedVendors fromOther = loadVendorTable(program(), other, cache());
    EXPECT_FALSE(fromOther.fromCache);
    EXPECT_EQ(fromOther.table.lookup("00:1D:73:00:00:00"), "Other maker");
}

TEST_F(VendorCache, AMissingCacheFolderIsMadeOnTheFirstWrite) {
    // Neither cache-home nor its subfolder exists: the first load must create both and write, and
    // the second load reads what it wrote.
    const std::string fresh = (dir_ / "cache-home" / "nimbrela" / kVendorCacheName).string();
    expectReadFromText(loadVendorTable(program(), registry(), fresh));
    EXPECT_TRUE(loadVendorTable(program(), registry(), fresh).fromCache);
}

TEST_F(VendorCache, ACacheThatCannotBeWrittenLeavesTheTableWhole) {
    // The cache folder's place is taken by a file: neither it nor the cache can be made.
    write((dir_ / "not-a-folder").string(), "");
    const std::string nowhere = (dir_ / "not-a-folder" / kVendorCacheName).string();
    // Both loads come from text, since the first could store no cache for the second.
    for (int i = 0; i < 2; ++i) {
        const LoadedVendors loaded = loadVendorTable(program(), registry(), nowhere);
        expectReadFromText(loaded);
    }
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "program"), fs::directory_iterator()), 0)
        << "no temporary file is left behind";
}

TEST_F(VendorCache, BuiltInTableIsNotCached) {
    // With no registry and no own file the source is the built-in table, and no cache file
    // appears.
    fs::remove(registry());
    EXPECT_EQ(load().source, VendorSource::BuiltIn);
    EXPECT_FALSE(fs::exists(cache()));
}

TEST(VendorTableParts, OnlySortedEntriesInsideTheirNamesMakeATable) {
    using E = VendorTable::Entry;
    const std::string names = "AcmeZeta";
    // Entries index into names: "AcmeZeta" gives "Acme" for 000001 and "Zeta" for FFFFFF, as the
    // lookups below check.
    const auto table = VendorTable::fromSorted({E{0x000001, 0, 4}, E{0xFFFFFF, 4, 4}}, names);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->lookup("FF:FF:FF:00:00:00"), "Zeta");
    EXPECT_EQ(table->lookup("00:00:01:00:00:00"), "Acme");
    // Refused: prefixes in falling order, a repeated prefix, 0x1000000, which needs 25 bits, a
    // name ending at byte 9 of the 8 names bytes, and an offset and length both at the 32-bit
    // maximum, whose sum does not fit in 32 bits.
    const std::vector<std::pair<const char*, std::vector<E>>> refused = {
        {"out of order", {E{2, 0, 4}, E{1, 4, 4}}},
        {"twice", {E{1, 0, 4}, E{1, 4, 4}}},
        {"more than 24 bits", {E{0x1000000, 0, 4}}},
        {"name past the end", {E{1, 4, 5}}},
        {"name far past the end", {E{1, 0xFFFFFFFF, 0xFFFFFFFF}}},
    };
    for (const auto& [what, entries] : refused) EXPECT_FALSE(VendorTable::fromSorted(entries, names)) << what;
}

}  // namespace
}  // namespace nimbrela
