// axisdrag-web-oracle frame OUT.png
//     the program's first frame as its display callback draws it natively,
//     read back before the buffers swap, on a private Xvfb.
#include <GL/freeglut.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "driver/private_display.h"
#include "glwindow/frame_readback.h"
#include "glwindow/shown_window.h"
#include "src/app/graphics.h"
#include "src/app/window.h"
#include "src/camera/camera.h"
#include "src/scene/scene.h"
#include "tools/pictures/pictures.h"

namespace {

// The back buffer of the first frame, taken as display hands it to the toolkit.
driver::Image firstFrame;
bool frameTaken = false;

}  // namespace

namespace oracle {

int frame(const std::string& out)
{
    const driver::PrivateDisplay server;
    setenv("DISPLAY", server.name().c_str(), 1);
    glwindow::initToolkit("axisdrag");
    createProgramWindow();
    initGraphics();
    initCamera();
    display();
    // The toolkit lets go of the display before the server ends.
    glutExit();
    if (!frameTaken) {
        complain() << "the display callback swapped no buffers\n";
        return 1;
    }
    pictures::writePng(out, firstFrame);
    return 0;
}

}  // namespace oracle

// Linked in place of the toolkit's (--wrap): reads the frame back first.
extern "C" void __real_glutSwapBuffers();  // NOLINT(bugprone-reserved-identifier)
extern "C" void __wrap_glutSwapBuffers()   // NOLINT(bugprone-reserved-identifier)
{
    if (!frameTaken) {
        const int width = glutGet(GLUT_WINDOW_WIDTH);
        const int height = glutGet(GLUT_WINDOW_HEIGHT);
        const std::vector<std::uint8_t> rows = glwindow::readBackBuffer(width, height);
        firstFrame.width = width;
        firstFrame.height = height;
        firstFrame.rgb.resize(rows.size());
        // GL's rows run from the bottom, the image's from the top.
        const std::size_t stride = static_cast<std::size_t>(width) * 3;
        for (int row = 0; row < height; ++row) {
            std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * stride),
                        stride, firstFrame.rgb.begin() + static_cast<std::ptrdiff_t>(row * stride));
        }
        frameTaken = true;
    }
    __real_glutSwapBuffers();
}
