// axisdrag-fontgen: writes web/compat/font_9x15.cpp, the glyphs of the
// toolkit's GLUT_BITMAP_9_BY_15 as the installed freeglut draws them. Each
// printable character is drawn in white on black at a known integer raster
// position of a window on $DISPLAY, read back from the back buffer, and
// recorded as the box of its lit pixels relative to that position, with the
// advance the toolkit gives it.
//   axisdrag-fontgen OUTPUT
// Exits 0 on success; 1 with a message on standard error otherwise.
#define GL_GLEXT_PROTOTYPES  // glWindowPos2i, OpenGL 1.4
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "glwindow/frame_readback.h"
#include "glwindow/shown_window.h"

namespace {

// The window, and the raster position every glyph is drawn at, in window
// pixels from the lower left. The margins hold any glyph of a 9 x 15 font.
constexpr int kWindowSize = 64;
constexpr int kOriginX = 24;
constexpr int kOriginY = 24;
constexpr int kFirst = 32;
constexpr int kLast = 126;

struct Capture {
    int advance = 0;
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> rows;  // bit 0 the leftmost column, bottom row first
};

void openWindow()
{
    glwindow::initToolkit("axisdrag-fontgen");
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(kWindowSize, kWindowSize);
    const int window = glutCreateWindow("axisdrag-fontgen");
    if (!glwindow::awaitShown({window}, std::chrono::seconds(30))) {
        throw std::runtime_error("the window was never shown");
    }
    if (glutGet(GLUT_WINDOW_WIDTH) != kWindowSize || glutGet(GLUT_WINDOW_HEIGHT) != kWindowSize) {
        throw std::runtime_error("the window did not get the size asked for");
    }
    glViewport(0, 0, kWindowSize, kWindowSize);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    glDrawBuffer(GL_BACK);
}

std::string characterName(int c)
{
    std::ostringstream name;
    name << "character " << c << " '" << static_cast<char>(c) << "'";
    return name.str();
}

Capture capture(int c)
{
    glClear(GL_COLOR_BUFFER_BIT);
    // The raster colour is latched when the position is set.
    glColor3f(1.0F, 1.0F, 1.0F);
    glWindowPos2i(kOriginX, kOriginY);
    glutBitmapCharacter(GLUT_BITMAP_9_BY_15, c);
    GLfloat raster[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);

    const std::vector<std::uint8_t> pixels =
        glwindow::readBackBuffer(kWindowSize, kWindowSize, glwindow::Channels::Red);
    if (glGetError() != GL_NO_ERROR) {
        throw std::runtime_error("OpenGL failed while drawing " + characterName(c));
    }

    Capture glyph;
    glyph.advance = glutBitmapWidth(GLUT_BITMAP_9_BY_15, c);
    if (raster[0] != static_cast<GLfloat>(kOriginX + glyph.advance) ||
        raster[1] != static_cast<GLfloat>(kOriginY)) {
        throw std::runtime_error("the raster position of " + characterName(c) +
                                 " did not move by the advance the toolkit gives");
    }

    int minX = kWindowSize;
    int minY = kWindowSize;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) {
            const std::uint8_t value = pixels[static_cast<std::size_t>(y) * kWindowSize + x];
            if (value != 0 && value != 255) {
                throw std::runtime_error(characterName(c) + " has a pixel neither lit nor dark");
            }
            if (value == 0) {
                continue;
            }
            if (x == 0 || y == 0 || x == kWindowSize - 1 || y == kWindowSize - 1) {
                throw std::runtime_error(characterName(c) + " reaches the window's edge");
            }
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) {
        return glyph;  // blank: an empty box
    }
    glyph.left = minX - kOriginX;
    glyph.bottom = minY - kOriginY;
    glyph.width = maxX - minX + 1;
    glyph.height = maxY - minY + 1;
    for (int y = minY; y <= maxY; ++y) {
        std::uint16_t row = 0;
        for (int x = minX; x <= maxX; ++x) {
            if (pixels[static_cast<std::size_t>(y) * kWindowSize + x] != 0) {
                row = static_cast<std::uint16_t>(row | (1U << (x - minX)));
            }
        }
        glyph.rows.push_back(row);
    }
    return glyph;
}

// The character as it may stand in a comment: a backslash is named, so that
// it can never end a line.
std::string shown(int c)
{
    if (c == '\\') {
        return "backslash";
    }
    return std::string("'") + static_cast<char>(c) + "'";
}

std::string hex(unsigned value)
{
    std::ostringstream text;
    text << "0x" << std::hex << std::setw(3) << std::setfill('0') << value;
    return text.str();
}

// Laid out as clang-format lays it out, so that the file passes the layout
// check unchanged.
std::string source(const std::vector<Capture>& glyphs)
{
    std::ostringstream out;
    out << "// Generated by axisdrag-fontgen (tools/fontgen/fontgen.cpp) from the installed\n"
           "// freeglut's GLUT_BITMAP_9_BY_15; do not edit. Regenerate, after building with\n"
           "// the tools, with\n"
           "//   xvfb-run -a build/axisdrag-fontgen web/compat/font_9x15.cpp\n"
           "// Each row's comment shows its pixels, leftmost column first, '#' lit; rows\n"
           "// run from the bottom up, so the pictures stand upside down.\n"
           "#include \"font_9x15.h\"\n"
           "\n"
           "namespace webcompat {\n"
           "namespace {\n";
    for (int c = kFirst; c <= kLast; ++c) {
        const Capture& glyph = glyphs[static_cast<std::size_t>(c - kFirst)];
        if (glyph.rows.empty()) {
            continue;
        }
        out << "\n// " << shown(c) << " (" << c << ")\n"
            << "constexpr std::uint16_t rows" << c << "[] = {\n";
        for (const std::uint16_t row : glyph.rows) {
            std::string picture;
            for (int col = 0; col < glyph.width; ++col) {
                picture += ((row >> col) & 1U) != 0 ? '#' : '.';
            }
            out << "    " << hex(row) << ",  // " << picture << "\n";
        }
        out << "};\n";
    }
    out << "\n"
           "// advance, left, bottom, width, height, rows\n"
           "constexpr Glyph glyphs[] = {\n";
    // The entries' comments line up, as clang-format aligns trailing comments.
    std::vector<std::string> entries;
    std::size_t widest = 0;
    for (int c = kFirst; c <= kLast; ++c) {
        const Capture& glyph = glyphs[static_cast<std::size_t>(c - kFirst)];
        std::ostringstream entry;
        entry << "    {" << glyph.advance << ", " << glyph.left << ", " << glyph.bottom << ", "
              << glyph.width << ", " << glyph.height << ", "
              << (glyph.rows.empty() ? "nullptr" : "rows" + std::to_string(c)) << "},";
        entries.push_back(entry.str());
        widest = std::max(widest, entries.back().size());
    }
    for (int c = kFirst; c <= kLast; ++c) {
        const std::string& entry = entries[static_cast<std::size_t>(c - kFirst)];
        out << entry << std::string(widest - entry.size() + 2, ' ') << "// " << shown(c) << "\n";
    }
    out << "};\n"
           "\n"
           "}  // namespace\n"
           "\n"
           "const Glyph* glyph9x15(unsigned char c)\n"
           "{\n"
           "    if (c < "
        << kFirst << " || c > " << kLast
        << ") {\n"
           "        return nullptr;\n"
           "    }\n"
           "    return &glyphs[c - "
        << kFirst
        << "];\n"
           "}\n"
           "\n"
           "}  // namespace webcompat\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: axisdrag-fontgen OUTPUT (on a display: DISPLAY must be set)\n";
        return 1;
    }
    const std::string outputPath = argv[1];
    try {
        openWindow();
        std::vector<Capture> glyphs;
        for (int c = kFirst; c <= kLast; ++c) {
            glyphs.push_back(capture(c));
        }
        std::ofstream output(outputPath, std::ios::binary | std::ios::trunc);
        output << source(glyphs);
        output.close();
        if (!output) {
            throw std::runtime_error("could not write " + outputPath);
        }
    } catch (const std::exception& error) {
        std::cerr << "axisdrag-fontgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
