#include "tools/toolkit/toolkit_session.h"

#include <GL/freeglut.h>

#include <iostream>

#include "driver/driver.h"
#include "glwindow/shown_window.h"
#include "src/app/graphics.h"
#include "src/app/window.h"
#include "src/camera/camera.h"

namespace toolkit {

ToolkitSession::~ToolkitSession()
{
    if (window_ != 0) {
        glutDestroyWindow(window_);
    }
    if (started_) {
        glutExit();
    }
}

void ToolkitSession::openProgramWindow()
{
    glwindow::initToolkit(tool_.c_str());
    started_ = true;
    window_ = createProgramWindow();
    if (!glwindow::awaitShown({window_}, driver::kDefaultTimeout)) {
        throw driver::Error("the program's window was never shown");
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] != windowWidth || viewport[3] != windowHeight) {
        std::cerr << tool_ << ": the window was shown at " << viewport[2] << " x " << viewport[3]
                  << "; using the program's " << windowWidth << " x " << windowHeight
                  << " instead\n";
        glViewport(0, 0, windowWidth, windowHeight);
    }
    initGraphics();
    initCamera();
}

}  // namespace toolkit
