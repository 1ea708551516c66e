#ifndef AXISDRAG_XDRIVER_H
#define AXISDRAG_XDRIVER_H

// Drives a real X client from outside: a private Xvfb, the client process with
// its output on pipes, and fake input through XTest. Every wait is on a
// condition with a time-out; nothing sleeps blindly. Errors throw
// xdriver::Error.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "colour.h"

namespace xdriver {

using Duration = std::chrono::milliseconds;

// The time-out used when a caller gives none.
constexpr Duration kDefaultTimeout{10000};

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Calls condition until it returns true or the time-out passes, checking
// every pollInterval. Returns the last result of condition.
bool waitUntil(const std::function<bool()>& condition, Duration timeout = kDefaultTimeout,
               Duration pollInterval = Duration{5});

// A private Xvfb on a display number the server picks itself (-displayfd),
// so that parallel runs never share a pointer. Ended by the destructor.
class PrivateDisplay {
public:
    explicit PrivateDisplay(int width = 1280, int height = 1024,
                            Duration timeout = kDefaultTimeout);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // The value for DISPLAY, for example ":3".
    const std::string& name() const { return name_; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string logPath_;
};

// How a process ended.
struct ExitStatus {
    bool exited = false;  // returned from main or called exit
    int code = 0;         // the exit status when exited
    int signal = 0;       // the terminating signal otherwise
};

// A child process with stdout and stderr on pipes and DISPLAY set. The
// destructor ends it (SIGTERM, then SIGKILL) and reaps it if it still runs.
class Process {
public:
    // Where the child's stderr goes: a pipe of its own, or the stdout pipe,
    // so that the two arrive in the order the child wrote them.
    enum class Stderr { Separate, IntoStdout };

    // argv[0] is the path of the executable. display is the value of DISPLAY
    // in the child's environment; empty leaves DISPLAY unset.
    Process(const std::vector<std::string>& argv, const std::string& display,
            Stderr stderrTo = Stderr::Separate);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }

    // Copies the child's stdout to this stream as it is read, line by line,
    // besides returning it (for a demonstration on a terminal).
    void echoTo(std::FILE* stream) { echo_ = stream; }

    // The next line of stdout without its newline; nothing when the time-out
    // passes first or the child closed stdout.
    std::optional<std::string> readLine(Duration timeout = kDefaultTimeout);

    // Reads lines until one equals last (included in the result). Throws
    // Error with what was read when the time-out passes first.
    std::vector<std::string> readLinesThrough(const std::string& last,
                                              Duration timeout = kDefaultTimeout);

    // Reads exactly count lines; throws Error with what was read otherwise.
    std::vector<std::string> readLines(std::size_t count, Duration timeout = kDefaultTimeout);

    // True once stdout reached its end, or was closed by closeStdout.
    bool stdoutClosed() const { return stdoutFd_ < 0; }

    // Closes the reading end of the child's stdout, as a pipeline's reader
    // does when it has read enough (head): the child's next write to stdout
    // fails, with SIGPIPE. Lines not read yet are dropped.
    void closeStdout();

    // Everything the child wrote to stderr so far.
    const std::string& stderrText();

    // Waits for the child to end; nothing if it still runs when the time-out
    // passes.
    std::optional<ExitStatus> waitExit(Duration timeout = kDefaultTimeout);

    bool running();

private:
    // Reads what is available from both pipes, waiting at most timeout for
    // stdout data. Returns false on time-out.
    bool pump(Duration timeout);

    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    int stderrFd_ = -1;
    std::string outBuffer_;
    std::string errText_;
    std::optional<ExitStatus> status_;
    std::FILE* echo_ = nullptr;
};

// The colours the scene draws in: the background, the concentric circles and
// the cube, the three axes.
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{0, 0, 255};

// An RGB image, rows from the top, three bytes per pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // x to the right and y downward from the top-left corner.
    Colour at(int x, int y) const;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool operator==(const Image& o) const
    {
        return width == o.width && height == o.height && rgb == o.rgb;
    }
    bool operator!=(const Image& o) const { return !(*this == o); }
};

// True when some pixel within radius (in both directions) of column x, row y
// has the colour. A radius of one absorbs where the rasteriser puts a line.
bool colourNear(const Image& image, int x, int y, Colour colour, int radius = 1);

// True when any pixel is not black: something has been drawn.
bool anyLit(const Image& image);

// Which pixels are pure white, row by row: the cube and the concentric
// circles. The colour circles change at every frame whatever the view, so
// only this shows the view itself, or the cube, moving.
std::vector<bool> whiteMask(const Image& image);

// Writes image as an 8-bit RGB PNG; throws Error on failure.
void writePng(const std::string& path, const Image& image);

// A size in KiB from /proc/PID/status by its label: VmRSS (resident now),
// VmHWM (peak resident), RssAnon, RssFile. Throws Error when there is none.
long statusKiB(pid_t pid, const std::string& label);

// Position and size of a window, its position relative to the root window.
struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One connection to an X server, with XTest input. Each fake event is
// followed by XSync, so the server has handled it before the call returns
// and events reach the client in the order sent.
class Connection {
public:
    explicit Connection(const std::string& display);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ::Display* raw() const { return display_; }

    // The window whose WM_NAME or _NET_WM_NAME equals title, searched below
    // the root until it exists and is viewable; throws Error on time-out.
    ::Window findWindow(const std::string& title, Duration timeout = kDefaultTimeout);

    // The window's title as WM_NAME gives it (empty when it has none).
    std::string title(::Window window);

    Geometry geometry(::Window window);

    // Pointer motion to a position in root coordinates, or relative to the
    // top-left corner of window.
    void movePointer(int rootX, int rootY);
    void movePointerInWindow(::Window window, int x, int y);

    void pressButton(unsigned button = 1);
    void releaseButton(unsigned button = 1);

    // Gives window the keyboard focus, as a window manager does for a new
    // window. Without it keys go to whatever lies under the pointer.
    void focus(::Window window);

    // Key events by keysym (XK_a, XK_Escape, XK_Left, ...).
    void pressKey(unsigned long keysym);
    void releaseKey(unsigned long keysym);
    void tapKey(unsigned long keysym);

    // The window's contents as the server holds them.
    Image grab(::Window window);

    // Asks the client to close window, as a window manager does: a
    // WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
    void sendDeleteWindow(::Window window);

    // True (and cleared) when an X protocol error was reported since the last
    // call, for example because a window has gone.
    bool takeError();

private:
    void fakeKey(unsigned long keysym, bool press);

    ::Display* display_ = nullptr;
};

}  // namespace xdriver

#endif
