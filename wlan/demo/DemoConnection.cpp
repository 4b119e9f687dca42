#include "wlan/demo/DemoConnection.h"

#include <algorithm>

#include "wlan/demo/DemoNoise.h"

namespace nimbrela::demo {

namespace {

constexpr uint64_t kSaltLength = 0x4C494E4B;  // "LINK"

}  // namespace

const std::vector<layout::Mac>& DemoConnection::roamingSet() {
    // "Nimbrela-Office" on 5 GHz at the three ceiling APs (rows of the AP table).
    static const std::vector<layout::Mac> set = {
        {0x24, 0xDE, 0xC6, 0x11, 0x22, 0x38},
        {0x24, 0xDE, 0xC6, 0x55, 0x66, 0x78},
        {0x24, 0xDE, 0xC6, 0x99, 0xAA, 0xB8},
    };
    return set;
}

const std::vector<LinkStep>& DemoConnection::script() {
    static const std::vector<LinkStep> steps = {
        {LinkPhase::Connected, 0, 14},  {LinkPhase::Connected, 1, 9},  // roam
        {LinkPhase::Dropped, 1, 2},                                    // drop-out
        {LinkPhase::Associating, 1, 1}, {LinkPhase::Connected, 1, 8},  // reconnection to the same AP
        {LinkPhase::Connected, 2, 11},                                 // roam
        {LinkPhase::Connected, 0, 7},                                  // roam
        {LinkPhase::Dropped, 0, 1},                                    // a single failed poll
        {LinkPhase::Connected, 2, 12},                                 // reconnection to another AP
        {LinkPhase::Connected, 0, 6},                                  // roam
    };
    return steps;
}

DemoConnection::DemoConnection(uint64_t seed) : seed_(seed) { pollsLeft_ = lengthOf(0, 0); }

int DemoConnection::lengthOf(size_t stepIndex, uint64_t cycle) const {
    const LinkStep& step = script()[stepIndex];
    // Connected stretches vary by a couple of polls; drop-outs keep their length.
    if (step.phase != LinkPhase::Connected) return step.polls;
    return std::max(2, step.polls + noiseRange(noiseHash(seed_, kSaltLength, stepIndex, cycle), -2, 2));
}

void DemoConnection::advance() {
    ++poll_;
    if (--pollsLeft_ > 0) return;
    if (++stepIndex_ == script().size()) {
        stepIndex_ = 0;
        ++cycle_;
    }
    pollsLeft_ = lengthOf(stepIndex_, cycle_);
}

LinkPhase DemoConnection::phase() const { return script()[stepIndex_].phase; }

const layout::Mac& DemoConnection::bssid() const { return roamingSet()[script()[stepIndex_].ap]; }

}  // namespace nimbrela::demo
