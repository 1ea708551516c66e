// axisdrag-record: the program, as scripts/run starts it, that also writes
// every event it receives to a session file.
//
// The window, its title, its callbacks and the report are the program's own:
// each event goes to a thin wrapper that writes its line, flushed at once,
// then calls the program's callback. The orbit's idle callback is wrapped
// too, counting its steps into an orbit line at least every 100 ms while it
// runs, and before any other line, so that a replay takes the same steps
// between the same events. Button presses and releases, which the program
// has no callback for, are written for a reader of the file.
#include <GL/freeglut.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "include/camera_state.h"
#include "session/session.h"
#include "src/app/graphics.h"
#include "src/app/window.h"
#include "src/camera/camera.h"
#include "src/interaction/motion.h"
#include "src/scene/scene.h"
#include "tools/cli/cli.h"

namespace {

const char* const kTool = "axisdrag-record";

const char* const kHelp = R"(usage: axisdrag-record SESSION [TOOLKIT-OPTION...]

Starts the program, as scripts/run does (the same window, callbacks and
report on standard output), and writes every event it receives to the
session file SESSION, one line each, flushed as it is written: the moves,
the keys, the orbit's steps, and the button presses and releases.
build/axisdrag-replay SESSION prints the same report again.

The TOOLKIT-OPTIONs are the program's own, the toolkit's (-display NAME,
-geometry, -sync, ...). The window opens on the X server they or DISPLAY
name; close it to end the recording.

Options:
  --quiet      no notes on standard error, only errors
  --help       this text
  --version    the version

Exit status: 0 when the window was closed, 1 when SESSION cannot be written
or the program fails, 2 a usage error.

Examples:
  build/axisdrag-record session.jsonl
  build/axisdrag-record session.jsonl -display :1 > report.txt
)";

// The session being written, and the orbit steps not written yet.
struct Recording {
    std::ofstream file;
    std::string path;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastOrbitLine;
    int pendingSteps = 0;
};

Recording recording;

// The longest time the orbit's steps wait before their line is written.
constexpr std::chrono::milliseconds kOrbitLineEvery{100};

std::int64_t elapsed()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 recording.start)
        .count();
}

void writeLine(const std::string& line)
{
    recording.file << line << '\n';
    recording.file.flush();
    if (!recording.file) {
        std::cerr << kTool << ": cannot write " << recording.path << '\n';
        std::exit(cli::kExitFailed);
    }
}

void write(session::Event event)
{
    event.t = elapsed();
    writeLine(session::eventLine(event));
}

// The orbit's steps taken since its last line, written as one line.
void writeOrbitSteps()
{
    if (recording.pendingSteps == 0) {
        return;
    }
    session::Event event;
    event.type = session::Type::Orbit;
    event.steps = recording.pendingSteps;
    recording.pendingSteps = 0;
    recording.lastOrbitLine = std::chrono::steady_clock::now();
    write(event);
}

void recordedOrbitIdle()
{
    orbitIdle();
    ++recording.pendingSteps;
    if (std::chrono::steady_clock::now() - recording.lastOrbitLine >= kOrbitLineEvery ||
        recording.pendingSteps == session::kMaxOrbitSteps) {
        writeOrbitSteps();
    }
}

void recordedMotion(int x, int y)
{
    writeOrbitSteps();
    session::Event event;
    event.type = session::Type::Move;
    event.x = x;
    event.y = y;
    write(event);
    mouseMotion(x, y);
}

void recordedKeyboard(unsigned char key, int x, int y)
{
    writeOrbitSteps();
    session::Event event;
    event.type = session::Type::Key;
    event.key = key;
    write(event);
    keyboard(key, x, y);
    // The program's callback has just set its idle callback: the orbit's
    // own, or none. The orbit's steps are counted from here.
    if (orbiting) {
        recording.lastOrbitLine = std::chrono::steady_clock::now();
        glutIdleFunc(recordedOrbitIdle);
    }
}

void recordedButton(int button, int state, int x, int y)
{
    writeOrbitSteps();
    session::Event event;
    event.type = state == GLUT_DOWN ? session::Type::Press : session::Type::Release;
    event.button = button;
    event.x = x;
    event.y = y;
    write(event);
}

// The toolkit ends the process when the window is closed.
void writeLastSteps()
{
    writeOrbitSteps();
}

bool asked(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            return false;
        }
        if (std::strcmp(argv[i], option) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // --help and --version need no display, which the toolkit opens first.
    if (asked(argc, argv, "--help") || asked(argc, argv, "-h")) {
        std::cout << kHelp;
        return cli::kExitDone;
    }
    if (asked(argc, argv, "--version")) {
        std::cout << kTool << " (axisdrag) " << cli::kVersion << '\n';
        return cli::kExitDone;
    }
    // The toolkit takes its own options first, as the program's main does.
    glutInit(&argc, argv);
    const int status = cli::run(kTool, [argc, argv] {
        bool quiet = false;
        bool help = false;
        bool version = false;
        const std::vector<std::string> rest =
            cli::parse(argc, argv, cli::commonOptions(quiet, help, version));
        if (rest.size() != 1) {
            throw cli::UsageError(rest.empty() ? "give the session file to write"
                                               : "unexpected argument " + rest[1]);
        }
        recording.path = rest.front();
        recording.file.open(recording.path, std::ios::binary | std::ios::trunc);
        if (!recording.file) {
            throw std::runtime_error("cannot write " + recording.path);
        }
        return cli::kExitDone;
    });
    if (status != cli::kExitDone) {
        return status;
    }
    createProgramWindow();

    glutDisplayFunc(display);
    glutMotionFunc(recordedMotion);
    glutKeyboardFunc(recordedKeyboard);
    glutMouseFunc(recordedButton);
    glutIdleFunc(nullptr);

    initGraphics();
    initCamera();
    recording.start = std::chrono::steady_clock::now();
    writeLine(session::headerLine());
    if (std::atexit(writeLastSteps) != 0) {
        std::cerr << kTool << ": cannot arrange to write the orbit's last steps\n";
        return cli::kExitFailed;
    }
    glutMainLoop();
    return 0;
}
