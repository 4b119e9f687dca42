/*
 * Folds upper-case letters to lower case so that filter text can be matched against names without
 * regard to case. foldCase sends each code point to a helper for its block (Latin, Greek or
 * Cyrillic) and handles full-width Latin itself. appendFolded lowers ASCII bytes directly and
 * sends every other byte through UTF-8 decoding, folding and re-encoding. caseFolded and
 * FoldedNeedle both build on appendFolded. FoldedNeedle folds its needle once and refills one
 * mutable buffer on each search, so calls on the same object must not overlap.
 */
#include "wlan/CaseFold.h"

#include "wlan/Utf8.h"

namespace nimbrela {

namespace {

bool within(char32_t cp, char32_t first, char32_t last) { return cp >= first && cp <= last; }

// Blocks where upper and lower case alternate: the upper of each pair sits at
// an even (or, with oddUpper, an odd) code point and its lower one after it.
char32_t foldPaired(char32_t cp, bool oddUpper) { return (cp % 2 == 1) == oddUpper ? cp + 1 : cp; }

char32_t foldLatin(char32_t cp) {
    if (within(cp, U'A', U'Z')) return cp + 0x20;
    if (cp == 0x00B5) return 0x03BC;  // micro sign folds to Greek mu
    if (within(cp, 0x00C0, 0x00DE) && cp != 0x00D7) return cp + 0x20;
    // For example, 0x0100 is even and becomes 0x0101, while 0x0101 stays as it is.
    if (within(cp, 0x0100, 0x012F) || within(cp, 0x0132, 0x0137) || within(cp, 0x014A, 0x0177))
        return foldPaired(cp, false);
    // In these blocks the upper letter is odd: 0x0139 becomes 0x013A.
    if (within(cp, 0x0139, 0x0148) || within(cp, 0x0179, 0x017E)) return foldPaired(cp, true);
    if (cp == 0x0178) return 0x00FF;  // Ÿ
    if (cp == 0x017F) return U's';    // long s
    return cp;
}

char32_t foldGreek(char32_t cp) {
    // Α 0x0391 becomes α 0x03B1. 0x03A2 is skipped, and final sigma 0x03C2 is mapped below
    // instead.
    if (within(cp, 0x0391, 0x03A9) && cp != 0x03A2) return cp + 0x20;
    if (cp == 0x0386) return 0x03AC;
    // For example, Έ 0x0388 becomes έ 0x03AD.
    if (within(cp, 0x0388, 0x038A)) return cp + 0x25;
    if (cp == 0x038C) return 0x03CC;
    if (within(cp, 0x038E, 0x038F)) return cp + 0x3F;
    if (cp == 0x03C2) return 0x03C3;  // final sigma
    return cp;
}

char32_t foldCyrillic(char32_t cp) {
    // This row folds 0x50 ahead into the 0x0450 row, for example 0x0400 to 0x0450.
    if (within(cp, 0x0400, 0x040F)) return cp + 0x50;
    if (within(cp, 0x0410, 0x042F)) return cp + 0x20;
    if (within(cp, 0x0460, 0x0481) || within(cp, 0x048A, 0x04BF) || within(cp, 0x04D0, 0x052F))
        return foldPaired(cp, false);
    if (cp == 0x04C0) return 0x04CF;
    if (within(cp, 0x04C1, 0x04CE)) return foldPaired(cp, true);
    return cp;
}

}  // namespace

char32_t foldCase(char32_t cp) {
    // The limits are tested in ascending order, so each helper sees only its own block;
    // 0x0370..0x03FF goes to foldGreek.
    if (cp < 0x0370) return foldLatin(cp);
    if (cp < 0x0400) return foldGreek(cp);
    if (cp < 0x0530) return foldCyrillic(cp);
    if (within(cp, 0xFF21, 0xFF3A)) return cp + 0x20;  // full-width Ａ..Ｚ
    return cp;
}

namespace {

void appendFolded(std::string& out, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {  // most names are ASCII: no decoding needed
            out.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte));
            ++i;
            continue;
        }
        // The loop does not increment i on this path, so decodeUtf8 must move i past the sequence
        // it reads.
        appendUtf8(out, foldCase(decodeUtf8(text, i)));
    }
}

}  // namespace

std::string caseFolded(std::string_view text) {
    std::string out;
    // This is only a starting size, because folding can change the byte count: U+017F takes two
    // bytes and 's' takes one.
    out.reserve(text.size());
    appendFolded(out, text);
    return out;
}

bool containsFolded(std::string_view text, std::string_view needle) { return FoldedNeedle(needle).foundIn(text); }

FoldedNeedle::FoldedNeedle(std::string_view needle) : needle_(caseFolded(needle)) {}

bool FoldedNeedle::foundIn(std::string_view text) const {
    // An empty needle matches without folding the text at all.
    if (needle_.empty()) return true;
    // Clearing keeps the buffer's capacity, so searching many texts reuses one allocation.
    folded_.clear();
    appendFolded(folded_, text);
    return folded_.find(needle_) != std::string::npos;
}

}  // namespace nimbrela
