#pragma once

// An in-memory WLAN service that serves buffers set by a test and records
// what it was asked.

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "wlan/service/WlanService.h"

namespace nimbrela {

class FakeWlanService : public WlanService {
public:
    // Answers; a missing query answer fails with WlanError::InvalidState.
    WlanError openStatus = WlanError::None;
    WlanError enumStatus = WlanError::None;
    WlanError scanStatus = WlanError::None;
    WlanError bssListStatus = WlanError::None;
    Buffer interfaces;
    Buffer bssList;
    std::map<WlanOpcode, Buffer> queries;
    std::string errorText;  // the words a failure comes with
    // A descriptor a test makes readable (the read end of a non-blocking pipe) to say that
    // new results are ready; -1: a source that is only polled.
    int readyFd = -1;
    std::optional<uint64_t> clockNow;  // hostClockNow(), 100 ns units

    // What was asked.
    int openCount = 0;
    int closeCount = 0;
    std::vector<Guid> scannedGuids;
    std::vector<Guid> bssListGuids;
    std::vector<std::pair<Guid, WlanOpcode>> queried;

    std::optional<uint64_t> hostClockNow() const override { return clockNow; }
    WlanError openHandle(WlanHandle& handle) override {
        if (openStatus != WlanError::None) return openStatus;
        handle = static_cast<WlanHandle>(++openCount);
        return WlanError::None;
    }
    void closeHandle(WlanHandle) override { ++closeCount; }
    WlanError enumInterfaces(WlanHandle, Buffer& out) override {
        if (enumStatus != WlanError::None) return enumStatus;
        out = interfaces;
        return WlanError::None;
    }
    WlanError scan(WlanHandle, const Guid& iface) override {
        scannedGuids.push_back(iface);
        return scanStatus;
    }
    WlanError getNetworkBssList(WlanHandle, const Guid& iface, Buffer& out) override {
        bssListGuids.push_back(iface);
        if (bssListStatus != WlanError::None) return bssListStatus;
        out = bssList;
        return WlanError::None;
    }
    WlanError queryInterface(WlanHandle, const Guid& iface, WlanOpcode opcode, Buffer& out) override {
        queried.emplace_back(iface, opcode);
        const auto it = queries.find(opcode);
        if (it == queries.end()) return WlanError::InvalidState;
        out = it->second;
        return WlanError::None;
    }
    int resultsReadyFd() override { return readyFd; }
    bool takeResultsReady() override {
        char bytes[64];
        return readyFd >= 0 && ::read(readyFd, bytes, sizeof bytes) > 0;
    }
    std::string lastErrorText() const override { return errorText; }
    // Handles still open: a leak check for tests.
    int openHandles() const { return openCount - closeCount; }
};

}  // namespace nimbrela
