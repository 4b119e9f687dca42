/*
 * Takes a floor plan file from disk into memory and decides whether it may be imported.
 * readPlanFile reads a regular file of bounded size whole. inspectPlanFile tells the format from
 * the leading bytes and, for PNG and JPEG, takes the pixel size from the header. checkPlanFile
 * bounds that size, then checks that the file is whole. It decodes a PNG row by row through
 * libpng, walks a JPEG to its scan and end marker, and looks for closing text in a PDF or SVG.
 */
#include "survey/project/PlanFile.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <string_view>

#include "base/UiText.h"
#include "survey/project/ProjectLimits.h"

namespace nimbrela::survey {

namespace {

// Folds `bytes` bytes most significant first, so 0x01 0x02 gives 258; callers check that the bytes
// lie within the span.
uint32_t bigEndian(std::span<const uint8_t> b, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
    return v;
}

bool startsWith(std::span<const uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The size from the first start-of-frame segment; 0 × 0 when none is whole.
void jpegSize(std::span<const uint8_t> b, PlanFileInfo& info) {
    // Starts past the two bytes that open the file; each segment is 0xFF, a marker byte and a
    // two-byte length that counts itself but not the marker.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = bigEndian(b, at + 2, 2);
        if (length < 2) return;
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // The frame header stores height before width, in bytes 5 … 8 past the segment's 0xFF.
            if (at + 9 > b.size()) return;
            info.heightPx = static_cast<int>(bigEndian(b, at + 5, 2));
            info.widthPx = static_cast<int>(bigEndian(b, at + 7, 2));
            return;
        }
        at += 2 + length;
    }
}

bool looksLikeSvg(std::span<const uint8_t> bytes) {
    // An XML text with an <svg element near its start.
    const size_t n = std::min<size_t>(bytes.size(), 4096);
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), n);
    const size_t first = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string_view::npos && head[first] == '<' && head.find("<svg") != std::string_view::npos;
}

std::string_view textOf(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Reading a PNG from memory for libpng, which reports every fault by a long
// jump back to the decoder: nothing with a destructor lives across it.
struct PngSource {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

// A read past the end goes through png_error, which long-jumps back to decodesWhole instead of
// returning.
void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->bytes.size() - source->at) png_error(png, "truncated");
    std::memcpy(out, source->bytes.data() + source->at, length);
    source->at += length;
}

void ignorePngWarning(png_structp, png_const_charp) {}
// Errors jump straight back to the setjmp in decodesWhole with no message, and warnings are
// dropped.
[[noreturn]] void quietPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Decodes every row of the image into one row's buffer; false when libpng
// finds the file broken.
bool decodesWhole(std::span<const uint8_t> bytes, std::vector<uint8_t>& row) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &quietPngError, &ignorePngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    PngSource source{bytes, 0};
    // Declared volatile because this local is changed after setjmp and read after a possible long
    // jump.
    volatile bool whole = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, &readPngBytes);
        png_set_user_limits(png, kMaxPlanSidePx, kMaxPlanSidePx);
        png_read_info(png, info);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const size_t rowBytes = png_get_rowbytes(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        // Called again to learn the number of passes: an interlaced image is read once per pass,
        // every row each time.
        const int passes = png_set_interlace_handling(png);
        // A row wider than the caller's buffer is not decoded, so whole stays false and the file
        // is refused.
        if (rowBytes <= row.size()) {
            for (int pass = 0; pass < passes; ++pass) {
                for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row.data(), nullptr);
            }
            png_read_end(png, nullptr);
            whole = true;
        }
    }
    // Runs on both the normal and the jumped path; info is passed only if it was created.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return whole;
}

// A JPEG's segments up to its scan, then the scan's data up to the end marker.
bool jpegComplete(std::span<const uint8_t> b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return false;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const size_t length = bigEndian(b, at + 2, 2);
        if (length < 2 || at + 2 + length > b.size()) return false;
        if (marker == 0xDA) {  // start of scan: entropy-coded data follow, ended by EOI
            const std::string_view rest = textOf(b.subspan(at + 2 + length));
            return rest.size() > 2 && rest.find("\xFF\xD9") != std::string_view::npos;
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace

std::optional<std::vector<uint8_t>> readPlanFile(const std::string& path, std::string& error) {
    // Not blocking on a FIFO nobody writes to.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = uiText("survey", "図面を開けません: ") + path + " (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::vector<uint8_t>> bytes;
    // fstat on the open descriptor checks the very file that was opened, so folders, FIFOs and
    // devices are refused.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = uiText("survey", "図面は普通のファイルではありません: ") + path;
    } else if (static_cast<uint64_t>(st.st_size) > kMaxPlanBytes) {
        error = uiText("survey", "図面のファイルが大きすぎます: ") + path;
    } else {
        bytes.emplace(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
            // An interrupted read is retried; end of file or an error stops the loop, and any
            // shortfall rejects the whole file.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != bytes->size()) {
            error = uiText("survey", "図面を読めません: ") + path;
            bytes.reset();
        }
    }
    ::close(fd);
    return bytes;
}

std::optional<PlanFileInfo> checkPlanFile(std::span<const uint8_t> bytes, std::string& error) {
    auto info = inspectPlanFile(bytes);
    const auto refuse = [&](const char* text) -> std::optional<PlanFileInfo> {
        error = uiText("survey", text);
        return std::nullopt;
    };
    if (!info) return refuse(UI_TEXT_NOOP("survey", "図面は PNG、JPEG、SVG か PDF のファイルです"));
    // The size check comes before decoding, so the row buffer is never sized from an oversized
    // header; a JPEG with no whole frame segment stays 0 × 0 and is refused as broken.
    if (info->format == "png" || info->format == "jpeg") {
        if (info->widthPx > kMaxPlanSidePx || info->heightPx > kMaxPlanSidePx)
            return refuse(UI_TEXT_NOOP("survey", "図面が大きすぎます"));
        if (info->widthPx < 1 || info->heightPx < 1) return refuse(UI_TEXT_NOOP("survey", "図面が壊れています"));
    }
    bool whole = false;
    if (info->format == "png") {
        // The widest row there can be: 16-bit RGBA.
        std::vector<uint8_t> row(static_cast<size_t>(info->widthPx) * 8);
        whole = decodesWhole(bytes, row);
    } else if (info->format == "jpeg") {
        whole = jpegComplete(bytes);
    } else if (info->format == "pdf") {
        const std::string_view text = textOf(bytes);
        // %%EOF must lie in the last 1024 bytes (or anywhere in a shorter file), and /Page may
        // appear anywhere.
        const std::string_view tail = text.substr(text.size() - std::min<size_t>(text.size(), 1024));
        whole = tail.find("%%EOF") != std::string_view::npos && text.find("/Page") != std::string_view::npos;
    } else {
        whole = textOf(bytes).find("</svg") != std::string_view::npos ||
                textOf(bytes).find("/>") != std::string_view::npos;
    }
    if (!whole) return refuse(UI_TEXT_NOOP("survey", "図面が壊れています"));
    return info;
}

std::optional<PlanFileInfo> inspectPlanFile(std::span<const uint8_t> bytes) {
    PlanFileInfo info;
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n")) {
        info.format = "png";
        // The IHDR chunk comes first: length, type, width, height.
        if (bytes.size() >= 24 && startsWith(bytes.subspan(12), "IHDR")) {
            // The value is capped at 1 << 30 so the cast to int stays positive; a stated
            // 0xFFFFFFFF becomes 1073741824 and then fails the side check.
            info.widthPx = static_cast<int>(std::min<uint32_t>(bigEndian(bytes, 16, 4), 1u << 30));
            info.heightPx = static_cast<int>(std::min<uint32_t>(bigEndian(bytes, 20, 4), 1u << 30));
        }
        return info;
    }
    if (startsWith(bytes, "\xFF\xD8\xFF")) {
        info.format = "jpeg";
        jpegSize(bytes, info);
        return info;
    }
    if (startsWith(bytes, "%PDF-")) {
        info.format = "pdf";
        return info;
    }
    if (looksLikeSvg(bytes)) {
        info.format = "svg";
        return info;
    }
    return std::nullopt;
}

}  // namespace nimbrela::survey
