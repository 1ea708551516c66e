// The web build's GLU arithmetic against the real GLU and GL matrix stack,
// bit for bit: the page's report carries the native program's numbers only
// if its matrices and projections are the very same doubles.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/facts.h"
#include "model/orbit.h"
#include "model/vectors.h"
#include "tests/support/start_state.h"
#include "web/compat/glu.h"

namespace {

struct Matrices {
    double modelview[16];
    double projection[16];
};

// The view of eye, and the fixed projection, as the program loads them.
template <typename LookAt, typename Perspective>
Matrices load(const model::Vec3& eye, LookAt lookAt, Perspective perspective)
{
    Matrices m{};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    lookAt(eye.x, eye.y, eye.z, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glGetDoublev(GL_MODELVIEW_MATRIX, m.modelview);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    perspective(90.0, 1.0, 0.1, 100.0);
    glGetDoublev(GL_PROJECTION_MATRIX, m.projection);
    return m;
}

// Equal as stored: the same value and sign, so a -0 differs from a 0 (no
// NaN arises here).
bool sameBits(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

class WebGlu : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { restoreStartUpState(); }
};

TEST_P(WebGlu, GivesTheNativeMatricesAndProjections)
{
    const model::Vec3 eye = model::orbitView(GetParam()).eye;
    const Matrices native = load(eye, gluLookAt, gluPerspective);
    const Matrices web = load(eye, webcompat::lookAt, webcompat::perspective);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(sameBits(native.modelview[i], web.modelview[i]))
            << "modelview[" << i << "]: " << native.modelview[i] << " against " << web.modelview[i];
        EXPECT_TRUE(sameBits(native.projection[i], web.projection[i]))
            << "projection[" << i << "]: " << native.projection[i] << " against "
            << web.projection[i];
    }
    const int viewport[4] = {0, 0, model::kWindowSize, model::kWindowSize};
    const model::Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {15, -3, 7}};
    for (const model::Vec3& p : points) {
        double n[3];
        double w[3];
        ASSERT_EQ(gluProject(p.x, p.y, p.z, native.modelview, native.projection, viewport, &n[0],
                             &n[1], &n[2]),
                  GL_TRUE);
        ASSERT_EQ(webcompat::project(p.x, p.y, p.z, native.modelview, native.projection, viewport,
                                     &w[0], &w[1], &w[2]),
                  1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(sameBits(n[i], w[i]))
                << "(" << p.x << ", " << p.y << ", " << p.z << ") coordinate " << i << ": " << n[i]
                << " against " << w[i];
        }
    }
}

// The start, a step, the quarter turns and the wrap of the orbit, and views
// between them.
INSTANTIATE_TEST_SUITE_P(OrbitSteps, WebGlu,
                         ::testing::Values(0, 1, 2, 18, 30, 89, 180, 181, 359, 360, 540, 611, 719,
                                           720, 721, 1439),
                         [](const auto& info) { return "After" + std::to_string(info.param); });

}  // namespace
