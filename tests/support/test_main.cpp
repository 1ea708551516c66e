// Entry of every test executable: one GLUT window per process, created once
// when the tests start (not when they are only listed), with the program's own
// start-up state. Tests call the callbacks directly.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "glut_spy.h"
#include "glwindow/shown_window.h"
#include "src/app/graphics.h"
#include "src/app/window.h"
#include "src/camera/camera.h"

namespace {

class GlutWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) {
            std::cerr << "DISPLAY is not set: run the tests through scripts/test" << std::endl;
            std::exit(2);
        }
        glwindow::initToolkit("axisdrag-tests");
        const int window = createProgramWindow();
        initGraphics();
        initCamera();

        // The test window keeps a display callback of its own, so that
        // pumping events never runs the program's display behind a test's
        // back. A shared server under a full parallel run can take a while
        // to show it.
        if (!glwindow::awaitShown({window}, std::chrono::seconds(30))) {
            std::cerr << "the test window was never shown" << std::endl;
            std::exit(2);
        }
        // Leave the state as start-up leaves it: the projection matrix selected.
        initGraphics();
        glutSpy::reset();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GlutWindowEnvironment);  // owned by gtest
    return RUN_ALL_TESTS();
}
