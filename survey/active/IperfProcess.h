#pragma once

// One iperf test (TCP down, TCP up or UDP) through libiperf, in a child
// process of its own.
//
// Why a child process: libiperf blocks in its own select loop for the whole
// test, has no call that stops a running test from another thread, and keeps
// process-wide state (i_errno, signal handlers it may install, timers, stdout
// for its JSON). Its connect timeout covers only the start. Run in a thread,
// a cancelled or hung test could only be waited out, and a stray fault would
// take the window down with it. In a forked child the test is stopped at once
// by SIGKILL, the server sees the connection close and is free for the next
// test, and nothing of libiperf's state reaches this process. The child uses
// only libiperf and writes its report to a pipe; the parent reaps it before
// returning, so no process or thread outlives the call.

#include <functional>
#include <stop_token>

#include "survey/active/ActiveTest.h"

namespace nimbrela::survey {

// Runs `test` (not Latency) against the request's server. Returns the
// outcome; a stop request kills the test and gives a failure "中止しました".
TestOutcome runIperfTest(ActiveTest test, const ActiveRequest& request, std::stop_token stop);

}  // namespace nimbrela::survey
