#ifndef AXISDRAG_MODEL_VIEW_MATH_H
#define AXISDRAG_MODEL_VIEW_MATH_H

#include <array>
#include <cmath>

// The viewing transformation worked out from its textbook definition, so that
// tests can say where a world point must land on screen without asking the
// graphics library or the program.
namespace model::viewMath {

// Column-major, as glGetDoublev returns matrices: element (row, col) at col * 4 + row.
using Mat4 = std::array<double, 16>;

struct Vec3 {
    double x;
    double y;
    double z;
};

inline Vec3 sub(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 normalized(Vec3 a)
{
    const double norm = std::sqrt(dot(a, a));
    return {a.x / norm, a.y / norm, a.z / norm};
}

inline double& at(Mat4& m, int row, int col)
{
    return m[col * 4 + row];
}
inline double at(const Mat4& m, int row, int col)
{
    return m[col * 4 + row];
}

inline Mat4 multiply(const Mat4& a, const Mat4& b)
{
    Mat4 product{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += at(a, row, k) * at(b, k, col);
            }
            at(product, row, col) = sum;
        }
    }
    return product;
}

inline Mat4 identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Camera frame: side s, true up u and forward f as the rows, then the eye
// moved to the origin.
inline Mat4 lookAt(const Vec3& eye, const Vec3& center, const Vec3& up)
{
    const Vec3 f = normalized(sub(center, eye));
    const Vec3 s = normalized(cross(f, up));
    const Vec3 u = cross(s, f);
    Mat4 m{};
    const Vec3 rows[3] = {s, u, {-f.x, -f.y, -f.z}};
    for (int row = 0; row < 3; ++row) {
        at(m, row, 0) = rows[row].x;
        at(m, row, 1) = rows[row].y;
        at(m, row, 2) = rows[row].z;
        at(m, row, 3) = -dot(rows[row], eye);
    }
    at(m, 3, 3) = 1.0;
    return m;
}

// Symmetric frustum; fovY in degrees.
inline Mat4 perspective(double fovY, double aspect, double zNear, double zFar)
{
    const double pi = std::acos(-1.0);
    const double f = 1.0 / std::tan(fovY * pi / 360.0);
    Mat4 m{};
    at(m, 0, 0) = f / aspect;
    at(m, 1, 1) = f;
    at(m, 2, 2) = (zFar + zNear) / (zNear - zFar);
    at(m, 2, 3) = 2.0 * zFar * zNear / (zNear - zFar);
    at(m, 3, 2) = -1.0;
    return m;
}

inline Mat4 ortho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    Mat4 m{};
    at(m, 0, 0) = 2.0 / (right - left);
    at(m, 1, 1) = 2.0 / (top - bottom);
    at(m, 2, 2) = -2.0 / (zFar - zNear);
    at(m, 0, 3) = -(right + left) / (right - left);
    at(m, 1, 3) = -(top + bottom) / (top - bottom);
    at(m, 2, 3) = -(zFar + zNear) / (zFar - zNear);
    at(m, 3, 3) = 1.0;
    return m;
}

// Window position of a world point under modelview, projection and the
// viewport (x, y, width, height); z is the depth in 0 ... 1.
inline Vec3 project(const Mat4& modelview, const Mat4& projection, const int viewport[4],
                    const Vec3& p)
{
    const Mat4 all = multiply(projection, modelview);
    double clip[4];
    for (int row = 0; row < 4; ++row) {
        clip[row] =
            at(all, row, 0) * p.x + at(all, row, 1) * p.y + at(all, row, 2) * p.z + at(all, row, 3);
    }
    return {viewport[0] + (clip[0] / clip[3] + 1.0) * viewport[2] / 2.0,
            viewport[1] + (clip[1] / clip[3] + 1.0) * viewport[3] / 2.0,
            (clip[2] / clip[3] + 1.0) / 2.0};
}

// The same for a viewport at (0, 0) of the given size in pixels.
inline Vec3 project(const Mat4& modelview, const Mat4& projection, int width, int height,
                    const Vec3& p)
{
    const int viewport[4] = {0, 0, width, height};
    return project(modelview, projection, viewport, p);
}

// The program's starting view and its fixed projection, from their definitions.
inline Mat4 startView()
{
    return lookAt({20.0, 20.0, 20.0}, {0.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
}
inline Mat4 fixedProjection()
{
    return perspective(90.0, 1.0, 0.1, 100.0);
}

}  // namespace model::viewMath

#endif
