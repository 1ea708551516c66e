// The native side of the browser tests: what the real program does with the
// same input, for the page's to be compared with.
//
//   axisdrag-web-oracle replay PROGRAM < SCRIPT
//       starts PROGRAM on a private Xvfb, plays SCRIPT to its window with
//       XTest and closes the window as a window manager would; prints
//       everything the program printed. SCRIPT has one event a line, window
//       pixels with y downward:
//         press BUTTON X Y | move X Y | release BUTTON X Y
//
//   axisdrag-web-oracle frame OUT.png
//       the program's first frame as its display callback draws it natively,
//       read back before the buffers swap, on a private Xvfb.
//
//   axisdrag-web-oracle compare NATIVE.png OTHER.png
//       prints as JSON how two pictures of the window differ: pixels in all,
//       pixels differing, those lit in one and black in the other, and over
//       the pixels both show in a colour circle's random colours (neither
//       black, white nor an axis colour) the mean and largest difference of a
//       channel.
//
//   axisdrag-web-oracle model STEPS [ANGLE...]
//       the tests' model of the view after STEPS orbit steps, as JSON: one
//       orbit step in radians, the on-screen unit vectors of the axes, and
//       the action a drag in each
//       direction ANGLE (radians counter-clockwise from straight right) gets.
//
//   axisdrag-web-oracle check-block STEPS < BLOCK
//       checks one report block printed in the view after STEPS orbit steps
//       against the model's; prints the lines that differ, exit status 1 if any.
//
// Exit status 0 on success, 2 on a malformed script, 1 when the program
// could not be driven.
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/graphics.h"
#include "app/window.h"
#include "camera/camera.h"
#include "launcher.h"
#include "model.h"
#include "pictures.h"
#include "private_display.h"
#include "scene/scene.h"

namespace {

struct Event {
    std::string kind;
    unsigned button = 1;
    int x = 0;
    int y = 0;
};

std::vector<Event> readScript(std::istream& in)
{
    std::vector<Event> events;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) {
            continue;
        }
        std::istringstream fields(line);
        Event e;
        fields >> e.kind;
        const bool ok = e.kind == "move" ? static_cast<bool>(fields >> e.x >> e.y)
                        : (e.kind == "press" || e.kind == "release")
                            ? static_cast<bool>(fields >> e.button >> e.x >> e.y)
                            : false;
        std::string rest;
        if (!ok || (fields >> rest) || e.button < 1 || e.button > 3) {
            throw std::invalid_argument("line " + std::to_string(number) + ": \"" + line + "\"");
        }
        events.push_back(e);
    }
    return events;
}

int replay(const std::string& program)
{
    std::vector<Event> events;
    try {
        events = readScript(std::cin);
    } catch (const std::invalid_argument& error) {
        std::cerr << "axisdrag-web-oracle: malformed script, " << error.what() << "\n";
        return 2;
    }
    xdriver::Session session({program});
    for (const Event& e : events) {
        session.moveTo(e.x, e.y);
        if (e.kind == "press") {
            session.connection().pressButton(e.button);
        } else if (e.kind == "release") {
            session.connection().releaseButton(e.button);
        }
    }
    // The close request reaches the program after every event before it, so
    // the end of its output is the end of what the script made it print.
    session.connection().sendDeleteWindow(session.window());
    while (const auto line = session.program().readLine()) {
        std::cout << *line << '\n';
    }
    if (!session.program().stdoutClosed()) {
        std::cerr << "axisdrag-web-oracle: the program's output did not end\n";
        return 1;
    }
    return 0;
}

// The back buffer of the first frame, taken as display hands it to the toolkit.
xdriver::Image firstFrame;
bool frameTaken = false;

int frame(const std::string& out)
{
    const xdriver::PrivateDisplay server;
    setenv("DISPLAY", server.name().c_str(), 1);
    int argc = 1;
    char name[] = "axisdrag";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    createProgramWindow();
    initGraphics();
    initCamera();
    display();
    if (!frameTaken) {
        glutExit();
        std::cerr << "axisdrag-web-oracle: the display callback swapped no buffers\n";
        return 1;
    }
    // The toolkit lets go of the display before the server ends.
    glutExit();
    xdriver::writePng(out, firstFrame);
    return 0;
}

bool randomColour(xdriver::Colour c)
{
    const bool primary =
        (c.r == 0 || c.r == 255) && (c.g == 0 || c.g == 255) && (c.b == 0 || c.b == 255);
    return !primary;
}

int compare(const std::string& nativePath, const std::string& otherPath)
{
    const xdriver::Image native = xdriver::readPng(nativePath);
    const xdriver::Image other = xdriver::readPng(otherPath);
    if (native.width != other.width || native.height != other.height) {
        std::cerr << "axisdrag-web-oracle: the pictures are " << native.width << " x "
                  << native.height << " and " << other.width << " x " << other.height << "\n";
        return 1;
    }
    const xdriver::Colour black{0, 0, 0};
    long differing = 0;
    long litInOne = 0;
    long randomBoth = 0;
    long channelSum = 0;
    int channelMax = 0;
    for (int y = 0; y < native.height; ++y) {
        for (int x = 0; x < native.width; ++x) {
            const xdriver::Colour a = native.at(x, y);
            const xdriver::Colour b = other.at(x, y);
            if (a != b) {
                ++differing;
                if (a == black || b == black) {
                    ++litInOne;
                }
            }
            if (randomColour(a) && randomColour(b)) {
                ++randomBoth;
                for (const int d : {a.r - b.r, a.g - b.g, a.b - b.b}) {
                    channelSum += std::abs(d);
                    channelMax = std::max(channelMax, std::abs(d));
                }
            }
        }
    }
    std::cout << "{\"pixels\":" << native.width * native.height << ",\"differing\":" << differing
              << ",\"litInOne\":" << litInOne << ",\"randomBoth\":" << randomBoth
              << ",\"randomMeanChannelDifference\":"
              << (randomBoth > 0
                      ? static_cast<double>(channelSum) / (3.0 * static_cast<double>(randomBoth))
                      : 0.0)
              << ",\"randomMaxChannelDifference\":" << channelMax << "}\n";
    return 0;
}

int modelOf(int steps, const std::vector<double>& angles)
{
    const model::View view = model::orbitView(steps);
    std::cout.precision(17);
    const model::Classification axes = model::classify(view, 1.0, 0.0);
    std::cout << "{\"orbitStep\":" << model::kOrbitStep << ",\"axes\":[";
    for (int i = 0; i < 3; ++i) {
        std::cout << (i ? "," : "") << '[' << axes.unit[i].x << ',' << axes.unit[i].y << ']';
    }
    std::cout << "],\"actions\":[";
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const model::Classification c =
            model::classify(view, std::cos(angles[i]), std::sin(angles[i]));
        std::cout << (i ? "," : "") << '"' << model::actionName(c.command) << '"';
    }
    std::cout << "]}\n";
    return 0;
}

int checkBlock(int steps)
{
    const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
    const std::vector<report::Block> blocks = report::parse(text);
    if (blocks.size() != 1) {
        std::cerr << "axisdrag-web-oracle: " << blocks.size() << " blocks, not one\n";
        return 2;
    }
    const report::Block& block = blocks.front();
    const std::vector<model::Line> expected =
        model::reportBlock(model::orbitView(steps), block.x, block.y, block.motionX, block.motionY);
    int wrong = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string printed = i < block.lines.size() ? block.lines[i] : "(none)";
        if (!model::matches(printed, expected[i], false)) {
            std::cout << "line " << i + 1 << ": printed \"" << printed << "\", the model's \""
                      << model::render(expected[i]) << "\"\n";
            ++wrong;
        }
    }
    return wrong == 0 ? 0 : 1;
}

}  // namespace

// Linked in place of the toolkit's (--wrap): reads the frame back first.
extern "C" void __real_glutSwapBuffers();  // NOLINT(bugprone-reserved-identifier)
extern "C" void __wrap_glutSwapBuffers()   // NOLINT(bugprone-reserved-identifier)
{
    if (!frameTaken) {
        const int width = glutGet(GLUT_WINDOW_WIDTH);
        const int height = glutGet(GLUT_WINDOW_HEIGHT);
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        firstFrame.width = width;
        firstFrame.height = height;
        firstFrame.rgb.resize(rows.size());
        // GL's rows run from the bottom, the image's from the top.
        const std::size_t stride = static_cast<std::size_t>(width) * 3;
        for (int row = 0; row < height; ++row) {
            std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * stride),
                        stride, firstFrame.rgb.begin() + static_cast<std::ptrdiff_t>(row * stride));
        }
        frameTaken = true;
    }
    __real_glutSwapBuffers();
}

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "replay") {
            return replay(args[1]);
        }
        if (args.size() == 2 && args[0] == "frame") {
            return frame(args[1]);
        }
        if (args.size() == 3 && args[0] == "compare") {
            return compare(args[1], args[2]);
        }
        if (args.size() >= 2 && args[0] == "model") {
            std::vector<double> angles;
            for (std::size_t i = 2; i < args.size(); ++i) {
                angles.push_back(std::stod(args[i]));
            }
            return modelOf(std::stoi(args[1]), angles);
        }
        if (args.size() == 2 && args[0] == "check-block") {
            return checkBlock(std::stoi(args[1]));
        }
    } catch (const std::exception& error) {
        std::cerr << "axisdrag-web-oracle: " << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: axisdrag-web-oracle replay PROGRAM < SCRIPT\n"
                 "       axisdrag-web-oracle frame OUT.png\n"
                 "       axisdrag-web-oracle compare NATIVE.png OTHER.png\n"
                 "       axisdrag-web-oracle model STEPS [ANGLE...]\n"
                 "       axisdrag-web-oracle check-block STEPS < BLOCK\n";
    return 2;
}
