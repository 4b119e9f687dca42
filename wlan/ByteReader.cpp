/*
 * Reads little-endian numbers, MAC addresses and texts out of byte buffers from the WLAN service.
 * Every read checks its range first: numbers out of range read as 0, a MAC reads as nullopt, and
 * texts are cut to the bytes present. Byte texts are tried as UTF-8, then CP932, then Latin-1, so
 * some text always comes back. UTF-16 texts are turned into UTF-8.
 */
#include "wlan/ByteReader.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>

#include "wlan/Utf8.h"

namespace nimbrela {

namespace {

// Written as a subtraction so that a huge offset + count cannot wrap around and pass the check.
bool fits(Bytes buf, size_t offset, size_t count) { return offset <= buf.size() && count <= buf.size() - offset; }

uint64_t readUnsigned(Bytes buf, size_t offset, size_t count) {
    if (!fits(buf, offset, count)) return 0;
    uint64_t value = 0;
    // Byte i is shifted by 8 * i, so bytes 34 12 read as 0x1234.
    for (size_t i = 0; i < count; ++i) value |= static_cast<uint64_t>(buf[offset + i]) << (8 * i);
    return value;
}

// Shift-JIS (CP932) to UTF-8; false when the bytes are not valid CP932.
bool fromShiftJis(std::string_view in, std::string& out) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string input(in);
    // Four output bytes per input byte, plus slack, is more than CP932 to UTF-8 needs, so a single
    // iconv call finishes.
    std::string output(input.size() * 4 + 4, '\0');
    char* inPtr = input.data();
    size_t inLeft = input.size();
    char* outPtr = output.data();
    size_t outLeft = output.size();
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Conversion that stops partway counts as not CP932, and `out` is left untouched.
    if (rc == static_cast<size_t>(-1) || inLeft != 0) return false;
    output.resize(output.size() - outLeft);
    out = std::move(output);
    return true;
}

// Each byte as the character of the same code (Latin-1), so any byte string shows.
std::string fromLatin1(std::string_view in) {
    std::string out;
    for (unsigned char c : in) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // A byte from 0x80 up becomes two UTF-8 bytes. For example, 0xE9 gives 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

int32_t readLong(Bytes buf, size_t offset) {
    // The unsigned value is reinterpreted as signed, so bytes FF FF FF FF read as -1.
    return static_cast<int32_t>(static_cast<uint32_t>(readUnsigned(buf, offset, 4)));
}

uint32_t readDword(Bytes buf, size_t offset) { return static_cast<uint32_t>(readUnsigned(buf, offset, 4)); }

uint16_t readWord(Bytes buf, size_t offset) { return static_cast<uint16_t>(readUnsigned(buf, offset, 2)); }

uint64_t readQword(Bytes buf, size_t offset) { return readUnsigned(buf, offset, 8); }

double readQuad(Bytes buf, size_t offset) {
    if (!fits(buf, offset, 8)) return 0.0;
    const double low = static_cast<double>(readUnsigned(buf, offset, 4));
    const double high = static_cast<double>(readUnsigned(buf, offset + 4, 4));
    // The two 32-bit halves are combined in a double. Out of range gives 0.0, just like the
    // integer reads.
    return high * 4294967296.0 + low;
}

std::optional<MacAddress> readMac(Bytes buf, size_t offset) {
    if (!fits(buf, offset, 6)) return std::nullopt;
    MacAddress::Octets octets{};
    std::copy_n(buf.begin() + static_cast<std::ptrdiff_t>(offset), octets.size(), octets.begin());
    return MacAddress(octets);
}

std::string macText(Bytes buf, size_t offset) {
    const auto mac = readMac(buf, offset);
    return mac ? mac->text() : std::string();
}

std::string ansiText(Bytes buf, size_t offset, size_t length) {
    if (!fits(buf, offset, length)) {
        // An offset at or past the end gives "". Otherwise the length is cut down to the bytes
        // that remain.
        if (offset >= buf.size()) return {};
        length = buf.size() - offset;
    }
    const std::string_view raw(reinterpret_cast<const char*>(buf.data() + offset), length);
    std::string decoded;
    // Latin-1 is tried last because every byte string converts under it.
    if (isValidUtf8(raw)) {
        decoded.assign(raw);
    } else if (!fromShiftJis(raw, decoded)) {
        decoded = fromLatin1(raw);
    }
    for (char& c : decoded) {
        // Every byte below 32 becomes '.'. Bytes inside multi-byte UTF-8 characters are 0x80 or
        // above, so they stay whole.
        if (static_cast<unsigned char>(c) < 32) c = '.';
    }
    return decoded;
}

std::string wideText(Bytes buf, size_t maxBytes) {
    if (maxBytes > buf.size()) maxBytes = buf.size();
    std::string out;
    size_t i = 0;
    // Reads UTF-16LE units up to maxBytes and stops at the first zero unit. An odd last byte is
    // ignored.
    while (i + 2 <= maxBytes) {
        uint32_t unit = buf[i] | (buf[i + 1] << 8);
        if (unit == 0) break;
        i += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 2 <= maxBytes) {
            const uint32_t low = buf[i] | (buf[i + 1] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // A high unit followed by a low unit forms one code point. For example, D83D DE00
                // gives 0x1F600.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A surrogate left unpaired becomes U+FFFD, so the output is always valid UTF-8.
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
        appendUtf8(out, unit);
    }
    return out;
}

}  // namespace nimbrela
