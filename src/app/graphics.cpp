/*
 * Sets the initial colours, then has loadFixedProjection set the projection.
 */
#include "app/graphics.h"

#include <GL/freeglut.h>

#include "camera/camera.h"

void initGraphics()
{
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    glColor3f(1.0F, 1.0F, 1.0F);
    loadFixedProjection();
}
