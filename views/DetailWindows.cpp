/*
 * Builds the four detail windows lazily and hands them out through their Api interfaces. The
 * clipboard, clock and adapter readers are stored at construction and passed into each window when
 * it is built. The group and report windows, once built, are kept until closeAll. The IE detail
 * and adapter windows are rebuilt whenever they report themselves discarded, and the existing*
 * accessors return null for a discarded one.
 */
#include "views/DetailWindows.h"

#include "views/GroupWindow.h"
#include "views/ReportWindow.h"
#include "views/AdapterWindow.h"
#include "views/IeDetailWindow.h"

namespace nimbrela {

DetailWindows::DetailWindows(Clipboard& clipboard, const Clock& clock, std::function<AdapterInfo()> readAdapter,
                             std::function<ConnInfo()> readConnection)
    : clipboard_(clipboard),
      clock_(clock),
      readAdapter_(std::move(readAdapter)),
      readConnection_(std::move(readConnection)) {}

// Defined here, where the window classes are complete types, because the unique_ptr members need
// them to destroy their windows.
DetailWindows::~DetailWindows() = default;

GroupWindowApi& DetailWindows::groupWindow() {
    if (!groupWindow_) groupWindow_ = std::make_unique<GroupWindow>();
    return *groupWindow_;
}

ReportWindowApi& DetailWindows::reportWindow() {
    if (!reportWindow_) reportWindow_ = std::make_unique<ReportWindow>(clipboard_, clock_);
    return *reportWindow_;
}

IeDetailWindowApi& DetailWindows::ieDetailWindow() {
    // Assigning the new window destroys the discarded one, so a reference returned before the
    // close does not survive this call.
    if (!ieDetailWindow_ || ieDetailWindow_->discarded())
        ieDetailWindow_ = std::make_unique<IeDetailWindow>(clipboard_);
    return *ieDetailWindow_;
}

AdapterWindowApi& DetailWindows::adapterWindow() {
    if (!adapterWindow_ || adapterWindow_->discarded())
        adapterWindow_ = std::make_unique<AdapterWindow>(clipboard_, readAdapter_, readConnection_);
    return *adapterWindow_;
}

// Null both before the first build and after the user closed the window.
AdapterWindow* DetailWindows::existingAdapterWindow() const {
    return adapterWindow_ && !adapterWindow_->discarded() ? adapterWindow_.get() : nullptr;
}
IeDetailWindow* DetailWindows::existingIeDetailWindow() const {
    return ieDetailWindow_ && !ieDetailWindow_->discarded() ? ieDetailWindow_.get() : nullptr;
}

// Resetting every pointer destroys each window that was built; later calls to the getters would
// build new ones.
void DetailWindows::closeAll() {
    groupWindow_.reset();
    reportWindow_.reset();
    adapterWindow_.reset();
    ieDetailWindow_.reset();
}

}  // namespace nimbrela
