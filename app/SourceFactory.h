#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "wlan/service/WlanService.h"

namespace nimbrela {

struct SourceResult {
    std::unique_ptr<WlanService> service;
    std::string error;  // a message for the user when service is null
    std::string notice; // a message for the user beside a usable service (a truncated capture)
};

// Builds the radio source the command line asks for.
SourceResult makeWlanService(const CommandLine& commandLine);

}  // namespace nimbrela
