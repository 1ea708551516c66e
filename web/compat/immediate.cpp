#include "immediate.h"

#include <cmath>
#include <vector>

namespace webcompat {

namespace {

float colour[4] = {1.0F, 1.0F, 1.0F, 1.0F};
float lineWidth = 1.0F;  // pixels, as glLineWidth last set it

GLenum beginMode = 0;
bool inBegin = false;
std::vector<Vertex> pending;

// Triangles given in normalised device coordinates, drawn under identity
// matrices; the matrices and the matrix mode are left as they were.
void drawNormalised(const Vertex* vertices, int count)
{
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    drawVertices(GL_TRIANGLES, vertices, count);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
}

// Lines wider than a pixel, which WebGL does not draw: each segment becomes a
// quad as GL's own wide lines are made, widened across the segment's minor
// axis (vertically for a line more horizontal than vertical), with the
// endpoints' colours. The quads are built in normalised device coordinates,
// from the vertices as the current matrices and viewport place them.
void drawWideLines(GLenum mode, const std::vector<Vertex>& in)
{
    const Transform transform = Transform::current();
    const int* viewport = transform.viewport;

    std::vector<std::size_t> ends;
    const std::size_t n = in.size();
    if (mode == GL_LINES) {
        for (std::size_t i = 0; i + 1 < n; i += 2) {
            ends.push_back(i);
            ends.push_back(i + 1);
        }
    } else {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            ends.push_back(i);
            ends.push_back(i + 1);
        }
        if (mode == GL_LINE_LOOP && n > 2) {
            ends.push_back(n - 1);
            ends.push_back(0);
        }
    }

    const double half = lineWidth / 2.0;
    std::vector<Vertex> quads;
    quads.reserve(ends.size() * 3);
    for (std::size_t i = 0; i < ends.size(); i += 2) {
        const Vertex& va = in[ends[i]];
        const Vertex& vb = in[ends[i + 1]];
        const Clip a = transform.clip(va.x, va.y, va.z);
        const Clip b = transform.clip(vb.x, vb.y, vb.z);
        if (a.w <= 0.0 || b.w <= 0.0) {
            continue;
        }
        const double dx = (b.x / b.w - a.x / a.w) * viewport[2];
        const double dy = (b.y / b.w - a.y / a.w) * viewport[3];
        // Half the width in normalised device units, along the minor axis.
        const double offX = std::fabs(dx) >= std::fabs(dy) ? 0.0 : half * 2.0 / viewport[2];
        const double offY = std::fabs(dx) >= std::fabs(dy) ? half * 2.0 / viewport[3] : 0.0;
        const auto corner = [](const Clip& c, const Vertex& v, double ox, double oy) {
            return Vertex{static_cast<float>(c.x / c.w + ox),
                          static_cast<float>(c.y / c.w + oy),
                          static_cast<float>(c.z / c.w),
                          v.r,
                          v.g,
                          v.b,
                          v.a};
        };
        const Vertex a0 = corner(a, va, -offX, -offY);
        const Vertex a1 = corner(a, va, offX, offY);
        const Vertex b0 = corner(b, vb, -offX, -offY);
        const Vertex b1 = corner(b, vb, offX, offY);
        quads.insert(quads.end(), {a0, b0, b1, a0, b1, a1});
    }

    drawNormalised(quads.data(), static_cast<int>(quads.size()));
}

}  // namespace

Transform Transform::current()
{
    Transform t{};
    glGetFloatv(GL_MODELVIEW_MATRIX, t.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, t.projection);
    glGetIntegerv(GL_VIEWPORT, t.viewport);
    return t;
}

Clip Transform::clip(float x, float y, float z) const
{
    const float in[4] = {x, y, z, 1.0F};
    const float* mv = modelview;
    const float* p = projection;
    float eye[4];
    float c[4];
    for (int i = 0; i < 4; ++i) {
        eye[i] = mv[i] * in[0] + mv[4 + i] * in[1] + mv[8 + i] * in[2] + mv[12 + i] * in[3];
    }
    for (int i = 0; i < 4; ++i) {
        c[i] = p[i] * eye[0] + p[4 + i] * eye[1] + p[8 + i] * eye[2] + p[12 + i] * eye[3];
    }
    return {c[0], c[1], c[2], c[3]};
}

const float* currentColour()
{
    return colour;
}

void drawVertices(GLenum mode, const Vertex* vertices, int count)
{
    if (count <= 0) {
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &vertices->x);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &vertices->r);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void drawInWindow(const Vertex* vertices, int count)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<Vertex> ndc(vertices, vertices + count);
    for (Vertex& v : ndc) {
        v.x = static_cast<float>(2.0 * (v.x - viewport[0]) / viewport[2] - 1.0);
        v.y = static_cast<float>(2.0 * (v.y - viewport[1]) / viewport[3] - 1.0);
        v.z = 0.0F;
    }
    drawNormalised(ndc.data(), count);
}

}  // namespace webcompat

using webcompat::Vertex;

extern "C" {

void glBegin(GLenum mode)
{
    webcompat::beginMode = mode;
    webcompat::inBegin = true;
    webcompat::pending.clear();
}

void glEnd()
{
    if (!webcompat::inBegin) {
        return;
    }
    webcompat::inBegin = false;
    const GLenum mode = webcompat::beginMode;
    const bool line = mode == GL_LINES || mode == GL_LINE_LOOP || mode == GL_LINE_STRIP;
    if (line && webcompat::lineWidth > 1.0F) {
        webcompat::drawWideLines(mode, webcompat::pending);
    } else {
        webcompat::drawVertices(mode, webcompat::pending.data(),
                                static_cast<int>(webcompat::pending.size()));
    }
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    const float* c = webcompat::colour;
    webcompat::pending.push_back(Vertex{x, y, z, c[0], c[1], c[2], c[3]});
}

// GL keeps vertices in single precision; doubles are rounded on the way in.
void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    webcompat::colour[0] = r;
    webcompat::colour[1] = g;
    webcompat::colour[2] = b;
    webcompat::colour[3] = 1.0F;
}

// WebGL draws no line wider than one pixel; wider ones are drawn as quads.
void glLineWidth(GLfloat width)
{
    webcompat::lineWidth = width;
}

// The native library's matrices are single precision, and so are the
// emulation's; doubles are read as the floats widened.
void glGetDoublev(GLenum pname, GLdouble* params)
{
    int count = 0;
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX: count = 16; break;
    case GL_VIEWPORT:
    case GL_COLOR_CLEAR_VALUE:
    case GL_CURRENT_COLOR: count = 4; break;
    case GL_LINE_WIDTH: count = 1; break;
    default: return;
    }
    if (pname == GL_CURRENT_COLOR) {
        for (int i = 0; i < 4; ++i) {
            params[i] = webcompat::colour[i];
        }
        return;
    }
    if (pname == GL_LINE_WIDTH) {
        params[0] = webcompat::lineWidth;
        return;
    }
    float values[16];
    glGetFloatv(pname, values);
    for (int i = 0; i < count; ++i) {
        params[i] = values[i];
    }
}

}  // extern "C"
