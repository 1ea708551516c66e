#include "scene/scene.h"

#include <GL/freeglut.h>

#include <cstdlib>

#include "camera/camera.h"
#include "cube_state.h"
#include "scene/circle.h"

namespace {

// Length of each drawn half-axis, and distance of its label from the origin.
constexpr float kAxisLength = 15.0F;
constexpr float kLabelDistance = 5.0F;

constexpr float kColorCircleWidth = 5.0F;
constexpr float kDefaultLineWidth = 1.0F;

}  // namespace

float randomUnit()
{
    // The generator is never seeded, so every run shows the same colour sequence.
    // NOLINTNEXTLINE(cert-msc30-c,cert-msc50-cpp): that repeatable sequence is wanted.
    return static_cast<float>(static_cast<double>(std::rand() % 1000) / 1000.0);
}

void drawCircle(float centerX, float centerY, float centerZ, float radius, int segments)
{
    const double z = centerZ;
    glBegin(GL_LINE_LOOP);
    forEachCircleVertex(centerX, centerY, radius, segments,
                        [z](double x, double y) { glVertex3d(x, y, z); });
    glEnd();
}

void drawColorCircle(float centerX, float centerY, float radius, int segments)
{
    glLineWidth(kColorCircleWidth);
    glBegin(GL_LINE_LOOP);
    forEachCircleVertex(centerX, centerY, radius, segments, [](double x, double y) {
        // Drawn one after another: blue first, then green, then red.
        const float blue = randomUnit();
        const float green = randomUnit();
        const float red = randomUnit();
        glColor3f(red, green, blue);
        glVertex3d(x, y, 0.0);
    });
    glEnd();
    glLineWidth(kDefaultLineWidth);
    glColor3f(1.0F, 1.0F, 1.0F);
}

void drawAxes()
{
    glBegin(GL_LINES);
    glColor3f(1.0F, 0.0F, 0.0F);
    glVertex3f(0.0F, 0.0F, 0.0F);
    glVertex3f(kAxisLength, 0.0F, 0.0F);
    glColor3f(0.0F, 1.0F, 0.0F);
    glVertex3f(0.0F, 0.0F, 0.0F);
    glVertex3f(0.0F, kAxisLength, 0.0F);
    glColor3f(0.0F, 0.0F, 1.0F);
    glVertex3f(0.0F, 0.0F, 0.0F);
    glVertex3f(0.0F, 0.0F, kAxisLength);
    glEnd();

    // The raster position takes the current colour when it is set, so the
    // colour comes first.
    glColor3f(1.0F, 0.0F, 0.0F);
    glRasterPos3f(kLabelDistance, 0.0F, 0.0F);
    glutBitmapCharacter(GLUT_BITMAP_9_BY_15, 'X');
    glColor3f(0.0F, 1.0F, 0.0F);
    glRasterPos3f(0.0F, kLabelDistance, 0.0F);
    glutBitmapCharacter(GLUT_BITMAP_9_BY_15, 'Y');
    glColor3f(0.0F, 0.0F, 1.0F);
    glRasterPos3f(0.0F, 0.0F, kLabelDistance);
    glutBitmapCharacter(GLUT_BITMAP_9_BY_15, 'Z');
}

void display()
{
    // Other code leaves the projection matrix selected; every frame selects
    // the modelview matrix itself.
    loadCameraView();
    glClear(GL_COLOR_BUFFER_BIT);

    // No depth test: each step covers what earlier steps drew. The colour is
    // white here, left so by the last colour circle of the frame before (or
    // by initGraphics for the first frame).
    for (const float radius : kConcentricRadii) {
        drawCircle(0.0F, 0.0F, 0.0F, radius, kConcentricSegments);
    }
    drawAxes();
    for (const ColorCircle& circle : kColorCircles) {
        drawColorCircle(circle.centerX, circle.centerY, circle.radius, circle.segments);
    }

    glPushMatrix();
    glTranslated(cubeX, cubeY, cubeZ);
    glutWireCube(cubeSize);
    glPopMatrix();

    glutSwapBuffers();
}
