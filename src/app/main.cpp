#include <GL/freeglut.h>

#include "app/graphics.h"
#include "app/window.h"
#include "camera/camera.h"
#include "interaction/motion.h"
#include "scene/scene.h"

int main(int argc, char** argv)
{
    // The toolkit takes its own options first; size and position are set
    // afterwards, so no command line can change them.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(windowWidth, windowHeight);
    glutInitWindowPosition(windowX, windowY);
    glutCreateWindow(windowTitle);

    // No reshape callback: the toolkit keeps the viewport equal to the window.
    glutDisplayFunc(display);
    glutMotionFunc(mouseMotion);
    glutKeyboardFunc(keyboard);
    glutIdleFunc(nullptr);

    initGraphics();
    initCamera();
    glutMainLoop();
    return 0;
}
