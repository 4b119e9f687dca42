#include "common/LogWriteWatch.h"

namespace nimbrela {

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

std::string LogWriteWatch::failedText() const { return logName_ + "を書き込めません: " + systemReason(error_); }

std::string LogWriteWatch::resumedText() const { return logName_ + "の書き込みを再開しました"; }

}  // namespace nimbrela
