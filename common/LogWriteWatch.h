#pragma once

// What the user is told about a log's writes: the first failure of a run of
// failures, with the system's reason, and the first write that works again.
// Writes in between change nothing, so a full disk is said once, not at every
// scan.

#include <string>
#include <string_view>

#include "base/FileWrite.h"

namespace nimbrela {

class LogWriteWatch {
public:
    enum class Change { None, Failed, Resumed };

    // `logName` names the log in the texts, e.g. "CSVログ".
    explicit LogWriteWatch(std::string_view logName) : logName_(logName) {}

    // Takes the outcome of one write.
    Change record(const WriteResult& result);

    bool failing() const { return failing_; }
    // "CSVログを書き込めません: ディスクの空きがありません" (the latest failure's reason).
    std::string failedText() const;
    // "CSVログの書き込みを再開しました"
    std::string resumedText() const;

private:
    std::string logName_;
    bool failing_ = false;
    int error_ = 0;
};

}  // namespace nimbrela
