/*
 * WlanSession opens a service handle when constructed and closes it when it leaves scope, and in
 * between it passes calls through to the service. The first test scope shows one handle open
 * inside it and none after. A session whose open was refused returns that same error from every
 * call and reaches neither scan, BSS list nor query on the service.
 */
#include <gtest/gtest.h>

#include "wlan/WlanSession.h"
#include "wlan/service/FakeWlanService.h"
#include "wlan/service/Layouts.h"

namespace nimbrela {
namespace {

TEST(WlanSession, ClosesWhatItOpenedAndNothingElse) {
    FakeWlanService service;
    service.interfaces = layout::encodeInterfaceList({{Guid{1}, u"wlan0", layout::kStateConnected}});
    {
        WlanSession session(service);
        EXPECT_TRUE(session.isOpen());
        Buffer list;
        EXPECT_EQ(session.enumInterfaces(list), WlanError::None);
        EXPECT_EQ(list, service.interfaces);
        EXPECT_EQ(service.openHandles(), 1);
    }
    EXPECT_EQ(service.openHandles(), 0);

    // A session the service refused asks nothing and closes nothing.
    service.openStatus = WlanError::AccessDenied;
    {
        WlanSession refused(service);
        EXPECT_FALSE(refused.isOpen());
        Buffer out;
        EXPECT_EQ(refused.enumInterfaces(out), WlanError::AccessDenied);
        EXPECT_EQ(refused.scan(Guid{1}), WlanError::AccessDenied);
        EXPECT_EQ(refused.getNetworkBssList(Guid{1}, out), WlanError::AccessDenied);
        EXPECT_EQ(refused.queryInterface(Guid{1}, WlanOpcode::Statistics, out), WlanError::AccessDenied);
    }
    // The single close belongs to the first session; the refused one closes nothing.
    EXPECT_EQ(service.closeCount, 1);
    EXPECT_TRUE(service.scannedGuids.empty());
    EXPECT_TRUE(service.bssListGuids.empty());
    EXPECT_TRUE(service.queried.empty());
}

}  // namespace
}  // namespace nimbrela
