#pragma once

// A scan request through nimbrela-scan-helper, the small program that alone
// holds CAP_NET_ADMIN: started with the interface index and an empty
// environment, waited for (bounded), its exit status and line read back.

#include <chrono>
#include <cstdint>
#include <string>

#include "wlan/scanrequest/ScanReply.h"

namespace nimbrela {

// The helper of the program at `programPath`: beside it, else in
// ../libexec/nimbrela/ from its folder; "" when neither exists.
std::string findScanHelper(const std::string& programPath);
// The same for a helper of another name (nimbrela-capture-helper), beside the running program.
std::string findOwnHelper(const char* helperName);
// The helper of the running program.
std::string findOwnScanHelper();

// Whether the helper is there and may raise CAP_NET_ADMIN (the file carries
// the capability in its permitted set, or the caller is root).
bool scanHelperCanScan(const std::string& helperPath);

// Runs the helper for the interface `ifindex` and reads its reply; a helper
// that has not ended after `timeout` is stopped.
ScanReply requestHelperScan(const std::string& helperPath, uint32_t ifindex, std::chrono::milliseconds timeout);

// How the helper's exit status and line read as a reply.
ScanReply helperReplyOf(int exitStatus, const std::string& line);

}  // namespace nimbrela
