#pragma once

// The active tests of `nimbrela survey --iperf HOST[:PORT]`: after the scans
// of each point, the tests against the server, with a progress line per test
// on standard error, stored with the point. A failed test is stored as such;
// SIGINT or SIGTERM ends the test in progress and the survey.

#include <optional>
#include <ostream>
#include <string>

#include "app/OwnOptions.h"
#include "survey/active/ActiveTest.h"
#include "survey/project/ProjectStore.h"
#include "wlan/WlanClient.h"

namespace nimbrela {

// The request of --iperf, --tests and --seconds; nullopt without --iperf or
// on an error (then `error` is set).
std::optional<survey::ActiveRequest> activeRequestOf(const OwnOptions& options, std::string& error);

// The requirement terms of --require PROFILE:MAP<=N (or >=); an error sets `error`.
std::vector<survey::RequirementTerm> requirementTermsOf(const OwnOptions& options, std::string& error);

// Runs the tests at the recorded point and stores them; false when the run
// was stopped by a signal or the store failed (said on `err`).
bool measureAtPoint(survey::ProjectStore& store, int64_t pointId, const survey::ActiveRequest& request,
                    WlanClient& client, std::ostream& err);

}  // namespace nimbrela
