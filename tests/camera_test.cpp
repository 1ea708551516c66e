#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model/orbit.h"
#include "src/camera/camera.h"
#include "tests/support/glut_spy.h"

namespace {

// Packs the fields into an array so that one exact comparison covers them all.
std::array<double, 12> viewAndOrbitFields(const CameraState& c)
{
    return {c.eyeX, c.eyeY, c.eyeZ, c.centerX,     c.centerY,    c.centerZ,
            c.upX,  c.upY,  c.upZ,  c.orbitRadius, c.orbitAngle, c.orbitStep};
}

TEST(CameraStart, EveryFieldHasItsStartValue)
{
    initCamera();
    struct Case {
        const char* field;
        double actual;
        double expected;
    };
    const Case cases[] = {
        {"eyeX", camera.eyeX, 20.0},
        {"eyeY", camera.eyeY, 20.0},
        {"eyeZ", camera.eyeZ, 20.0},
        {"centerX", camera.centerX, 0.0},
        {"centerY", camera.centerY, 0.0},
        {"centerZ", camera.centerZ, 0.0},
        {"upX", camera.upX, 0.0},
        {"upY", camera.upY, 1.0},
        {"upZ", camera.upZ, 0.0},
        {"orbitRadius", camera.orbitRadius, 20.0},
        {"orbitAngle", camera.orbitAngle, 0.0},
        {"orbitStep", camera.orbitStep, model::kOrbitStep},
    };
    for (const Case& c : cases) {
        // EXPECT_EQ compares doubles exactly, so model::kOrbitStep has to be the very same double
        // as the computed step, not just close to it.
        EXPECT_EQ(c.actual, c.expected) << c.field;
    }
    EXPECT_FALSE(orbiting);
}

TEST(OrbitStep, FirstStepLeavesTheDiagonalForTheOrbitCircle)
{
    initCamera();
    // Stepping a copy leaves the shared camera at its start values.
    CameraState cam = camera;
    stepOrbit(cam);
    EXPECT_EQ(cam.orbitAngle, model::kOrbitStep);
    // One step is 6.28312 / 720, about 0.0087266 radian; 20 times its cosine and sine give these
    // two figures.
    EXPECT_NEAR(cam.eyeX, 19.99924, 5e-6);
    EXPECT_EQ(cam.eyeY, 20.0);
    EXPECT_NEAR(cam.eyeZ, 0.17453, 5e-6);
    // Only the eye and the angle change.
    EXPECT_EQ(cam.centerX, 0.0);
    EXPECT_EQ(cam.centerY, 0.0);
    EXPECT_EQ(cam.centerZ, 0.0);
    EXPECT_EQ(cam.upX, 0.0);
    EXPECT_EQ(cam.upY, 1.0);
    EXPECT_EQ(cam.upZ, 0.0);
    EXPECT_EQ(cam.orbitRadius, 20.0);
    EXPECT_EQ(cam.orbitStep, model::kOrbitStep);
}

TEST(OrbitStep, EyeStaysOnTheCircleAtHeightTwenty)
{
    initCamera();
    CameraState cam = camera;
    // A quarter turn is 180 steps: the eye ends near the +Z side.
    for (int i = 0; i < 180; ++i) {
        stepOrbit(cam);
        ASSERT_NEAR(std::hypot(cam.eyeX, cam.eyeZ), 20.0, 1e-12) << "step " << i + 1;
        ASSERT_EQ(cam.eyeY, 20.0);
        ASSERT_GT(cam.orbitAngle, 0.0);
        // The upper bound is twice 3.14156, the angle above which stepOrbit wraps.
        ASSERT_LE(cam.orbitAngle, 6.28312);
    }
    // 180 steps reach 1.57078, slightly short of a true quarter turn, so eyeX is still about
    // 0.0003 and needs the wider tolerance.
    EXPECT_NEAR(cam.eyeX, 0.0, 0.01);
    EXPECT_NEAR(cam.eyeZ, 20.0, 1e-4);
}

TEST(OrbitStep, TheSevenHundredTwentiethStepWrapsToAResidueNotZero)
{
    initCamera();
    CameraState cam = camera;
    for (int i = 0; i < 719; ++i) {
        stepOrbit(cam);
    }
    EXPECT_GT(cam.orbitAngle, 6.27) << "no wrap before the 720th step";
    // The rounded running sum must land just above 6.28312 here: the wrap then leaves a tiny
    // positive residue, whereas a sum equal to the turn would stay unwrapped.
    stepOrbit(cam);
    EXPECT_GT(cam.orbitAngle, 0.0);
    EXPECT_LT(cam.orbitAngle, 1e-12);
    // The eye is back on the +X side.
    EXPECT_NEAR(cam.eyeX, 20.0, 1e-9);
    EXPECT_NEAR(cam.eyeZ, 0.0, 1e-9);
}

// Covers the turn itself, its two neighbouring doubles and a clear overshoot: 6.28312 stays, the
// next double above it wraps to a tiny remainder, and 6.5 becomes about 0.21688.
TEST(OrbitStep, WrapHappensOnlyStrictlyAboveTheTurn)
{
    struct Case {
        double before;
        double after;
    };
    // With a zero step the wrap test sees the angle itself.
    const Case cases[] = {
        {6.28312, 6.28312},
        {std::nextafter(6.28312, 0.0), std::nextafter(6.28312, 0.0)},
        {std::nextafter(6.28312, 7.0), std::nextafter(6.28312, 7.0) - 6.28312},
        {6.5, 6.5 - 6.28312},
    };
    for (const Case& c : cases) {
        CameraState cam{};
        cam.orbitRadius = 20.0;
        cam.orbitStep = 0.0;
        cam.orbitAngle = c.before;
        stepOrbit(cam);
        // Exact equality works because doubling 3.14156 adds no rounding, so the literal 6.28312
        // is the same double as the wrap limit.
        EXPECT_EQ(cam.orbitAngle, c.after) << "from " << c.before;
    }
}

TEST(OrbitIdle, StepsTheCameraAndRequestsOneRedraw)
{
    initCamera();
    glutSpy::reset();
    orbitIdle();
    EXPECT_EQ(glutSpy::redisplayRequests(), 1);
    EXPECT_EQ(camera.orbitAngle, model::kOrbitStep);
    EXPECT_NEAR(camera.eyeX, 19.99924, 5e-6);
    EXPECT_NEAR(camera.eyeZ, 0.17453, 5e-6);
    // orbitIdle moved the shared camera, so its start values are put back for later tests.
    initCamera();
}

TEST(Keyboard, EveryKeyTogglesTheIdleCallbackAndTouchesNoCameraField)
{
    initCamera();
    glutSpy::reset();
    const CameraState before = camera;
    ASSERT_FALSE(orbiting);

    // Letters, Escape, a control character and a high byte, each with a mouse position.
    const unsigned char keys[] = {'a', 27, 'q', 3, 200, ' '};
    int calls = 0;
    for (const unsigned char key : keys) {
        keyboard(key, 17, -4);
        ++calls;
        // The orbit starts off, so odd presses switch it on and even ones off.
        const bool expectedOn = calls % 2 == 1;
        EXPECT_EQ(orbiting, expectedOn) << "key " << static_cast<int>(key);
        EXPECT_EQ(glutSpy::idleFuncCalls(), calls);
        // Switching off has to install a null callback, which is how GLUT disables idle
        // processing.
        EXPECT_EQ(glutSpy::installedIdle(), expectedOn ? &orbitIdle : nullptr);
    }
    EXPECT_EQ(viewAndOrbitFields(camera), viewAndOrbitFields(before));
    EXPECT_EQ(glutSpy::redisplayRequests(), 0) << "keyboard requests no redraw";
    // The even number of keys brings the toggle back to off, the state the start value test
    // expects.
    ASSERT_FALSE(orbiting);
}

}  // namespace
