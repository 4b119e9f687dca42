#pragma once

// The active tests of one point, one after another: before each, the link
// that is about to carry it is read, so that every result names the AP, the
// signal and the rates it was measured through. Blocking; a stop request
// ends the test in progress (recorded as cancelled) and runs no more.

#include <functional>
#include <stop_token>
#include <vector>

#include "survey/active/ActiveTest.h"
#include "wlan/ConnectionQueries.h"

namespace nimbrela::survey {

struct ActiveProgress {
    ActiveTest test = ActiveTest::Down;
    size_t index = 0;  // of the test starting, from 0
    size_t count = 0;
};

using LinkReader = std::function<LinkSnapshot()>;
using ProgressSink = std::function<void(const ActiveProgress&)>;
using ResultSink = std::function<void(const ActiveResult&)>;

// The link as the connection query reports it.
LinkSnapshot linkOf(const ConnInfo& connection);

std::vector<ActiveResult> runActiveTests(const ActiveRequest& request, const LinkReader& readLink,
                                         std::stop_token stop, const ProgressSink& progress = {},
                                         const ResultSink& finished = {});

// One line for the user: "TCP下り 941.2 Mbit/s", "UDP ジッタ 0.02 ms、損失 0 %",
// "遅延 中央値 0.05 ms、95% 0.09 ms (TCP接続)", "TCP上り 測定失敗: reason".
std::string resultText(const ActiveResult& result);

}  // namespace nimbrela::survey
