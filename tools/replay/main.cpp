// axisdrag-replay: feeds the program's own callbacks the events of a session
// file, in order, and prints the program's report; with --png it also writes
// the window's last frame.
//
// The file is read and checked whole first: a fault prints one line,
// "axisdrag-replay: FILE:LINE: what is wrong", and no report at all. The
// program's code runs in a window of its own on the X server named by
// DISPLAY, or on a private Xvfb when DISPLAY is unset, as the program's main
// sets it up. The orbit steps only as the file's orbit lines say, never by
// the idle callback, which never runs. Standard output carries only the
// program's report.
#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "glwindow/frame_readback.h"
#include "session/session.h"
#include "src/app/window.h"
#include "src/camera/camera.h"
#include "src/interaction/motion.h"
#include "src/scene/scene.h"
#include "tools/cli/cli.h"
#include "tools/pictures/pictures.h"
#include "tools/toolkit/toolkit_session.h"

namespace {

const char* const kTool = "axisdrag-replay";

const char* const kHelp = R"(usage: axisdrag-replay [--png FILE] [--quiet] SESSION

Runs the program's own code on the events of SESSION, a session file (as
axisdrag-record writes it), in order: each move to the motion callback, each
key to the keyboard callback, each orbit line's steps to the orbit's own
step; press and release lines are only read. Prints the program's report on
standard output, byte for byte what the program printed for those events.

The whole file is checked before any of it is replayed. A file that breaks
the format prints one line on standard error,
  axisdrag-replay: SESSION:LINE: what is wrong
and no report, with exit status 1.

The window opens on the X server named by DISPLAY, or on a private Xvfb
when DISPLAY is unset.

Options:
  --png FILE   also write the window's last frame, 250 x 250, as a PNG
  --quiet      no notes on standard error, only errors
  --help       this text
  --version    the version

Exit status: 0 replayed, 1 a bad session or a failure, 2 a usage error.

Examples:
  build/axisdrag-replay session.jsonl > report.txt
  env -u DISPLAY build/axisdrag-replay --png last.png session.jsonl
)";

struct Options {
    std::string session;
    std::string png;
    bool quiet = false;
    bool help = false;
    bool version = false;
};

Options parseOptions(int argc, char** argv)
{
    Options o;
    std::vector<cli::Option> table = {
        {"--png", "a file name", [&o](const std::string& v) { o.png = v; }},
    };
    const std::vector<cli::Option> common = cli::commonOptions(o.quiet, o.help, o.version);
    table.insert(table.end(), common.begin(), common.end());
    const std::vector<std::string> rest = cli::parse(argc, argv, table);
    if (o.help || o.version) {
        return o;
    }
    if (rest.empty()) {
        throw cli::UsageError("give the session file to replay");
    }
    if (rest.size() > 1) {
        throw cli::UsageError("unexpected argument " + rest[1]);
    }
    o.session = rest.front();
    if (!o.png.empty()) {
        cli::requireExtension("--png", o.png, ".png");
    }
    return o;
}

void replay(const std::vector<session::Event>& events)
{
    for (const session::Event& event : events) {
        switch (event.type) {
        case session::Type::Move: mouseMotion(event.x, event.y); break;
        case session::Type::Key:
            // The keyboard callback ignores the pointer's position.
            keyboard(event.key, 0, 0);
            break;
        case session::Type::Orbit:
            for (int i = 0; i < event.steps; ++i) {
                stepOrbit(camera);
            }
            break;
        case session::Type::Press:
        case session::Type::Release:
            // The program registers no callback for buttons.
            break;
        }
    }
    std::cout.flush();
}

// The frame glutSwapBuffers is about to show, while one is asked for: the
// program's display ends with the swap, after which the back buffer holds
// nothing defined. The link wraps the toolkit's function (CMakeLists.txt).
std::vector<std::uint8_t>* capture = nullptr;

// The back buffer's pixels, bottom row first, of a frame the program's
// display draws.
std::vector<std::uint8_t> drawnFrame()
{
    std::vector<std::uint8_t> bottomUp;
    capture = &bottomUp;
    display();
    capture = nullptr;
    return bottomUp;
}

// The program's frame of the view the events left, rows from the top.
driver::Image lastFrame()
{
    const std::vector<std::uint8_t> bottomUp = drawnFrame();
    const std::size_t row = 3 * static_cast<std::size_t>(windowWidth);
    const auto rows = static_cast<std::size_t>(windowHeight);
    if (bottomUp.size() != row * rows) {
        throw driver::Error("the window's last frame could not be read back");
    }
    driver::Image image{windowWidth, windowHeight, std::vector<std::uint8_t>(row * rows)};
    for (std::size_t y = 0; y < rows; ++y) {
        const auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (rows - 1 - y));
        std::copy_n(from, row, image.rgb.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    return image;
}

int run(const Options& options)
{
    const session::Reading reading = session::read(session::fileBytes(options.session));
    if (reading.fault) {
        cli::say(kTool, options.session + ":" + std::to_string(reading.fault->line) + ": " +
                            reading.fault->what);
        return cli::kExitFailed;
    }
    std::unique_ptr<driver::PrivateDisplay> ownDisplay;
    if (cli::displayToUse().empty()) {
        ownDisplay = std::make_unique<driver::PrivateDisplay>();
        setenv("DISPLAY", ownDisplay->name().c_str(), 1);
    }
    toolkit::ToolkitSession toolkit(kTool);
    toolkit.openProgramWindow();
    replay(reading.events);
    if (!options.png.empty()) {
        pictures::writePng(options.png, lastFrame());
        if (cli::chatty(options.quiet)) {
            cli::say(kTool, "wrote " + options.png);
        }
    }
    return cli::kExitDone;
}

}  // namespace

extern "C" void __real_glutSwapBuffers();  // NOLINT(bugprone-reserved-identifier)

extern "C" void __wrap_glutSwapBuffers()  // NOLINT(bugprone-reserved-identifier)
{
    if (capture != nullptr) {
        *capture = glwindow::readBackBuffer(windowWidth, windowHeight);
    }
    __real_glutSwapBuffers();
}

int main(int argc, char** argv)
{
    return cli::run(kTool, [argc, argv] {
        const Options options = parseOptions(argc, argv);
        if (options.help) {
            std::cout << kHelp;
            return cli::kExitDone;
        }
        if (options.version) {
            std::cout << kTool << " (axisdrag) " << cli::kVersion << '\n';
            return cli::kExitDone;
        }
        return run(options);
    });
}
