#pragma once

// What a site survey records: floors with their plans, the points where the
// surveyor stood, and at each point every BSS heard. Positions are metres on
// the floor's plan, from its top-left corner, y pointing down as on the plan.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/ApNames.h"
#include "wlan/Band.h"
#include "wlan/MacAddress.h"
#include "floor/PlanPoint.h"
#include "survey/project/OutdoorData.h"
#include "survey/active/ActiveTest.h"

namespace nimbrela::survey {

// Wall-clock time of a recording, in milliseconds since the Unix epoch (UTC).
using SurveyTime = std::chrono::sys_time<std::chrono::milliseconds>;

enum class PlanKind : uint8_t {
    None,   // no plan yet: the points alone
    Demo,   // the demo environment's office, drawn by the program
    Image,  // an imported picture or PDF page
};

struct Floor {
    int64_t id = 0;
    std::string name;
    PlanKind planKind = PlanKind::None;
    std::string planFormat;          // "png", "jpeg", "svg" or "pdf" for an image plan
    std::vector<uint8_t> planBytes;  // the imported file as it was
    int planPage = 0;                // page of a PDF plan, from 0
    double metresPerPixel = 0;       // scale of an image plan, 0 until it is set
    double widthM = 0;               // extent of the plan, 0 when not known
    double heightM = 0;
    bool operator==(const Floor&) const = default;
};

// A BSS as it was heard: its identity and what the scan table shows of it.
// A BSS that changes channel during a survey appears once per channel.
struct BssInfo {
    MacAddress bssid;
    std::string ssid;
    Band band = Band::Unknown;
    int32_t ch = 0;
    int32_t widthMhz = 0;
    std::string security;
    std::string phy;  // "11ax" ...
    int32_t maxRateMbps = 0;
    bool operator==(const BssInfo&) const = default;
};

// One BSS at one point.
struct Reading {
    uint32_t bss = 0;                 // index into Project::bsses
    int32_t rssiDbm = 0;              // averaged over the scans of the point
    std::optional<int32_t> noiseDbm;  // the adapter's noise figure, when the source has it
    int32_t staCount = -1;            // -1 not reported
    int32_t chUtil = -1;              // percent, -1 not reported
    bool operator==(const Reading&) const = default;
};

// How busy one channel was at a point, as the adapter measured it (its survey
// data between the last two scans there).
struct ChannelUse {
    uint32_t freqMhz = 0;
    std::optional<int32_t> busyPermille;  // 0..1000; nullopt where the driver gives no busy time
    std::optional<int32_t> noiseDbm;
    bool operator==(const ChannelUse&) const = default;
};

struct SurveyPoint {
    int64_t id = 0;
    int64_t floorId = 0;
    PlanPoint at;
    SurveyTime time{};
    bool enabled = true;  // a disabled point is kept but left out of the maps
    std::vector<Reading> readings;
    // The active tests run there, in the order they ran; a test run again replaces its result.
    std::vector<ActiveResult> active;
    std::vector<ChannelUse> channelUse;  // lowest frequency first; empty where the source has no survey data
    bool operator==(const SurveyPoint&) const = default;
};

// A BSS heard at a point, before the store gives it an index.
struct HeardBss {
    BssInfo bss;
    int32_t rssiDbm = 0;
    std::optional<int32_t> noiseDbm;
    int32_t staCount = -1;
    int32_t chUtil = -1;
};

// The whole project in memory.
struct Project {
    std::vector<Floor> floors;
    std::vector<BssInfo> bsses;
    std::vector<SurveyPoint> points;  // in the order they were recorded
    std::vector<OutdoorArea> outdoorAreas;
    std::vector<TrackFix> track;  // in the order the reports arrived
    ApNames apNames;                  // the user's names for the APs
    // The throughput and latency terms of the requirement profiles.
    std::vector<RequirementTerm> requirementTerms;

    const Floor* floorNamed(const std::string& name) const;
    const Floor* floorById(int64_t id) const;
    const SurveyPoint* pointById(int64_t id) const;
    const OutdoorArea* outdoorArea(int64_t floorId) const;
};

}  // namespace nimbrela::survey
