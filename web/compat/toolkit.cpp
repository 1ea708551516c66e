// The calls of the toolkit and of GLU that the emulation lacks or gets wrong,
// in their C signatures, on top of this folder's pieces. Without the missing
// ones (glutGetWindow, glutWireCube, glutBitmapCharacter, glRasterPos3f) the
// page does not link; the emulation's gluLookAt does nothing, so the picture
// shows the scene from the origin, and its gluProject rounds to single
// precision, so the report's last digits differ from the native program's
// (web.replay shows both).
#include <GL/freeglut_std.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "font_9x15.h"
#include "glu.h"
#include "immediate.h"

namespace {

// The raster position in window pixels (y upward), whether it lies inside
// the view volume, and the colour it took when it was set.
struct RasterPosition {
    float x = 0.0F;
    float y = 0.0F;
    bool valid = true;
    float colour[4] = {1.0F, 1.0F, 1.0F, 1.0F};
};

RasterPosition raster;

}  // namespace

// The font handle's address is all that GLUT_BITMAP_9_BY_15 stands for.
void* glutBitmap9By15 = nullptr;

extern "C" {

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

// The program has one window, and the toolkit numbers windows from 1.
int glutGetWindow()
{
    return 1;
}

// The labels' raster position, missing from the emulation (web.frame's scene
// checks find no labels without it). It is transformed as a vertex would be, in single
// precision, and is invalid outside the view volume: bitmaps drawn there
// show nothing.
void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z)
{
    const webcompat::Transform transform = webcompat::Transform::current();
    const int* viewport = transform.viewport;
    const webcompat::Clip clip = transform.clip(x, y, z);
    const float w = clip.w;
    raster.valid =
        w > 0.0F && std::fabs(clip.x) <= w && std::fabs(clip.y) <= w && std::fabs(clip.z) <= w;
    const float* colour = webcompat::currentColour();
    for (int i = 0; i < 4; ++i) {
        raster.colour[i] = colour[i];
    }
    if (!raster.valid) {
        return;
    }
    const float halfWidth = static_cast<float>(viewport[2]) / 2.0F;
    const float halfHeight = static_cast<float>(viewport[3]) / 2.0F;
    raster.x = clip.x / w * halfWidth + (static_cast<float>(viewport[0]) + halfWidth);
    raster.y = clip.y / w * halfHeight + (static_cast<float>(viewport[1]) + halfHeight);
}

// The glyph's lit pixels, each drawn as a pixel-sized square in the colour
// the raster position took; then the raster position moves on.
void glutBitmapCharacter(void* font, int character)
{
    if (font != GLUT_BITMAP_9_BY_15 || character < 0 || character > 255) {
        return;
    }
    const webcompat::Glyph* glyph = webcompat::glyph9x15(static_cast<unsigned char>(character));
    if (glyph == nullptr || !raster.valid) {
        return;
    }
    const float* c = raster.colour;
    std::vector<webcompat::Vertex> squares;
    // A position a hair below a whole pixel counts as that pixel.
    constexpr float kEpsilon = 0.0001F;
    const float left = std::floor(raster.x + kEpsilon) + static_cast<float>(glyph->left);
    const float bottom = std::floor(raster.y + kEpsilon) + static_cast<float>(glyph->bottom);
    for (int row = 0; row < glyph->height; ++row) {
        for (int col = 0; col < glyph->width; ++col) {
            if ((glyph->rows[row] >> col & 1U) == 0) {
                continue;
            }
            const float x0 = left + static_cast<float>(col);
            const float y0 = bottom + static_cast<float>(row);
            const float x1 = x0 + 1.0F;
            const float y1 = y0 + 1.0F;
            squares.insert(squares.end(), {{x0, y0, 0, c[0], c[1], c[2], c[3]},
                                           {x1, y0, 0, c[0], c[1], c[2], c[3]},
                                           {x1, y1, 0, c[0], c[1], c[2], c[3]},
                                           {x0, y0, 0, c[0], c[1], c[2], c[3]},
                                           {x1, y1, 0, c[0], c[1], c[2], c[3]},
                                           {x0, y1, 0, c[0], c[1], c[2], c[3]}});
        }
    }
    webcompat::drawInWindow(squares.data(), static_cast<int>(squares.size()));
    raster.x += static_cast<float>(glyph->advance);
}

// The cube's six faces, each an outline of four corners, in the current colour.
void glutWireCube(GLdouble size)
{
    const float h = static_cast<float>(size / 2.0);
    static const int corners[8][3] = {{1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1},
                                      {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    static const int faces[6][4] = {{0, 1, 2, 3}, {0, 3, 4, 5}, {0, 5, 6, 1},
                                    {1, 6, 7, 2}, {7, 4, 3, 2}, {4, 7, 6, 5}};
    for (const auto& face : faces) {
        glBegin(GL_LINE_LOOP);
        for (const int corner : face) {
            glVertex3f(h * static_cast<float>(corners[corner][0]),
                       h * static_cast<float>(corners[corner][1]),
                       h * static_cast<float>(corners[corner][2]));
        }
        glEnd();
    }
}

}  // extern "C"
