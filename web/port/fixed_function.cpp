// The fixed-function GL the program calls, on the WebGL of webgl_draw: the
// matrix stacks in single precision as the native library keeps them,
// glBegin/glEnd with the colour current at each vertex, lines wider than a
// pixel as quads, and GLU's viewing arithmetic from compat/glu.h in the
// native libraries' precision.
#include "fixed_function.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "web/compat/glu.h"

namespace webport {

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A matrix, column-major.
struct Matrix {
    float m[16];
};

// Each stack's top is its current matrix.
std::vector<Matrix> modelviewStack(1, Matrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}});
std::vector<Matrix> projectionStack(1, Matrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}});
GLenum matrixMode = GL_MODELVIEW;

float colour[4] = {1.0F, 1.0F, 1.0F, 1.0F};
float clearColour[4] = {0.0F, 0.0F, 0.0F, 0.0F};
float lineWidth = 1.0F;  // pixels, as glLineWidth last set it
int currentViewport[4] = {0, 0, 0, 0};

GLenum beginMode = 0;
bool inBegin = false;
std::vector<Vertex> pending;

std::vector<Matrix>& currentStack()
{
    return matrixMode == GL_PROJECTION ? projectionStack : modelviewStack;
}

Primitive primitiveOf(GLenum mode)
{
    switch (mode) {
    case GL_LINES: return Primitive::Lines;
    case GL_LINE_LOOP: return Primitive::LineLoop;
    case GL_LINE_STRIP: return Primitive::LineStrip;
    default: return Primitive::Triangles;
    }
}

// Triangles given in normalised device coordinates, drawn under identity
// matrices.
void drawNormalised(const Vertex* vertices, int count)
{
    draw(Primitive::Triangles, vertices, count, kIdentity, kIdentity);
}

// Lines wider than a pixel, which WebGL does not draw: each segment becomes a
// quad as GL's own wide lines are made, widened across the segment's minor
// axis (vertically for a line more horizontal than vertical), with the
// endpoints' colours. The quads are built in normalised device coordinates,
// from the vertices as the current matrices and viewport place them.
void drawWideLines(GLenum mode, const std::vector<Vertex>& in)
{
    const Transform transform = Transform::current();
    const int* view = transform.viewport;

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
        const double dx = (b.x / b.w - a.x / a.w) * view[2];
        const double dy = (b.y / b.w - a.y / a.w) * view[3];
        // Half the width in normalised device units, along the minor axis.
        const double offX = std::fabs(dx) >= std::fabs(dy) ? 0.0 : half * 2.0 / view[2];
        const double offY = std::fabs(dx) >= std::fabs(dy) ? half * 2.0 / view[3] : 0.0;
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
    for (int i = 0; i < 16; ++i) {
        t.modelview[i] = modelviewStack.back().m[i];
        t.projection[i] = projectionStack.back().m[i];
    }
    for (int i = 0; i < 4; ++i) {
        t.viewport[i] = currentViewport[i];
    }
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

void drawInWindow(const Vertex* vertices, int count)
{
    std::vector<Vertex> ndc(vertices, vertices + count);
    for (Vertex& v : ndc) {
        v.x = static_cast<float>(2.0 * (v.x - currentViewport[0]) / currentViewport[2] - 1.0);
        v.y = static_cast<float>(2.0 * (v.y - currentViewport[1]) / currentViewport[3] - 1.0);
        v.z = 0.0F;
    }
    drawNormalised(ndc.data(), count);
}

}  // namespace webport

using webport::Vertex;

extern "C" {

void glMatrixMode(GLenum mode)
{
    if (mode == GL_MODELVIEW || mode == GL_PROJECTION) {
        webport::matrixMode = mode;
    }
}

void glLoadIdentity()
{
    glLoadMatrixf(webport::kIdentity);
}

void glLoadMatrixf(const GLfloat* m)
{
    webport::Matrix& top = webport::currentStack().back();
    for (int i = 0; i < 16; ++i) {
        top.m[i] = m[i];
    }
}

// Each stack holds 32 matrices, as Mesa's do; a push beyond that or a pop
// of the last one changes nothing, as GL's stack overflow and underflow
// errors leave the stack.
void glPushMatrix()
{
    std::vector<webport::Matrix>& stack = webport::currentStack();
    constexpr std::size_t kDepth = 32;
    if (stack.size() < kDepth) {
        stack.push_back(stack.back());
    }
}

void glPopMatrix()
{
    std::vector<webport::Matrix>& stack = webport::currentStack();
    if (stack.size() > 1) {
        stack.pop_back();
    }
}

// The translation is taken in single precision, as the native library does.
void glTranslated(GLdouble x, GLdouble y, GLdouble z)
{
    webcompat::translateCurrentMatrix(static_cast<float>(x), static_cast<float>(y),
                                      static_cast<float>(z));
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    webport::currentViewport[0] = x;
    webport::currentViewport[1] = y;
    webport::currentViewport[2] = width;
    webport::currentViewport[3] = height;
    webport::setViewport(x, y, width, height);
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    const float in[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) {
        webport::clearColour[i] = std::fmin(std::fmax(in[i], 0.0F), 1.0F);
    }
}

// The program has only a colour buffer.
void glClear(GLbitfield mask)
{
    if ((mask & GL_COLOR_BUFFER_BIT) != 0) {
        webport::clear(webport::clearColour);
    }
}

void glGetFloatv(GLenum pname, GLfloat* params)
{
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX: {
        const webport::Matrix& top = pname == GL_PROJECTION_MATRIX ? webport::projectionStack.back()
                                                                   : webport::modelviewStack.back();
        for (int i = 0; i < 16; ++i) {
            params[i] = top.m[i];
        }
        return;
    }
    case GL_VIEWPORT:
        for (int i = 0; i < 4; ++i) {
            params[i] = static_cast<float>(webport::currentViewport[i]);
        }
        return;
    case GL_CURRENT_COLOR:
        for (int i = 0; i < 4; ++i) {
            params[i] = webport::colour[i];
        }
        return;
    case GL_COLOR_CLEAR_VALUE:
        for (int i = 0; i < 4; ++i) {
            params[i] = webport::clearColour[i];
        }
        return;
    case GL_LINE_WIDTH: params[0] = webport::lineWidth; return;
    default: return;
    }
}

// The native library's matrices are single precision; doubles are read as
// the floats widened.
void glGetDoublev(GLenum pname, GLdouble* params)
{
    int count = 0;
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX: count = 16; break;
    case GL_VIEWPORT:
    case GL_COLOR_CLEAR_VALUE:
    case GL_CURRENT_COLOR: count = 4; break;
    case GL_LINE_WIDTH: count = 1; break;
    default: return;
    }
    float values[16];
    glGetFloatv(pname, values);
    for (int i = 0; i < count; ++i) {
        params[i] = values[i];
    }
}

void glGetIntegerv(GLenum pname, GLint* params)
{
    switch (pname) {
    case GL_VIEWPORT:
        for (int i = 0; i < 4; ++i) {
            params[i] = webport::currentViewport[i];
        }
        return;
    case GL_MATRIX_MODE: params[0] = static_cast<GLint>(webport::matrixMode); return;
    default: return;
    }
}

void glBegin(GLenum mode)
{
    webport::beginMode = mode;
    webport::inBegin = true;
    webport::pending.clear();
}

void glEnd()
{
    if (!webport::inBegin) {
        return;
    }
    webport::inBegin = false;
    const GLenum mode = webport::beginMode;
    const bool line = mode == GL_LINES || mode == GL_LINE_LOOP || mode == GL_LINE_STRIP;
    if (line && webport::lineWidth > 1.0F) {
        webport::drawWideLines(mode, webport::pending);
        return;
    }
    webport::draw(webport::primitiveOf(mode), webport::pending.data(),
                  static_cast<int>(webport::pending.size()), webport::modelviewStack.back().m,
                  webport::projectionStack.back().m);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    const float* c = webport::colour;
    webport::pending.push_back(Vertex{x, y, z, c[0], c[1], c[2], c[3]});
}

// GL keeps vertices in single precision; doubles are rounded on the way in.
void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    webport::colour[0] = r;
    webport::colour[1] = g;
    webport::colour[2] = b;
    webport::colour[3] = 1.0F;
}

// WebGL draws no line wider than one pixel; wider ones are drawn as quads.
void glLineWidth(GLfloat width)
{
    webport::lineWidth = width;
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    webcompat::lookAt(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    webcompat::perspective(fovy, aspect, zNear, zFar);
}

GLint gluProject(GLdouble objX, GLdouble objY, GLdouble objZ, const GLdouble* model,
                 const GLdouble* proj, const GLint* view, GLdouble* winX, GLdouble* winY,
                 GLdouble* winZ)
{
    return webcompat::project(objX, objY, objZ, model, proj, view, winX, winY, winZ) != 0
               ? GL_TRUE
               : GL_FALSE;
}

}  // extern "C"
