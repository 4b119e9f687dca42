/*
 * Parses the capture helper's command line and turns it back into text. captureArgumentsOf takes
 * the interface index with the scan helper's parser, and the plan as "all", "1,6,11" or a bare
 * channel number converted to MHz by channelNumberFrequency. It also takes an optional dwell
 * within the limits, and any other input gives nullopt. captureArgumentTexts writes the same three
 * fields back out. planFrequencies keeps only those plan frequencies that appear in the adapter's
 * usable list.
 */
#include "wlan/monitor/CaptureHelperProtocol.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "wlan/scanrequest/HelperProtocol.h"

namespace nimbrela {

namespace {

// Digits only, at most `maxDigits`, as a number.
std::optional<uint32_t> plainNumber(std::string_view text, size_t maxDigits) {
    // The digit limit and the digit check together keep the value within uint32_t and reject
    // signs, spaces and empty text.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

constexpr uint32_t kNonOverlapping24[] = {2412, 2437, 2462};

}  // namespace

// Examples: 6 gives 2437 and 36 gives 5180; 14 is 2484, off the 5 MHz step, and 15 to 31 or
// anything above 177 give nullopt.
std::optional<uint32_t> channelNumberFrequency(uint32_t channel) {
    if (channel >= 1 && channel <= 13) return 2407 + 5 * channel;
    if (channel == 14) return 2484;
    if (channel >= 32 && channel <= 177) return 5000 + 5 * channel;
    return std::nullopt;
}

std::optional<CaptureArguments> captureArgumentsOf(int argc, const char* const* argv) {
    if ((argc != 3 && argc != 4) || !argv || !argv[1] || !argv[2] || (argc == 4 && !argv[3])) return std::nullopt;
    // The interface index by the scan helper's own rule.
    const char* const indexOnly[] = {argv[0], argv[1], nullptr};
    // Passing argc 2 means its count check sees only the program name and the index.
    const auto ifindex = helperInterfaceIndex(2, indexOnly);
    if (!ifindex) return std::nullopt;
    CaptureArguments a;
    a.ifindex = *ifindex;
    const std::string_view plan(argv[2]);
    if (plan == "all") {
        a.plan = ChannelPlan::AllSupported;
    } else if (plan == "1,6,11") {
        a.plan = ChannelPlan::NonOverlapping24;
    } else {
        const auto channel = plainNumber(plan, 3);
        const auto freq = channel ? channelNumberFrequency(*channel) : std::nullopt;
        if (!freq) return std::nullopt;
        a.plan = ChannelPlan::One;
        a.freqMhz = *freq;
    }
    if (argc == 4) {
        const auto dwell = plainNumber(argv[3], 5);
        // Five digits let a too-large value through to the range check; when no dwell is given,
        // the default 200 stays.
        if (!dwell || *dwell < kMinDwellMs || *dwell > kMaxDwellMs) return std::nullopt;
        a.dwellMs = *dwell;
    }
    return a;
}

std::vector<std::string> captureArgumentTexts(const CaptureArguments& a) {
    std::string plan = "all";
    if (a.plan == ChannelPlan::NonOverlapping24) plan = "1,6,11";
    // Reverses channelNumberFrequency: 2437 gives 6, 2484 gives 14 and 5180 gives 36.
    if (a.plan == ChannelPlan::One) plan = std::to_string(a.freqMhz < 5000 ? (a.freqMhz == 2484 ? 14 : (a.freqMhz - 2407) / 5)
                                                                         : (a.freqMhz - 5000) / 5);
    // The dwell is always written, so the helper gets an explicit 200 when the default is used.
    return {std::to_string(a.ifindex), plan, std::to_string(a.dwellMs)};
}

// A frequency the adapter cannot use is dropped, so the result may be empty; AllSupported keeps
// the adapter's own order.
std::vector<uint32_t> planFrequencies(const CaptureArguments& a, const std::vector<uint32_t>& usableMhz) {
    const auto usable = [&usableMhz](uint32_t f) {
        return std::find(usableMhz.begin(), usableMhz.end(), f) != usableMhz.end();
    };
    std::vector<uint32_t> plan;
    switch (a.plan) {
    case ChannelPlan::AllSupported: plan = usableMhz; break;
    case ChannelPlan::NonOverlapping24:
        for (uint32_t f : kNonOverlapping24)
            if (usable(f)) plan.push_back(f);
        break;
    case ChannelPlan::One:
        if (usable(a.freqMhz)) plan.push_back(a.freqMhz);
        break;
    }
    return plan;
}

}  // namespace nimbrela
