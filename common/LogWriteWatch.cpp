/*
 * Turns each write outcome into a change for the caller to report; record sets the failing state
 * that failedText and resumedText read.
 */
#include "common/LogWriteWatch.h"

#include "base/UiText.h"

namespace nimbrela {

// Outcomes fail, fail, ok give Failed, None, Resumed. error_ is updated on every failure, so
// failedText shows the latest reason.
LogWriteWatch::Change LogWriteWatch::record(const WriteResult& result) {
    if (!result.ok()) {
        error_ = result.error;
        if (failing_) return Change::None;
        failing_ = true;
        return Change::Failed;
    }
    if (!failing_) return Change::None;
    failing_ = false;
    return Change::Resumed;
}

std::string LogWriteWatch::failedText() const {
    return withArgs(uiText("common", "%1を書き込めません: %2"), {logName_, systemReason(error_)});
}

std::string LogWriteWatch::resumedText() const {
    return withArgs(uiText("common", "%1の書き込みを再開しました"), {logName_});
}

}  // namespace nimbrela
