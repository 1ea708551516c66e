#ifndef AXISDRAG_MODEL_VECTORS_H
#define AXISDRAG_MODEL_VECTORS_H

// The tests' own model of the program (facts.h says what it is). This part:
// points and vectors in the world and in the window, and distances.

#include <cmath>
#include <vector>

namespace model {

struct Vec3 {
    double x, y, z;
};

inline Vec3 operator-(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator+(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator*(double k, const Vec3& a)
{
    return {k * a.x, k * a.y, k * a.z};
}

// A point in window coordinates: x to the right, y upward from the bottom edge.
struct Point {
    double x, y;
};

inline Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}
inline double length(Point a)
{
    return std::sqrt(a.x * a.x + a.y * a.y);
}

struct Segment {
    Point a, b;
};

inline double distance(Point p, Segment s)
{
    const Point d = s.b - s.a;
    const double len2 = d.x * d.x + d.y * d.y;
    double t = len2 > 0 ? ((p.x - s.a.x) * d.x + (p.y - s.a.y) * d.y) / len2 : 0.0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return length(p - Point{s.a.x + t * d.x, s.a.y + t * d.y});
}

inline double distance(Point p, const std::vector<Segment>& segments)
{
    double best = 1e300;
    for (const auto& s : segments) {
        best = std::fmin(best, distance(p, s));
    }
    return best;
}

}  // namespace model

#endif
