#pragma once

// What became of a request for a new scan, whichever way it went: through
// NetworkManager or iwd over D-Bus, or through the small helper that alone
// holds CAP_NET_ADMIN. The text is the refusing side's own words.

#include <cstdint>
#include <string>

#include "wlan/service/WlanError.h"

namespace nimbrela {

// The ways a scan can be asked for, in the order they are tried.
enum class ScanPath { NetworkManager, Iwd, Helper };

struct ScanReply {
    enum class Outcome {
        Accepted,       // a scan runs now
        Busy,           // a scan is already under way: its results are coming
        NotAuthorized,  // polkit or the D-Bus policy said no; the helper has no capability
        KernelRefused,  // the kernel said no (errno and its extended-ack text)
        RateLimited,    // asked again too soon
        Unavailable,    // this way cannot ask (no helper, the device is not ready, no answer)
    };
    Outcome outcome = Outcome::Unavailable;
    int error = 0;     // the kernel's errno for KernelRefused
    std::string text;  // the refusing side's words, "" when it gave none
};

// The WLAN service's error for a reply: a busy radio counts as accepted, as
// the platform service answers a request during a running scan.
WlanError statusOfScanReply(const ScanReply& reply);

// "NetworkManager (D-Bus RequestScan)" and the like: how `nimbrela adapter` names a path.
std::string scanPathName(ScanPath path);

// The user's text for a reply that was not accepted, e.g.
// "NetworkManager が許可しませんでした (polkit): Not authorized"; "" for an accepted one.
std::string scanReplyText(ScanPath path, const ScanReply& reply);

}  // namespace nimbrela
