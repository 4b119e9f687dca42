// Test entry point: window tests run on Qt's offscreen platform, so the
// platform is chosen before any application object exists.
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef NIMBRELA_WITH_GUI
#include <QApplication>
#endif

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
#ifdef NIMBRELA_WITH_GUI
    QApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
