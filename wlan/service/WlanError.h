#pragma once

// The WLAN service's status for what the kernel answered: both the kernel
// backend and the scan requesters give their failures in these terms.

#include <cstdint>

#include "wlan/service/WlanService.h"

namespace nimbrela {

// The service's status code for an errno from the kernel.
uint32_t statusOfErrno(int error);

}  // namespace nimbrela
