#include "views/DetailWindows.h"

#include "views/Form3.h"
#include "views/Form4.h"
#include "views/Form6.h"
#include "views/Form7.h"

namespace nimbrela {

DetailWindows::DetailWindows(Clipboard& clipboard, std::function<AdapterInfo()> readAdapter,
                             std::function<ConnInfo()> readConnection)
    : clipboard_(clipboard), readAdapter_(std::move(readAdapter)), readConnection_(std::move(readConnection)) {}

DetailWindows::~DetailWindows() = default;

GroupWindowApi& DetailWindows::groupWindow() {
    if (!form3_) form3_ = std::make_unique<Form3>();
    return *form3_;
}

ReportWindowApi& DetailWindows::reportWindow() {
    if (!form4_) form4_ = std::make_unique<Form4>(clipboard_);
    return *form4_;
}

IeDetailWindowApi& DetailWindows::ieDetailWindow() {
    if (!form7_ || form7_->discarded()) form7_ = std::make_unique<Form7>(clipboard_);
    return *form7_;
}

AdapterWindowApi& DetailWindows::adapterWindow() {
    if (!form6_ || form6_->discarded()) form6_ = std::make_unique<Form6>(clipboard_, readAdapter_, readConnection_);
    return *form6_;
}

Form6* DetailWindows::form6() const { return form6_ && !form6_->discarded() ? form6_.get() : nullptr; }
Form7* DetailWindows::form7() const { return form7_ && !form7_->discarded() ? form7_.get() : nullptr; }

void DetailWindows::closeAll() {
    form3_.reset();
    form4_.reset();
    form6_.reset();
    form7_.reset();
}

}  // namespace nimbrela
