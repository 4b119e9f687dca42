#pragma once

// The channel survey answer (WlanOpcode::ChannelSurvey), a Linux addition in
// the range the platform leaves to implementations: ULONG count (0), then per
// channel 48 bytes: ULONG frequency in MHz (0), ULONG flags (4: which fields
// the driver gave, below), LONG noise in dBm (8), 4 bytes unused, then the
// active, busy, receive and transmit times in ms as ULONGLONG (16, 24, 32, 40).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "wlan/ChannelSurvey.h"
#include "wlan/service/WlanService.h"

namespace nimbrela::layout {

constexpr size_t kSurveyCount = 0;
constexpr size_t kSurveyHeader = 4;
constexpr size_t kSurveyEntrySize = 48;
constexpr size_t kSurveyMaxEntries = 1024;  // more channels than any adapter tunes to
constexpr size_t kSurveyFreqMhz = 0;
constexpr size_t kSurveyFlags = 4;
constexpr size_t kSurveyNoiseDbm = 8;
constexpr size_t kSurveyActiveMs = 16;
constexpr size_t kSurveyBusyMs = 24;
constexpr size_t kSurveyRxMs = 32;
constexpr size_t kSurveyTxMs = 40;
constexpr uint32_t kSurveyHasNoise = 1;
constexpr uint32_t kSurveyHasActive = 2;
constexpr uint32_t kSurveyHasBusy = 4;
constexpr uint32_t kSurveyHasRx = 8;
constexpr uint32_t kSurveyHasTx = 16;
constexpr uint32_t kSurveyInUse = 32;

// At most kSurveyMaxEntries channels are written.
Buffer encodeChannelSurvey(const std::vector<ChannelSurvey>& channels);
// nullopt when the buffer is shorter than its count says or the count is
// beyond kSurveyMaxEntries.
std::optional<std::vector<ChannelSurvey>> decodeChannelSurvey(const Buffer& buf);

}  // namespace nimbrela::layout
