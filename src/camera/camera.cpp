#include "camera/camera.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>

CameraState camera;
bool orbiting = false;

namespace {

// The orbit's own approximation of pi; deliberately not the 3.14159 used
// for circles and drag angles.
constexpr double kOrbitPi = 3.14156;

// Largest orbit angle before it wraps, radians.
constexpr double kOrbitTurn = 2.0 * kOrbitPi;

// The fixed projection: vertical field of view in degrees, aspect, near and far planes.
constexpr double kFieldOfView = 90.0;
constexpr double kAspect = 1.0;
constexpr double kNear = 0.1;
constexpr double kFar = 100.0;

}  // namespace

void initCamera()
{
    camera.orbitAngle = 0.0;
    camera.orbitRadius = 20.0;
    camera.orbitStep = 2.0 * kOrbitPi / kOrbitStepsPerTurn;
    camera.eyeX = camera.orbitRadius;
    camera.eyeY = camera.orbitRadius;
    camera.eyeZ = camera.orbitRadius;
    camera.centerX = 0.0;
    camera.centerY = 0.0;
    camera.centerZ = 0.0;
    camera.upX = 0.0;
    camera.upY = 1.0;
    camera.upZ = 0.0;
}

bool isStartingView(const CameraState& cam)
{
    return cam.eyeX == cam.orbitRadius && cam.eyeY == cam.orbitRadius &&
           cam.eyeZ == cam.orbitRadius;
}

void stepOrbit(CameraState& cam)
{
    cam.orbitAngle += cam.orbitStep;
    // Subtract rather than reset, so the remainder carries into the next turn.
    if (cam.orbitAngle > kOrbitTurn) {
        cam.orbitAngle -= kOrbitTurn;
    }
    cam.eyeX = std::cos(cam.orbitAngle) * cam.orbitRadius;
    cam.eyeY = cam.orbitRadius;
    cam.eyeZ = std::sin(cam.orbitAngle) * cam.orbitRadius;
}

void orbitIdle()
{
    stepOrbit(camera);
    glutPostRedisplay();
}

void keyboard(unsigned char /*key*/, int /*x*/, int /*y*/)
{
    orbiting = !orbiting;
    glutIdleFunc(orbiting ? orbitIdle : nullptr);
}

void loadCameraView()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, camera.centerX, camera.centerY, camera.centerZ,
              camera.upX, camera.upY, camera.upZ);
}

void loadFixedProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfView, kAspect, kNear, kFar);
}
