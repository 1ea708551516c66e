// axisdrag-map: draws which action the program gives a drag in every
// direction, in the starting view or after some orbit steps, as PNG or SVG,
// or as an animation over one whole orbit; --list prints the arcs.
//
// The map comes from the program's own code, run in a window of the
// program's size: on the X server named by DISPLAY, or on a private Xvfb
// when DISPLAY is unset. Standard output carries only the --list table;
// everything else goes to standard error.
#include <GL/freeglut.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "animation.h"
#include "app/graphics.h"
#include "app/window.h"
#include "camera/camera.h"
#include "decision_map.h"
#include "map_picture.h"
#include "xdriver.h"

namespace {

const char* const kUsage =
    "usage: axisdrag-map [--orbit-steps N] [--png FILE] [--svg FILE] [--animate FILE.gif]\n"
    "                    [--frame-every STEPS] [--size PIXELS] [--list]\n";

// Idle calls in one turn of the program's orbit.
constexpr int kStepsPerTurn = 720;

// How long each frame of an animation is shown.
constexpr xdriver::Duration kFrameDelay{100};

struct Options {
    int orbitSteps = 0;
    std::string png;
    std::string svg;
    std::string animation;
    int frameEvery = 8;
    int size = 500;
    bool list = false;
};

// A whole non-negative decimal number within [low, high].
std::optional<int> parseCount(const std::string& text, int low, int high)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || value < low || value > high) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Fills options from the command line; false (after saying why) on a usage error.
bool parseOptions(int argc, char** argv, Options& options)
{
    struct FileOption {
        const char* name;
        std::string* target;
    };
    struct NumberOption {
        const char* name;
        int low;
        int high;
        int* target;
    };
    const FileOption files[] = {
        {"--png", &options.png}, {"--svg", &options.svg}, {"--animate", &options.animation}};
    const NumberOption numbers[] = {{"--orbit-steps", 0, 1000000, &options.orbitSteps},
                                    {"--frame-every", 1, kStepsPerTurn, &options.frameEvery},
                                    {"--size", 200, 4000, &options.size}};
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--list") {
            options.list = true;
            continue;
        }
        bool known = false;
        for (const FileOption& f : files) {
            if (option != f.name) {
                continue;
            }
            known = true;
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                std::cerr << "axisdrag-map: " << option << " needs a file name\n";
                return false;
            }
            *f.target = argv[++i];
        }
        for (const NumberOption& n : numbers) {
            if (option != n.name) {
                continue;
            }
            known = true;
            const std::optional<int> value =
                i + 1 < argc ? parseCount(argv[i + 1], n.low, n.high) : std::nullopt;
            if (!value) {
                std::cerr << "axisdrag-map: " << option << " needs a whole number from " << n.low
                          << " to " << n.high << '\n';
                return false;
            }
            *n.target = *value;
            ++i;
        }
        if (!known) {
            std::cerr << "axisdrag-map: unknown option " << option << '\n';
            return false;
        }
    }
    return true;
}

bool windowShown = false;

// The map window draws nothing; its first display call says it is shown.
void markShown()
{
    windowShown = true;
}

// The toolkit's connection, closed before a private server is stopped,
// whatever way the map ends.
class ToolkitSession {
public:
    ToolkitSession() = default;
    ~ToolkitSession()
    {
        if (window_ != 0) {
            glutDestroyWindow(window_);
        }
        if (started_) {
            glutExit();
        }
    }
    ToolkitSession(const ToolkitSession&) = delete;
    ToolkitSession& operator=(const ToolkitSession&) = delete;
    ToolkitSession(ToolkitSession&&) = delete;
    ToolkitSession& operator=(ToolkitSession&&) = delete;

    // A window of the program's size whose viewport the toolkit has set,
    // with the program's start-up graphics state and camera.
    void openProgramWindow();

private:
    bool started_ = false;
    int window_ = 0;
};

void ToolkitSession::openProgramWindow()
{
    int argc = 1;
    char name[] = "axisdrag-map";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    started_ = true;
    window_ = createProgramWindow();
    glutDisplayFunc(markShown);
    if (!xdriver::waitUntil([] {
            glutMainLoopEvent();
            return windowShown;
        })) {
        throw xdriver::Error("the map's window was never shown");
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] != windowWidth || viewport[3] != windowHeight) {
        std::cerr << "axisdrag-map: the window was shown at " << viewport[2] << " x " << viewport[3]
                  << "; mapping the program's " << windowWidth << " x " << windowHeight
                  << " instead\n";
        glViewport(0, 0, windowWidth, windowHeight);
    }
    initGraphics();
    initCamera();
}

// The picture's second line: the eye, unless the title names it already.
std::string subtitleOf(int orbitSteps, const CameraState& cam)
{
    if (orbitSteps == 0) {
        return "drag directions as on the screen, up is up";
    }
    std::ostringstream text;
    text << std::setprecision(4) << "eye (" << cam.eyeX << ", " << cam.eyeY << ", " << cam.eyeZ
         << "); up is up on the screen";
    return text.str();
}

decisionMap::Picture pictureOfCurrentView(int orbitSteps)
{
    return {decisionMap::mapCurrentView(), decisionMap::describeView(orbitSteps, camera),
            subtitleOf(orbitSteps, camera)};
}

void printArcs(const decisionMap::Map& map)
{
    std::cout << std::fixed << std::setprecision(7);
    for (const decisionMap::Arc& arc : map.actions) {
        std::cout << arc.start * 180.0 / M_PI << ' ' << arc.end * 180.0 / M_PI << ' '
                  << decisionMap::actionName(arc.command) << '\n';
    }
    std::cout.flush();
}

void animate(const Options& options)
{
    const decisionMap::Layout layout = decisionMap::layoutFor(options.size);
    xdriver::Animation gif(options.animation, layout.width, layout.height);
    initCamera();
    for (int step = 0; step < kStepsPerTurn; ++step) {
        if (step % options.frameEvery == 0) {
            gif.add(decisionMap::renderMap(pictureOfCurrentView(step), options.size), kFrameDelay);
        }
        stepOrbit(camera);
    }
    gif.finish();
    std::cerr << "axisdrag-map: " << options.animation << ": " << gif.frames()
              << " frames over one orbit\n";
}

int run(const Options& options)
{
    std::unique_ptr<xdriver::PrivateDisplay> ownDisplay;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        ownDisplay = std::make_unique<xdriver::PrivateDisplay>();
        setenv("DISPLAY", ownDisplay->name().c_str(), 1);
    }
    ToolkitSession toolkit;
    toolkit.openProgramWindow();

    if (!options.png.empty() || !options.svg.empty() || options.list) {
        for (int i = 0; i < options.orbitSteps; ++i) {
            stepOrbit(camera);
        }
        const decisionMap::Picture picture = pictureOfCurrentView(options.orbitSteps);
        if (!options.png.empty()) {
            decisionMap::writeMapPng(options.png, picture, options.size);
            std::cerr << "axisdrag-map: " << options.png << ": " << picture.title << '\n';
        }
        if (!options.svg.empty()) {
            decisionMap::writeMapSvg(options.svg, picture, options.size);
            std::cerr << "axisdrag-map: " << options.svg << ": " << picture.title << '\n';
        }
        if (options.list) {
            printArcs(picture.map);
        }
    }
    if (!options.animation.empty()) {
        animate(options);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cerr << kUsage;
        return 0;
    }
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << kUsage;
        return 2;
    }
    if (options.png.empty() && options.svg.empty() && options.animation.empty() && !options.list) {
        std::cerr << "axisdrag-map: nothing to write; give --png, --svg, --animate or --list\n"
                  << kUsage;
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "axisdrag-map: " << e.what() << '\n';
        return 1;
    }
}
