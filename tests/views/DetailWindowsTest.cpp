// Who owns the detail windows: the group and report windows live on hidden,
// the IE detail and adapter windows are built anew after a close by the user.

#include <gtest/gtest.h>

#include "support/FakeDialogs.h"
#include "support/UserActions.h"
#include "views/AdapterWindow.h"
#include "views/DetailSamples.h"
#include "views/DetailWindows.h"
#include "views/GroupWindow.h"
#include "views/IeDetailWindow.h"
#include "views/ReportWindow.h"
#include "views/TextBox.h"

namespace nimbrela {
namespace {

// Group and report windows survive a user close as the same hidden object, so their accessors
// return the same pointer afterwards. IE detail and adapter windows are dropped on close: their
// existing accessor returns null, and the next accessor call builds a fresh window.
TEST(DetailWindowsTest, HiddenWindowsLiveOnDiscardedOnesAreRebuilt) {
    FakeClipboard clip;
    // demoAdapter is the adapter source here, which is why the rebuilt adapter window shows the
    // demo description.
    DetailWindows windows(clip, kReportClock, demoAdapter, nullptr);

    windows.groupWindow().showGroup("AA", members(2));
    GroupWindow* group = windows.existingGroupWindow();
    closeByUser(group);
    EXPECT_EQ(&windows.groupWindow(), static_cast<GroupWindowApi*>(group));

    windows.reportWindow().showReport({heard("a", 0x0b, Band::Ghz2_4, 1, -50)});
    ReportWindow* report = windows.existingReportWindow();
    closeByUser(report);
    EXPECT_FALSE(report->isVisible());
    EXPECT_EQ(&windows.reportWindow(), static_cast<ReportWindowApi*>(report));

    windows.ieDetailWindow().showIeDetail("a", "b", 1, Band::Ghz2_4, "11n", "HT", {}, {});
    ASSERT_NE(windows.existingIeDetailWindow(), nullptr);
    // The window is resized before closing, so the design-size check after rebuilding proves it is
    // a new window and not the old one shown again.
    windows.existingIeDetailWindow()->resize(700, 500);
    closeByUser(windows.existingIeDetailWindow());
    EXPECT_EQ(windows.existingIeDetailWindow(), nullptr);
    windows.ieDetailWindow().showIeDetail("c", "d", 2, Band::Ghz2_4, "11n", "", {}, {});
    ASSERT_NE(windows.existingIeDetailWindow(), nullptr);
    EXPECT_EQ(windows.existingIeDetailWindow()->size(), QSize(480, 340));  // a new window at its design size
    EXPECT_TRUE(windows.existingIeDetailWindow()->isVisible());

    windows.adapterWindow().showAdapter();
    ASSERT_NE(windows.existingAdapterWindow(), nullptr);
    closeByUser(windows.existingAdapterWindow());
    EXPECT_EQ(windows.existingAdapterWindow(), nullptr);
    windows.adapterWindow().showAdapter();
    ASSERT_NE(windows.existingAdapterWindow(), nullptr);
    EXPECT_NE(boxText(windows.existingAdapterWindow()->controls().adapterBox).find("wlan0 (iwlwifi)"),
              std::string::npos);

    // closeAll also releases the windows that outlive a user close, so both existing accessors
    // return null afterwards.
    windows.closeAll();
    EXPECT_EQ(windows.existingGroupWindow(), nullptr);
    EXPECT_EQ(windows.existingReportWindow(), nullptr);
}

}  // namespace
}  // namespace nimbrela
