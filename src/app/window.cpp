/*
 * Sets mode, size and position first, because glutCreateWindow applies them when creating the
 * window.
 */
#include "app/window.h"

#include <GL/freeglut.h>

int createProgramWindow(int width, int height, int x, int y)
{
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(x, y);
    return glutCreateWindow(windowTitle);
}
