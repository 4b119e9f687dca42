/*
 * Converts channel survey lists to and from the fixed 48-byte-per-channel layout. The kTimes table
 * is shared by the encoder and decoder, so each time field's offset and presence flag are paired
 * in one place. The encoder sets a flag bit only for fields that have a value and leaves the other
 * bytes zero. The decoder fills an optional only when its bit is set.
 */
#include "wlan/service/SurveyLayout.h"

#include <algorithm>

#include "wlan/ByteReader.h"
#include "wlan/service/Layouts.h"

namespace nimbrela::layout {

namespace {

// The time fields with the flag that says each was given.
struct TimeField {
    // A pointer to member, applied with c.*member, so one loop can read or write any of the four
    // optional time fields.
    std::optional<uint64_t> ChannelSurvey::*member;
    size_t offset;
    uint32_t flag;
};
constexpr TimeField kTimes[] = {{&ChannelSurvey::activeMs, kSurveyActiveMs, kSurveyHasActive},
                                {&ChannelSurvey::busyMs, kSurveyBusyMs, kSurveyHasBusy},
                                {&ChannelSurvey::rxMs, kSurveyRxMs, kSurveyHasRx},
                                {&ChannelSurvey::txMs, kSurveyTxMs, kSurveyHasTx}};

}  // namespace

Buffer encodeChannelSurvey(const std::vector<ChannelSurvey>& channels) {
    // Channels past kSurveyMaxEntries are dropped, and the count written says how many were kept.
    const size_t count = std::min(channels.size(), kSurveyMaxEntries);
    Buffer buf(kSurveyHeader + count * kSurveyEntrySize, 0);
    putU32(buf, kSurveyCount, static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const ChannelSurvey& c = channels[i];
        const size_t at = kSurveyHeader + i * kSurveyEntrySize;
        // Flags are collected while fields are written and stored last, after every present field
        // has added its bit.
        uint32_t flags = c.inUse ? kSurveyInUse : 0;
        putU32(buf, at + kSurveyFreqMhz, c.freqMhz);
        if (c.noiseDbm) {
            flags |= kSurveyHasNoise;
            putU32(buf, at + kSurveyNoiseDbm, static_cast<uint32_t>(*c.noiseDbm));
        }
        for (const TimeField& t : kTimes) {
            // An absent time leaves its eight bytes zero and its flag clear, so it decodes back to
            // nullopt rather than 0.
            if (!(c.*t.member)) continue;
            flags |= t.flag;
            putU64(buf, at + t.offset, *(c.*t.member));
        }
        putU32(buf, at + kSurveyFlags, flags);
    }
    return buf;
}

std::optional<std::vector<ChannelSurvey>> decodeChannelSurvey(const Buffer& buf) {
    const Bytes bytes(buf);
    if (bytes.size() < kSurveyHeader) return std::nullopt;
    const size_t count = readDword(bytes, kSurveyCount);
    // The count is checked against 1024 first, so count * 48 stays small. A count of 2 needs at
    // least 4 + 96 = 100 bytes; extra bytes are ignored.
    if (count > kSurveyMaxEntries || bytes.size() < kSurveyHeader + count * kSurveyEntrySize) return std::nullopt;
    std::vector<ChannelSurvey> channels(count);
    for (size_t i = 0; i < count; ++i) {
        ChannelSurvey& c = channels[i];
        const size_t at = kSurveyHeader + i * kSurveyEntrySize;
        const uint32_t flags = readDword(bytes, at + kSurveyFlags);
        c.freqMhz = readDword(bytes, at + kSurveyFreqMhz);
        c.inUse = (flags & kSurveyInUse) != 0;
        // Noise is read only when its flag is set; without the flag it stays nullopt even if those
        // bytes are nonzero.
        if (flags & kSurveyHasNoise) c.noiseDbm = readLong(bytes, at + kSurveyNoiseDbm);
        for (const TimeField& t : kTimes)
            if (flags & t.flag) c.*t.member = readQword(bytes, at + t.offset);
    }
    return channels;
}

}  // namespace nimbrela::layout
