#pragma once

// What nimbrela-capture-helper and the program that starts it agree on: its
// arguments (an interface index, a channel plan, a dwell time), the exit
// statuses, and the one line it prints on standard error when it stops early.
// Its standard output is a pcapng stream of radiotap frames. Plain C++
// without dependencies, so the helper stays small.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nimbrela {

inline constexpr const char* kCaptureHelperName = "nimbrela-capture-helper";

enum CaptureHelperExit : int {
    kCaptureStopped = 0,         // stopped by a signal or the reader closing the pipe
    kCaptureKernelRefused = 1,   // the line: errno, a space, the kernel's text (EPERM: no capability)
    kCaptureBadArguments = 2,
    kCaptureNotWireless = 3,     // the index names no wireless interface
    kCaptureNoNl80211 = 4,       // the kernel's nl80211 could not be reached
    kCaptureNoChannels = 5,      // the plan leaves no channel the adapter can use
};

enum class ChannelPlan : uint8_t {
    AllSupported,  // "all": every channel the adapter may use
    NonOverlapping24,  // "1,6,11"
    One,           // a channel number: 1-14 (2.4 GHz) or 32-177 (5 GHz)
};

struct CaptureArguments {
    uint32_t ifindex = 0;
    ChannelPlan plan = ChannelPlan::AllSupported;
    uint32_t freqMhz = 0;  // ChannelPlan::One
    uint32_t dwellMs = 200;
};

inline constexpr uint32_t kDefaultDwellMs = 200;
inline constexpr uint32_t kMinDwellMs = 20;
inline constexpr uint32_t kMaxDwellMs = 10'000;

// IFINDEX PLAN [DWELL_MS]: the index as the scan helper takes it, the plan
// "all", "1,6,11" or one channel number, the dwell 20 to 10000 ms (default
// 200). nullopt for anything else.
std::optional<CaptureArguments> captureArgumentsOf(int argc, const char* const* argv);
// The arguments as the program passes them (the helper's own name not included).
std::vector<std::string> captureArgumentTexts(const CaptureArguments& arguments);
// The frequencies the plan visits among those the adapter may use, in order.
std::vector<uint32_t> planFrequencies(const CaptureArguments& arguments, const std::vector<uint32_t>& usableMhz);
// The frequency of a channel number: 1-14 in 2.4 GHz, 32-177 in 5 GHz.
std::optional<uint32_t> channelNumberFrequency(uint32_t channel);

}  // namespace nimbrela
