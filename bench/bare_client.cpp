// The floor of the end-to-end figures: a GLUT client with the program's window
// that does, for every drag event after the first, only what any client with
// this report must do: seventeen report lines of the same shape, each flushed,
// and a redraw request. Its display clears and swaps.
#include <GL/freeglut.h>

#include <iostream>

#include "app/window.h"

namespace {

bool seenFirst = false;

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
    const char* stars = "**************************************************";
    std::cout << std::endl << std::endl << stars << std::endl;
    std::cout << "mouse position, x=" << x << " y=" << y << std::endl;
    std::cout << "mouse motion, motionX=8 motionY=-5" << std::endl;
    std::cout << " windowID=1" << std::endl << std::endl << std::endl;
    std::cout << "X axis unit vector=(0.866025, -0.5) " << std::endl;
    std::cout << "Y axis unit vector=(0, 1) " << std::endl;
    std::cout << "Z axis unit vector=(-0.866025, -0.5) " << std::endl;
    std::cout << " Degree between X axis and mouse motion=2.00538" << std::endl;
    std::cout << " Degree between Y axis and mouse motion=122.005" << std::endl;
    std::cout << " Degree between Z axis and mouse motion=117.995" << std::endl;
    std::cout << "Action= X_up" << std::endl << std::endl << stars << std::endl;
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
