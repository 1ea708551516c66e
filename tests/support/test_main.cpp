// Entry of every test executable: one GLUT window per process, created once
// when the tests start (not when they are only listed), with the program's own
// start-up state. Tests call the callbacks directly.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/graphics.h"
#include "app/window.h"
#include "camera/camera.h"
#include "glut_spy.h"

namespace {

bool windowShown = false;

// The test window's own display callback, so that pumping events never runs
// the program's display behind a test's back.
void markShown()
{
    windowShown = true;
}

class GlutWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) {
            std::cerr << "DISPLAY is not set: run the tests through scripts/test" << std::endl;
            std::exit(2);
        }
        int argc = 1;
        char name[] = "axisdrag-tests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        createProgramWindow();
        glutDisplayFunc(markShown);
        initGraphics();
        initCamera();

        // Wait until the server has shown the window and the toolkit has set
        // the viewport from it; a shared server under a full parallel run
        // can take a while.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!windowShown && std::chrono::steady_clock::now() < deadline) {
            glutMainLoopEvent();
        }
        if (!windowShown) {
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
