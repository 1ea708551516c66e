#include <GL/freeglut.h>

#include "app/graphics.h"
#include "app/window.h"
#include "camera/camera.h"
#include "interaction/motion.h"
#include "scene/scene.h"

int main(int argc, char** argv)
{
    // The toolkit takes its own options first.
    glutInit(&argc, argv);
    createProgramWindow();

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
