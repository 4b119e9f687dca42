#pragma once

// Why a call of the WLAN service failed. Nothing outside the program reads
// these: no status number is printed or stored, so they are names only.

#include <cstdint>

namespace nimbrela {

enum class WlanError : uint8_t {
    None,          // the call succeeded
    NotFound,      // no such interface
    InvalidState,  // not associated, radio off
    AccessDenied,  // e.g. a scan without CAP_NET_ADMIN
    Busy,          // a scan is already running
    NotSupported,
    Generic,
};

// The service's error for an errno from the kernel.
WlanError statusOfErrno(int error);

}  // namespace nimbrela
