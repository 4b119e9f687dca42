#pragma once

// The figures of an iperf3 client's JSON report. Only the few numbers the
// survey keeps are read: a small reader of its own, bounds-checked, so that
// nothing depends on the JSON library libiperf carries inside.

#include <optional>
#include <string>
#include <string_view>

#include "survey/active/ActiveTest.h"

namespace nimbrela::survey {

// The number at `path` (object keys from the top, e.g. {"end", "sum", "jitter_ms"});
// nullopt when the text is not JSON, the path is missing or not a number.
std::optional<double> jsonNumber(std::string_view json, std::initializer_list<std::string_view> path);
// The text at `path`, or nullopt.
std::optional<std::string> jsonText(std::string_view json, std::initializer_list<std::string_view> path);

// The outcome of one iperf test from its report: TCP tests the receiver's
// rate, the UDP test the receiver's jitter and loss. A report without those
// figures (or with an "error") is a failure with its reason.
TestOutcome iperfOutcome(ActiveTest test, std::string_view json);

}  // namespace nimbrela::survey
