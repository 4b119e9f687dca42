// Arbitrary bytes as an imported floor plan: the format and size are read
// from the first bytes without reading past them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "survey/project/PlanFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)nimbrela::survey::inspectPlanFile(std::span<const uint8_t>(data, size));
    return 0;
}
