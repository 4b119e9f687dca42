// Test entry point: window tests run on Qt's offscreen platform, so the
// platform is chosen before any application object exists. Tests write times
// as local times; the time zone is fixed, so that none meets a summer-time
// change wherever it runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#ifdef NIMBRELA_WITH_GUI
#include <QApplication>
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "UTC0", 1);
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
#ifdef NIMBRELA_WITH_GUI
    QApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
