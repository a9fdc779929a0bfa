// The main of the test programs with windows: an application, offscreen and silent unless
// told otherwise.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Tests run without a display and without a sound card unless told otherwise.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
