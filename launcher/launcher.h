#ifndef AXISDRAG_LAUNCHER_LAUNCHER_H
#define AXISDRAG_LAUNCHER_LAUNCHER_H

// The program started for a driver: on a private Xvfb of its own or on a
// given display, its standard output on a pipe, its window found and focused
// as a window manager would, its first frame drawn and, unless asked not to,
// the picture at rest. Every wait is on a condition with a time-out.

#include <memory>
#include <string>
#include <vector>

#include "common/report/report.h"
#include "driver/connection.h"
#include "driver/private_display.h"
#include "driver/process.h"

namespace launcher {

// The driver's parts a session is made of, by their short names here.
using driver::Connection;
using driver::Duration;
using driver::Image;
using driver::kDefaultTimeout;
using driver::PrivateDisplay;
using driver::Process;

// How long a picture must stay the same to count as at rest. The window's
// first Expose can reach the program after its first frame, and the toolkit
// draws again for it; on a busy machine that second frame comes a while later.
constexpr Duration kSettlePeriod{500};

struct LaunchOptions {
    // The display to use; empty starts a private Xvfb for the session.
    std::string display;
    // For each wait of the start-up: the window, the first frame, the rest.
    Duration timeout = kDefaultTimeout;
    Process::Stderr stderrTo = Process::Stderr::Separate;
    // False leaves DISPLAY out of the program's environment, for a command
    // that names the display itself (-display).
    bool displayInEnvironment = true;
    // Wait for the first frame, that is anything but a black window. A client
    // that draws only black (a benchmark's floor) has none to wait for.
    bool awaitPicture = true;
    // Then wait for the start-up frames to be over.
    bool settle = true;
};

class Session {
public:
    // command[0] is the executable: the program itself, or a wrapper such as
    // valgrind followed by its options and the program.
    explicit Session(const std::vector<std::string>& command, const LaunchOptions& options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Process& program() { return *program_; }
    Connection& connection() { return *connection_; }
    ::Window window() const { return window_; }
    const std::string& displayName() const { return displayName_; }

    Image grab() { return connection_->grab(window_); }

    // Pointer to (x, y) in window pixels, y downward.
    void moveTo(int x, int y) { connection_->movePointerInWindow(window_, x, y); }

    // Button 1 down near the window's top-left corner, then a jump to (x, y),
    // so that the reference is (x, y) for the drag that follows. The caller
    // makes sure the last reference lies more than 45 pixels from (10, 10).
    void startDragAt(int x, int y);

    // True when the picture changes from before within the time-out.
    bool changesWithin(const Image& before, Duration timeout);

    // Waits until no frame has been drawn for period and returns that
    // picture. Every frame gives the colour circles new colours, so any frame
    // changes the picture; while the orbit runs a frame follows every idle turn.
    Image settled(Duration period = kSettlePeriod);

    // The next report block on the program's standard output; throws
    // report::Truncated when it does not come whole within timeout per line.
    report::Block nextReport(Duration timeout = kDefaultTimeout);

    // The private X server's process, -1 on a given display.
    pid_t serverPid() const { return ownDisplay_ ? ownDisplay_->pid() : -1; }

    // Ends the session's own connection, for a case that kills the server
    // next: Xlib ends a client whose server dies. Nothing of connection() is
    // usable afterwards.
    void closeConnection() { connection_.reset(); }

private:
    Duration timeout_;
    // Members end in reverse order: the connection, the program, the server.
    std::unique_ptr<PrivateDisplay> ownDisplay_;
    std::string displayName_;
    std::unique_ptr<Process> program_;
    std::unique_ptr<Connection> connection_;
    ::Window window_ = 0;
};

}  // namespace launcher

#endif
