#include "floors.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_support.h"

#include "include/camera_state.h"
#include "include/cube_state.h"
#include "model/decision.h"
#include "model/report.h"
#include "src/scene/scene.h"

namespace floors {

namespace {

GLdouble modelview[16];
GLdouble projection[16];
GLint viewport[4];

// What the classifier prints for a drag of (8, -5) in the starting view,
// worked out by hand: the axes run at -30, 90 and 210 degrees on screen, the
// drag at atan2(-5, 8).
struct Printed {
    double unit[3][2];
    double degrees[3];
};

Printed startingViewPrint()
{
    const double root3Half = std::sqrt(3.0) / 2.0;
    Printed lines{{{root3Half, -0.5}, {0.0, 1.0}, {-root3Half, -0.5}}, {}};
    const double length = std::sqrt(8.0 * 8.0 + 5.0 * 5.0);
    for (int axis = 0; axis < 3; ++axis) {
        // The drag's y is -5, hence the minus sign. For the X axis this gives (6.928 + 2.5) /
        // 9.434 = 0.9994, an angle of about 2 degrees; Y comes to about 122 and Z to about 118.
        const double dot = (lines.unit[axis][0] * 8.0 - lines.unit[axis][1] * 5.0) / length;
        lines.degrees[axis] = std::acos(dot) * 180.0 / 3.14159;
    }
    return lines;
}

const Printed printed = startingViewPrint();

struct Vertex {
    double x;
    double y;
    float red;
    float green;
    float blue;
};

// The vertices of a circle of the scene, the i-th at -180 + i * 360 / segments
// degrees, sine to x and cosine to y; colours from a fixed pattern.
std::vector<Vertex> circle(double centerX, double centerY, double radius, int segments)
{
    std::vector<Vertex> vertices;
    for (int i = 0; i < segments; ++i) {
        // Four segments give -180, -90, 0 and 90 degrees, beginning straight below the centre. The
        // end point at 180 is left out because GL_LINE_LOOP closes the outline.
        const double degrees = -180.0 + 360.0 * i / segments;
        const double t = degrees * 3.14159 / 180.0;
        const float shade = static_cast<float>(i % 10) / 10.0F;
        vertices.push_back({centerX + radius * std::sin(t), centerY + radius * std::cos(t), shade,
                            1.0F - shade, 0.5F});
    }
    return vertices;
}

// Both lists carry colours, but frameReplay sends them only for colored; the concentric outlines
// take whatever colour is current.
struct Scene {
    std::vector<std::vector<Vertex>> concentric;
    std::vector<std::vector<Vertex>> colored;
};

// The program's own layout of the scene, its circles' vertices made once.
Scene madeScene()
{
    Scene made;
    for (const float radius : kConcentricRadii) {
        made.concentric.push_back(circle(0, 0, radius, kConcentricSegments));
    }
    for (const ColorCircle& c : kColorCircles) {
        made.colored.push_back(circle(c.centerX, c.centerY, c.radius, c.segments));
    }
    return made;
}

// Built on the first call, whose vector allocations would count towards a frame if no warm-up call
// had come before.
const Scene& scene()
{
    static const Scene built = madeScene();
    return built;
}

}  // namespace

// One call makes two queries, so the four calls of a classification make eight.
void windowSizeQueries()
{
    volatile int width = glutGet(GLUT_WINDOW_WIDTH);
    volatile int height = glutGet(GLUT_WINDOW_HEIGHT);
    (void)width;
    (void)height;
}

// gluLookAt and gluPerspective multiply onto the current matrix, so each needs the identity loaded
// first. GL_PROJECTION is left as the matrix mode.
void matrixRebuildAndReadBack()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, camera.centerX, camera.centerY, camera.centerZ,
              camera.upX, camera.upY, camera.upZ);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 1.0, 0.1, 100.0);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
}

// Before any read-back the matrices are all zero, and gluProject gives up early on the resulting w
// of 0, so the timing would miss part of its work.
void gluProjectOnce()
{
    GLdouble winX = 0.0;
    GLdouble winY = 0.0;
    GLdouble winZ = 0.0;
    gluProject(0.0, 0.0, 0.0, modelview, projection, viewport, &winX, &winY, &winZ);
    benchmark::DoNotOptimize(winX + winY + winZ);
}

// The figures follow neither the camera nor the step: acceptedStep prints the same ones for a
// motion of (-8, 5). Each std::endl flushes, eight times in all.
void classifierPrinting()
{
    using namespace model::reportText;
    std::cout << std::endl << std::endl;
    for (int axis = 0; axis < 3; ++axis) {
        std::cout << kAxisNames[axis] << kUnitVector << printed.unit[axis][0] << kUnitSeparator
                  << printed.unit[axis][1] << kUnitEnd << std::endl;
    }
    for (int axis = 0; axis < 3; ++axis) {
        std::cout << kDegreeBetween << kAxisNames[axis] << kDegreeEnd << printed.degrees[axis]
                  << std::endl;
    }
}

void classification()
{
    static const double points[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    // The matrices are the same for all four points, yet are rebuilt for each, to match the repeat
    // counts in BM_ClassifyPart.
    for (const auto& point : points) {
        windowSizeQueries();
        matrixRebuildAndReadBack();
        GLdouble winX = 0.0;
        GLdouble winY = 0.0;
        GLdouble winZ = 0.0;
        gluProject(point[0], point[1], point[2], modelview, projection, viewport, &winX, &winY,
                   &winZ);
        benchmark::DoNotOptimize(winX + winY + winZ);
    }
    classifierPrinting();
}

const char* actionLine(MoveCommand command)
{
    static const MoveCommand commands[] = {kMoveXUp, kMoveXDown, kMoveYUp, kMoveYDown,
                                           kMoveZUp, kMoveZDown, kMoveNone};
    // Static storage keeps the returned c_str() pointers valid after the call.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> all(std::size(commands));
        std::transform(std::begin(commands), std::end(commands), all.begin(), [](MoveCommand c) {
            return model::reportText::kAction + model::actionName(c);
        });
        return all;
    }();
    // Stops before the last entry, kMoveNone, whose line also serves as the answer for a command
    // not in the table.
    for (std::size_t i = 0; i + 1 < std::size(commands); ++i) {
        if (commands[i] == command) {
            return lines[i].c_str();
        }
    }
    return lines.back().c_str();
}

// Window y grows downward and motion y upward: going from (100, 100) to (108, 105) is a motion of
// (8, -5). The redraw is only requested, so no drawing falls within the step.
void acceptedStep(int x, int y, double motionX, double motionY, const char* action)
{
    using namespace model::reportText;
    std::cout << std::endl << std::endl;
    std::cout << kStars << std::endl;
    std::cout << kPositionX << x << kPositionY << y << std::endl;
    std::cout << kMotionX << motionX << kMotionY << motionY << std::endl;
    std::cout << kWindowId << glutGetWindow() << std::endl;
    classification();
    std::cout << action << std::endl << std::endl;
    std::cout << kStars << std::endl;
    glutPostRedisplay();
}

void frameReplay()
{
    const Scene& frame = scene();
    // Needed because a matrix rebuild leaves GL_PROJECTION selected. The projection itself is not
    // set here but taken as it stands.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, camera.centerX, camera.centerY, camera.centerZ,
              camera.upX, camera.upY, camera.upZ);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const auto& outline : frame.concentric) {
        glBegin(GL_LINE_LOOP);
        for (const Vertex& vertex : outline) {
            glVertex3d(vertex.x, vertex.y, 0.0);
        }
        glEnd();
    }
    glBegin(GL_LINES);
    glColor3f(1.0F, 0.0F, 0.0F);
    glVertex3f(0.0F, 0.0F, 0.0F);
    glVertex3f(15.0F, 0.0F, 0.0F);
    glColor3f(0.0F, 1.0F, 0.0F);
    glVertex3f(0.0F, 0.0F, 0.0F);
    glVertex3f(0.0F, 15.0F, 0.0F);
    glColor3f(0.0F, 0.0F, 1.0F);
    glVertex3f(0.0F, 0.0F, 0.0F);
    glVertex3f(0.0F, 0.0F, 15.0F);
    glEnd();
    static const float labelAt[3][3] = {{5, 0, 0}, {0, 5, 0}, {0, 0, 5}};
    static const float labelColor[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        glColor3f(labelColor[axis][0], labelColor[axis][1], labelColor[axis][2]);
        // The raster position takes on the colour current at this call, so glColor3f has to come
        // before it.
        glRasterPos3f(labelAt[axis][0], labelAt[axis][1], labelAt[axis][2]);
        glutBitmapCharacter(GLUT_BITMAP_9_BY_15, 'X' + axis);
    }
    for (const auto& outline : frame.colored) {
        glLineWidth(5.0F);
        glBegin(GL_LINE_LOOP);
        for (const Vertex& vertex : outline) {
            glColor3f(vertex.red, vertex.green, vertex.blue);
            glVertex3d(vertex.x, vertex.y, 0.0);
        }
        glEnd();
        glLineWidth(1.0F);
        // White stays current after the loop: it colours the cube below and the concentric circles
        // of a following replay.
        glColor3f(1.0F, 1.0F, 1.0F);
    }
    glPushMatrix();
    glTranslated(cubeX, cubeY, cubeZ);
    glutWireCube(15.0);
    glPopMatrix();
    glutSwapBuffers();
    // The wait belongs to the replay, so display() needs a round trip of its own to be compared
    // with it.
    benchSupport::serverRoundTrip();
}

}  // namespace floors
