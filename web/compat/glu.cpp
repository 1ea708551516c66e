/*
 * Carries out GLU's viewing arithmetic around the GL matrix stack. The look-at and perspective
 * functions build a column-major matrix and pass it to a multiply that reads the current matrix
 * back, forms the product here and loads the result. Projection touches no GL state and uses just
 * the matrices and viewport it is given.
 */
#include "glu.h"

#include <GL/gl.h>

#include <cmath>
#include <cstddef>

namespace webcompat {

namespace {

// The matrix the current matrix mode selects, column-major.
void readCurrentMatrix(float m[16])
{
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetFloatv(mode == GL_PROJECTION ? GL_PROJECTION_MATRIX : GL_MODELVIEW_MATRIX, m);
}

bool isIdentity(const float m[16])
{
    for (int i = 0; i < 16; ++i) {
        // Indices 0, 5, 10 and 15 are the diagonal. A negative zero compares equal to zero and
        // still counts as identity.
        if (m[i] != (i % 5 == 0 ? 1.0F : 0.0F)) {
            return false;
        }
    }
    return true;
}

void normalize(float v[3])
{
    // The square root is taken in double and the length kept in single precision.
    const float r = static_cast<float>(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    // A zero vector stays zero instead of becoming NaN, as when up is parallel to the view and
    // side vanishes.
    if (r == 0.0F) {
        return;
    }
    v[0] /= r;
    v[1] /= r;
    v[2] /= r;
}

void cross(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// out = m x in, m column-major.
void multiplyVector(const double m[16], const double in[4], double out[4])
{
    for (int i = 0; i < 4; ++i) {
        out[i] = in[0] * m[0 * 4 + i] + in[1] * m[1 * 4 + i] + in[2] * m[2 * 4 + i] +
                 in[3] * m[3 * 4 + i];
    }
}

}  // namespace

void multiplyCurrentMatrix(const float m[16])
{
    // Multiplying by the identity leaves the matrix as it is, signs of zeros included.
    if (isIdentity(m)) {
        return;
    }
    float a[16];
    readCurrentMatrix(a);
    float p[16];
    for (int row = 0; row < 4; ++row) {
        const float a0 = a[row];
        const float a1 = a[4 + row];
        const float a2 = a[8 + row];
        const float a3 = a[12 + row];
        for (int col = 0; col < 4; ++col) {
            const float* b = m + static_cast<std::ptrdiff_t>(col) * 4;
            p[col * 4 + row] = a0 * b[0] + a1 * b[1] + a2 * b[2] + a3 * b[3];
        }
    }
    // Replaces the matrix of the mode that was read above.
    glLoadMatrixf(p);
}

void translateCurrentMatrix(float x, float y, float z)
{
    float m[16];
    readCurrentMatrix(m);
    // A translation on the right changes just the fourth column, so no line here reads an entry
    // that an earlier one changed.
    m[12] = m[0] * x + m[4] * y + m[8] * z + m[12];
    m[13] = m[1] * x + m[5] * y + m[9] * z + m[13];
    m[14] = m[2] * x + m[6] * y + m[10] * z + m[14];
    m[15] = m[3] * x + m[7] * y + m[11] * z + m[15];
    glLoadMatrixf(m);
}

void lookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY, double centerZ,
            double upX, double upY, double upZ)
{
    float forward[3] = {static_cast<float>(centerX - eyeX), static_cast<float>(centerY - eyeY),
                        static_cast<float>(centerZ - eyeZ)};
    float up[3] = {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
    float side[3];
    normalize(forward);
    cross(forward, up, side);
    normalize(side);
    // The given up need not be perpendicular to the view, so it is rebuilt from the other two
    // axes, after side has been taken from it.
    cross(side, forward, up);

    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The axes become the rows of the rotation, with forward negated because the eye looks along
    // -z. An eye at (0, 0, 5) looking at the origin with up (0, 1, 0) gives the identity, leaving
    // just the translation by -5.
    for (int i = 0; i < 3; ++i) {
        m[i * 4 + 0] = side[i];
        m[i * 4 + 1] = up[i];
        m[i * 4 + 2] = -forward[i];
    }
    multiplyCurrentMatrix(m);
    translateCurrentMatrix(static_cast<float>(-eyeX), static_cast<float>(-eyeY),
                           static_cast<float>(-eyeZ));
}

void perspective(double fovy, double aspect, double zNear, double zFar)
{
    const double radians = fovy / 2 * M_PI / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    // Degenerate input leaves the current matrix unchanged.
    if (deltaZ == 0 || sine == 0 || aspect == 0) {
        return;
    }
    const double cotangent = std::cos(radians) / sine;
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    // Maps the near plane to -1 and the far plane to 1 after division by w, which is -z. With
    // planes 1 and 3, m[10] is -2 and m[14] is -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
    m[10] = -(zFar + zNear) / deltaZ;
    m[11] = -1;
    m[14] = -2 * zNear * zFar / deltaZ;
    m[15] = 0;
    float f[16];
    for (int i = 0; i < 16; ++i) {
        f[i] = static_cast<float>(m[i]);
    }
    multiplyCurrentMatrix(f);
}

int project(double objX, double objY, double objZ, const double model[16], const double proj[16],
            const int viewport[4], double* winX, double* winY, double* winZ)
{
    double in[4] = {objX, objY, objZ, 1.0};
    double out[4];
    multiplyVector(model, in, out);
    // The first array is reused for the clip coordinates; a product cannot be written over its own
    // input.
    multiplyVector(proj, out, in);
    // On this return the outputs are not written. A negative w passes, so a point behind the eye
    // also returns 1.
    if (in[3] == 0.0) {
        return 0;
    }
    in[0] /= in[3];
    in[1] /= in[3];
    in[2] /= in[3];
    // From -1..1 to 0..1, then onto the viewport.
    in[0] = in[0] * 0.5 + 0.5;
    in[1] = in[1] * 0.5 + 0.5;
    in[2] = in[2] * 0.5 + 0.5;
    // With x = 10 and width 200, a coordinate of 0.5 became 0.75 above and lands at 160. Depth
    // stays in its 0 to 1 scale.
    in[0] = in[0] * viewport[2] + viewport[0];
    in[1] = in[1] * viewport[3] + viewport[1];
    *winX = in[0];
    *winY = in[1];
    *winZ = in[2];
    return 1;
}

}  // namespace webcompat
