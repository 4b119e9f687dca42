#pragma once

// Typed values written as the texts a reader of a test knows them by.

#include <stdexcept>
#include <string>
#include <string_view>

#include "wlan/MacAddress.h"

namespace nimbrela::testing {

// The address of "00:1D:73:0A:BB:C4"; a text that is no address fails the test's setup loudly.
inline MacAddress mac(std::string_view text) {
    const auto parsed = MacAddress::parse(text);
    if (!parsed) throw std::invalid_argument("no MAC address: " + std::string(text));
    return *parsed;
}

}  // namespace nimbrela::testing
