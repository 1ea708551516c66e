/*
 * Runs a draw callback with GL in feedback mode, then decodes the flat array of floats GL filled
 * into typed items with their vertices. A single cursor walks the array and readVertex moves it
 * along, so each token has to consume exactly its own values or the next one is misread. Filtering
 * for segments works on the decoded list afterwards. An overflow or an unknown token is reported
 * as a non-fatal test failure, and the caller still gets a list back.
 */
#include "feedback.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace feedback {

namespace {

// Room for several whole frames: a frame is about two thousand segments of
// fifteen values each.
constexpr std::size_t kBufferValues = std::size_t{1} << 20;

// GL_3D_COLOR in RGBA mode: x, y, z, then red, green, blue, alpha.
constexpr std::size_t kVertexValues = 7;

// Leaves at just past the vertex, so consecutive calls read consecutive vertices: after a line
// token at 0, the two calls move it from 1 to 8 and then to 15.
Vertex readVertex(const std::vector<GLfloat>& buffer, std::size_t& at)
{
    Vertex v;
    v.x = buffer[at];
    v.y = buffer[at + 1];
    v.z = buffer[at + 2];
    v.r = buffer[at + 3];
    v.g = buffer[at + 4];
    v.b = buffer[at + 5];
    v.a = buffer[at + 6];
    at += kVertexValues;
    return v;
}

}  // namespace

std::vector<Item> record(const std::function<void()>& draw)
{
    static std::vector<GLfloat> buffer(kBufferValues);
    // GL refuses a new feedback buffer while in feedback mode, so it is set before the switch.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode yields the number of values written, or a negative number on overflow.
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<Item> items;
    if (used < 0) {
        ADD_FAILURE() << "feedback buffer overflowed";
        return items;
    }

    std::size_t at = 0;
    const auto end = static_cast<std::size_t>(used);
    while (at < end) {
        const auto token = static_cast<GLint>(buffer[at++]);
        Item item;
        switch (token) {
        case GL_POINT_TOKEN:
            item.kind = Kind::point;
            item.vertices.push_back(readVertex(buffer, at));
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            item.kind = token == GL_LINE_TOKEN ? Kind::line : Kind::lineReset;
            item.vertices.push_back(readVertex(buffer, at));
            item.vertices.push_back(readVertex(buffer, at));
            break;
        case GL_POLYGON_TOKEN: {
            item.kind = Kind::polygon;
            // The corner count precedes the corners, so a triangle takes 1 + 1 + 21 = 23 values.
            const auto count = static_cast<int>(buffer[at++]);
            for (int i = 0; i < count; ++i) {
                item.vertices.push_back(readVertex(buffer, at));
            }
            break;
        }
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            item.kind = token == GL_BITMAP_TOKEN       ? Kind::bitmap
                        : token == GL_DRAW_PIXEL_TOKEN ? Kind::drawPixel
                                                       : Kind::copyPixel;
            item.vertices.push_back(readVertex(buffer, at));
            break;
        case GL_PASS_THROUGH_TOKEN:
            item.kind = Kind::passThrough;
            item.token = buffer[at++];
            break;
        // The length of an unknown item can't be told, so decoding stops and keeps the items
        // before it.
        default:
            ADD_FAILURE() << "unknown feedback token " << token << " at value " << at - 1;
            return items;
        }
        items.push_back(item);
    }
    return items;
}

bool isSegment(const Item& item)
{
    return item.kind == Kind::line || item.kind == Kind::lineReset;
}

std::vector<Item> segments(const std::vector<Item>& items)
{
    std::vector<Item> result;
    std::copy_if(items.begin(), items.end(), std::back_inserter(result), isSegment);
    return result;
}

}  // namespace feedback
