#include "interaction/projection.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include "camera/camera.h"

bool projectToWindow(double x, double y, double z, double& winX, double& winY, double& winZ)
{
    // The size only guards against an empty window; the projection keeps aspect 1.0.
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    if (width <= 0 || height <= 0) {
        return false;
    }

    // Matrices as GL returns them, column-major; viewport as x, y, width, height.
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];

    loadCameraView();
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    loadFixedProjection();
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);

    GLdouble outX = 0.0;
    GLdouble outY = 0.0;
    GLdouble outZ = 0.0;
    if (gluProject(x, y, z, modelview, projection, viewport, &outX, &outY, &outZ) == GL_FALSE) {
        return false;
    }
    winX = outX;
    winY = outY;
    winZ = outZ;
    return true;
}
