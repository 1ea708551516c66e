// The floor of the end-to-end figures: a GLUT client with the program's window
// that does, for every drag event after the first, only what any client with
// this report must do: seventeen report lines of the same shape, each flushed,
// and a redraw request. Its display clears and swaps.
#include <GL/freeglut.h>

#include <iostream>
#include <string>
#include <vector>

#include "model/orbit.h"
#include "model/report.h"
#include "src/app/window.h"

namespace {

bool seenFirst = false;

// The block of a drag of (8, -5) in the starting view, each line without its
// end; the mouse position line is written anew for every event.
constexpr std::size_t kPositionLine = 3;
const std::vector<std::string> kBlock = [] {
    std::vector<std::string> lines;
    for (const model::Line& line : model::reportBlock(model::startView(), 0, 0, 8, -5)) {
        lines.push_back(model::render(line));
    }
    return lines;
}();

void bareDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void bareMotion(int x, int y)
{
    if (!seenFirst) {
        seenFirst = true;
        return;
    }
    for (std::size_t i = 0; i < kBlock.size(); ++i) {
        if (i == kPositionLine) {
            std::cout << model::reportText::kPositionX << x << model::reportText::kPositionY << y
                      << std::endl;
        } else {
            std::cout << kBlock[i] << std::endl;
        }
    }
    glutPostRedisplay();
}

}  // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    createProgramWindow();
    glutDisplayFunc(bareDisplay);
    glutMotionFunc(bareMotion);
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    glutMainLoop();
    return 0;
}
