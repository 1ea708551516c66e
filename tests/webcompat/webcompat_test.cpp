// The web build's stand-ins for what the native toolkit and C library give:
// the 9 x 15 bitmap font, checked against the glyphs freeglut draws in the
// test window, and glibc's rand() sequence, checked against ::rand() itself.
#define GL_GLEXT_PROTOTYPES  // glWindowPos2f, OpenGL 1.4
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "glwindow/frame_readback.h"
#include "web/compat/font_9x15.h"
#include "web/compat/glibc_random.h"

namespace {

// ---------------------------------------------------------------------------
// The generated font file

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first line where two texts differ, both versions, for the message.
std::string firstDifference(const std::string& committed, const std::string& generated)
{
    std::istringstream a(committed);
    std::istringstream b(generated);
    std::string lineA;
    std::string lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) {
            return "the texts differ only in their final newline";
        }
        if (!moreA || !moreB || lineA != lineB) {
            return "line " + std::to_string(number) + ": committed \"" + (moreA ? lineA : "<end>") +
                   "\", generated \"" + (moreB ? lineB : "<end>") + "\"";
        }
    }
}

// The generator, run now on a display of its own, writes the committed file
// byte for byte: a change of the installed freeglut's font cannot slip by.
TEST(FontGenerator, WritesTheCommittedFontFile)
{
    const std::filesystem::path output = std::filesystem::temp_directory_path() /
                                         ("axisdrag-font-" + std::to_string(::getpid()) + ".cpp");
    driver::PrivateDisplay display(320, 240);
    {
        driver::Process generator({AXISDRAG_FONTGEN, output.string()}, display.name());
        const auto status = generator.waitExit(std::chrono::seconds(60));
        ASSERT_TRUE(status.has_value()) << "axisdrag-fontgen did not finish";
        ASSERT_TRUE(status->exited && status->code == 0)
            << "axisdrag-fontgen failed: " << generator.stderrText();
    }
    const std::string generated = readFile(output.string());
    std::filesystem::remove(output);
    const std::string committed = readFile(AXISDRAG_COMMITTED_FONT);
    ASSERT_FALSE(committed.empty()) << "cannot read " << AXISDRAG_COMMITTED_FONT;
    EXPECT_TRUE(generated == committed)
        << "web/compat/font_9x15.cpp is not what axisdrag-fontgen writes now; "
        << firstDifference(committed, generated)
        << ". Regenerate it with the command at its top and review the change.";
}

// ---------------------------------------------------------------------------
// The glyphs drawn from the font data and by the toolkit

// Which pixels of the test window are lit, rows from the bottom.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<bool> lit;

    bool any() const { return std::find(lit.begin(), lit.end(), true) != lit.end(); }
};

// The two masks side by side over the rows and columns where either is lit,
// top row first, '#' lit: what the message of a mismatch shows.
std::string sideBySide(const Mask& native, const Mask& drawn)
{
    int minX = native.width;
    int minY = native.height;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < native.height; ++y) {
        for (int x = 0; x < native.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * native.width + x;
            if (native.lit[i] || drawn.lit[i]) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    std::string text = "\ntoolkit | from the font data, columns from x=" + std::to_string(minX) +
                       ", rows down to y=" + std::to_string(minY) + "\n";
    for (int y = maxY; y >= minY; --y) {
        for (const Mask* mask : {&native, &drawn}) {
            for (int x = minX; x <= maxX; ++x) {
                text += mask->lit[static_cast<std::size_t>(y) * mask->width + x] ? '#' : '.';
            }
            text += mask == &native ? " | " : "\n";
        }
    }
    return text;
}

class GlyphPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        width_ = viewport[2];
        height_ = viewport[3];
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_DITHER);
        glDisable(GL_POINT_SMOOTH);
        glPointSize(1.0F);
        glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Window coordinates for the points, pixel centres at half-integers.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, width_, 0.0, height_, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1.0F, 1.0F, 1.0F);
    }

    Mask readMask() const
    {
        Mask mask{width_, height_, {}};
        const std::vector<std::uint8_t> red =
            glwindow::readBackBuffer(width_, height_, glwindow::Channels::Red);
        for (const std::uint8_t value : red) {
            mask.lit.push_back(value != 0);
        }
        return mask;
    }

    // The text as the toolkit draws it from raster position (x, y); also
    // checks that the raster position ends up where the advances put it.
    Mask drawnByToolkit(const std::string& text, float x, float y) const
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glWindowPos2f(x, y);
        float advances = 0.0F;
        for (const char c : text) {
            glutBitmapCharacter(GLUT_BITMAP_9_BY_15, c);
            advances +=
                static_cast<float>(webcompat::glyph9x15(static_cast<unsigned char>(c))->advance);
        }
        GLfloat raster[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
        EXPECT_FLOAT_EQ(raster[0], x + advances);
        EXPECT_FLOAT_EQ(raster[1], y);
        return readMask();
    }

    // The text drawn pixel by pixel from the font data as its header says a
    // glyph lands, one point at the centre of each lit pixel.
    Mask drawnFromData(const std::string& text, float x, float y) const
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_POINTS);
        for (const char c : text) {
            const webcompat::Glyph* glyph = webcompat::glyph9x15(static_cast<unsigned char>(c));
            const int baseX = static_cast<int>(std::floor(x + kRasterEpsilon)) + glyph->left;
            const int baseY = static_cast<int>(std::floor(y + kRasterEpsilon)) + glyph->bottom;
            for (int row = 0; row < glyph->height; ++row) {
                for (int col = 0; col < glyph->width; ++col) {
                    if (((glyph->rows[row] >> col) & 1U) != 0) {
                        glVertex2f(static_cast<float>(baseX + col) + 0.5F,
                                   static_cast<float>(baseY + row) + 0.5F);
                    }
                }
            }
            x += static_cast<float>(glyph->advance);
        }
        glEnd();
        return readMask();
    }

    void expectSamePixels(const std::string& text, float x, float y) const
    {
        SCOPED_TRACE("\"" + text + "\" at raster position (" + std::to_string(x) + ", " +
                     std::to_string(y) + ")");
        const Mask native = drawnByToolkit(text, x, y);
        const Mask drawn = drawnFromData(text, x, y);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(native.lit == drawn.lit) << sideBySide(native, drawn);
        const bool blank = text.find_first_not_of(' ') == std::string::npos;
        EXPECT_EQ(native.any(), !blank) << "the toolkit drew nothing, or something for a blank";
    }

    // Taken from the header: a raster position less than this below an
    // integer lands as that integer.
    static constexpr float kRasterEpsilon = 1e-4F;

    int width_ = 0;
    int height_ = 0;
};

TEST_F(GlyphPixels, EveryCharacterLandsWhereTheToolkitDrawsIt)
{
    for (int c = 32; c <= 126; ++c) {
        expectSamePixels(std::string(1, static_cast<char>(c)), 100.5F, 100.25F);
    }
}

// The axis labels and glyphs that reach below the baseline, to the box's
// left edge and past it, at integer, fractional and just-below-integer raster
// positions; strings show the advances adding up.
TEST_F(GlyphPixels, LabelsLandWhereTheToolkitDrawsThem)
{
    struct Position {
        float x, y;
    };
    const Position positions[] = {
        {20.0F, 30.0F},          // integers
        {101.25F, 40.5F},        // fractions
        {60.75F, 120.9F},        // fractions, the other way round
        {140.5F, 200.25F},       // halves and quarters
        {80.99995F, 60.99995F},  // within 0.0001 below an integer: as that integer
        {31.999F, 90.999F},      // farther below: floored
    };
    for (const char* text : {"X", "Y", "Z", "XYZ", " Z", "gj_|", "{@}~"}) {
        for (const Position& p : positions) {
            expectSamePixels(text, p.x, p.y);
        }
    }
}

TEST(Font9x15, HasPrintableCharactersOnly)
{
    EXPECT_EQ(webcompat::glyph9x15(31), nullptr);
    EXPECT_NE(webcompat::glyph9x15(32), nullptr);
    EXPECT_NE(webcompat::glyph9x15(126), nullptr);
    EXPECT_EQ(webcompat::glyph9x15(127), nullptr);
    EXPECT_EQ(webcompat::glyph9x15(255), nullptr);
}

// ---------------------------------------------------------------------------
// glibc's rand() sequence

constexpr int kValues = 100000;

// The C library's own generator, the one to match.
void realSrand(unsigned seed)
{
    std::srand(seed);  // NOLINT(cert-msc32-c,cert-msc51-cpp): replays a known sequence
}
int realRand()
{
    return std::rand();  // NOLINT(cert-msc30-c,cert-msc50-cpp): the sequence itself is tested
}

// A generator never seeded gives what rand() gives after srand(1), which
// glibc documents as the state of a process that never called srand.
TEST(GlibcRandom, UnseededGivesTheSequenceOfRand)
{
    realSrand(1);
    webcompat::GlibcRandom generator;
    for (int i = 0; i < kValues; ++i) {
        ASSERT_EQ(generator.next(), realRand()) << "value " << i;
    }
}

// One generator reseeded row after row, so that a seed that leaves anything
// of the earlier sequence behind shows too. glibc takes 0 as 1; 4294967295 is
// the largest seed.
TEST(GlibcRandom, SeededGivesTheSequenceOfRandAfterSrand)
{
    webcompat::GlibcRandom generator;
    for (const unsigned seed : {0U, 1U, 2U, 12345U, 4294967295U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        realSrand(seed);
        generator.seed(seed);
        for (int i = 0; i < kValues; ++i) {
            ASSERT_EQ(generator.next(), realRand()) << "value " << i;
        }
    }
}

}  // namespace
