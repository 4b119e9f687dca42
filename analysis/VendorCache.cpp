/*
 * Keeps a sorted vendor table in one binary file tied to the identity of the text file it came
 * from. vendorCacheKey stats the text file. writeVendorCache lays out a fixed header, then the
 * path, the raw entries and the name text, checksums those three parts and renames a temporary
 * file into place. readVendorCache reads the header and rejects any mismatch with the key or any
 * size that does not add up. It then reads the three parts in that same order and hands them to
 * VendorTable::fromSorted, which checks order and name ranges, so writer and reader must agree on
 * the Header layout and the part order.
 */
#include "analysis/VendorCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <span>
#include <type_traits>
#include <vector>

#include "base/FileWrite.h"

namespace nimbrela {

namespace {

// "NbVendC" and the format number: a cache of another format or byte order
// does not match. Raise the number when the text rules change what a file gives.
constexpr uint64_t kMagic = 0x01'43'64'6E'65'56'62'4E;
// The full registry makes about 1.2 MB; anything far larger is not ours.
constexpr uint64_t kLargestCacheBytes = 64u << 20;

// Every field 64 bits wide: no padding, the same bytes on every write.
struct Header {
    uint64_t magic = kMagic;
    uint64_t source = 0;
    uint64_t size = 0;
    uint64_t modifiedNs = 0;
    uint64_t changedNs = 0;
    uint64_t inode = 0;
    uint64_t device = 0;
    // pathBytes, entryCount and nameBytes give the sizes of the three parts that follow the
    // header, in that order.
    uint64_t pathBytes = 0;
    uint64_t entryCount = 0;
    uint64_t nameBytes = 0;
    uint64_t checksum = 0;  // of the path, the entries and the names
};
// These asserts hold the file layout fixed: a header with padding or an Entry of another size
// would change the bytes both written and read.
static_assert(sizeof(Header) == 11 * sizeof(uint64_t));
static_assert(std::is_trivially_copyable_v<VendorTable::Entry> && sizeof(VendorTable::Entry) == 12);

// A fast 64-bit checksum, eight bytes at a step: it catches damage, not forgery.
class Checksum {
public:
    // Whole 8-byte words are mixed in native byte order, then one tail word that starts as the
    // span's length and takes the last 0 to 7 bytes, so the part boundaries take part in the sum.
    // Example: 11 bytes mix one word, then tail = 11 << 24 | the last three bytes.
    void add(std::span<const uint8_t> bytes) {
        size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, 8);
            mix(word);
        }
        uint64_t tail = bytes.size();
        for (; at < bytes.size(); ++at) tail = (tail << 8) | bytes[at];
        mix(tail);
    }
    uint64_t value() const { return state_; }

private:
    // Each word is multiplied into the state, which is then rotated by 31 bits and multiplied
    // again.
    void mix(uint64_t word) {
        state_ ^= word * 0x9E3779B97F4A7C15ull;
        state_ = ((state_ << 31) | (state_ >> 33)) * 0xC2B2AE3D27D4EB4Full;
    }
    uint64_t state_ = 0x27D4EB2F165667C5ull;
};

// The entries' storage viewed as bytes is what gets both checksummed and written, so the file
// holds them in the machine's own layout.
template <typename T>
std::span<const uint8_t> bytesOf(std::span<const T> values) {
    return {reinterpret_cast<const uint8_t*>(values.data()), values.size_bytes()};
}
std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The header is not in the sum; each of its fields is instead compared with the key or with the
// file's size on read.
uint64_t checksumOf(const std::string& path, std::span<const VendorTable::Entry> entries, const std::string& names) {
    Checksum sum;
    sum.add(bytesOf(path));
    sum.add(bytesOf(entries));
    sum.add(bytesOf(names));
    return sum.value();
}

// The sub-second part is kept, so the key tells apart two times within the same second.
uint64_t nanoseconds(const timespec& t) {
    return static_cast<uint64_t>(t.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(t.tv_nsec);
}

// Reads exactly `size` bytes at the file's position; false on an error or early end.
bool readExactly(int fd, void* into, size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        // A read interrupted by a signal is retried; 0 means the file ended early, which makes a
        // short cache file fail.
        const ssize_t got = ::read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// Owns a descriptor and closes it when it leaves scope, so every early return below closes the
// file; a negative descriptor from a failed open or mkstemp is held and never closed.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

// Both times, the inode and the device go into the key, so an edited, replaced or swapped file
// gives another key; an empty path gives nullopt without a stat call.
std::optional<VendorCacheKey> vendorCacheKey(VendorSource source, const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return VendorCacheKey{source,
                          path,
                          static_cast<uint64_t>(info.st_size),
                          nanoseconds(info.st_mtim),
                          nanoseconds(info.st_ctim),
                          static_cast<uint64_t>(info.st_ino),
                          static_cast<uint64_t>(info.st_dev)};
}

std::optional<VendorTable> readVendorCache(const std::string& cacheFile, const VendorCacheKey& key) {
    if (cacheFile.empty()) return std::nullopt;
    const OpenFile file(::open(cacheFile.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // Only a regular file is read.
    if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const auto fileBytes = static_cast<uint64_t>(info.st_size);
    Header h;
    // The size bound comes before any read, so the buffers allocated below never exceed
    // kLargestCacheBytes.
    if (fileBytes < sizeof h || fileBytes > kLargestCacheBytes || !readExactly(file.fd(), &h, sizeof h))
        return std::nullopt;
    if (h.magic != kMagic || h.source != static_cast<uint64_t>(key.source) || h.size != key.size ||
        h.modifiedNs != key.modifiedNs || h.changedNs != key.changedNs || h.inode != key.inode ||
        h.device != key.device || h.pathBytes != key.path.size())
        return std::nullopt;
    // The parts must fill the file exactly; each count is bounded by the file's size first.
    const uint64_t rest = fileBytes - sizeof h;
    // Example: a file of 88 + 30 + 240 + 500 bytes passes only with pathBytes 30, entryCount 20
    // and nameBytes 500.
    if (h.pathBytes > rest || h.nameBytes > rest || h.entryCount > rest / sizeof(VendorTable::Entry) ||
        h.pathBytes + h.nameBytes + h.entryCount * sizeof(VendorTable::Entry) != rest)
        return std::nullopt;

    std::string path(h.pathBytes, '\0');
    std::vector<VendorTable::Entry> entries(h.entryCount);
    std::string names(h.nameBytes, '\0');
    if (!readExactly(file.fd(), path.data(), path.size()) ||
        !readExactly(file.fd(), entries.data(), entries.size() * sizeof(VendorTable::Entry)) ||
        !readExactly(file.fd(), names.data(), names.size()))
        return std::nullopt;
    // The header holds only the path's length, so the path itself is compared here; the checksum
    // then catches damaged entries or names before fromSorted checks order and ranges.
    if (path != key.path || checksumOf(path, entries, names) != h.checksum) return std::nullopt;
    return VendorTable::fromSorted(std::move(entries), std::move(names));
}

bool writeVendorCache(const std::string& cacheFile, const VendorCacheKey& key, const VendorTable& table) {
    if (cacheFile.empty()) return false;
    // The table must be indexed: sortedEntries gives nothing otherwise, and the file would hold
    // only the names.
    const std::span<const VendorTable::Entry> entries = table.sortedEntries();
    const std::string& names = table.names();
    Header h;
    h.source = static_cast<uint64_t>(key.source);
    h.size = key.size;
    h.modifiedNs = key.modifiedNs;
    h.changedNs = key.changedNs;
    h.inode = key.inode;
    h.device = key.device;
    h.pathBytes = key.path.size();
    h.entryCount = entries.size();
    h.nameBytes = names.size();
    h.checksum = checksumOf(key.path, entries, names);

    // The whole file is built in memory first, so the size limit is checked before anything is
    // created and the data goes out in one writeAll call.
    std::string bytes;
    bytes.reserve(sizeof h + key.path.size() + entries.size_bytes() + names.size());
    bytes.append(reinterpret_cast<const char*>(&h), sizeof h);
    bytes.append(key.path);
    bytes.append(reinterpret_cast<const char*>(entries.data()), entries.size_bytes());
    bytes.append(names);
    // A table over the limit is not written, since readVendorCache would reject it anyway.
    if (bytes.size() > kLargestCacheBytes) return false;

    // The cache folder is made on the first write; without it mkstemp fails below.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(cacheFile).parent_path(), ignored);
    // The temporary file sits in the same folder as the target, so the rename below replaces the
    // cache in one step.
    std::string temporary = cacheFile + ".XXXXXX";
    const OpenFile file(::mkstemp(temporary.data()));
    if (file.fd() < 0) return false;
    // On a failed write or rename the temporary file is removed, so no partial files pile up in
    // the cache folder; the descriptor closes when `file` leaves scope.
    if (writeAll(file.fd(), bytes) != 0 || ::rename(temporary.c_str(), cacheFile.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace nimbrela
