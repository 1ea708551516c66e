/*
 * Starts a private Xvfb server and learns which display it chose. The constructor forks, points
 * the child's output at a log file and descriptor 3 at a pipe, and reads the display number from
 * that pipe until the deadline. The destructor ends the server and removes the log.
 */
#include "private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "error.h"
#include "process.h"

namespace xdriver {

using Clock = std::chrono::steady_clock;

PrivateDisplay::PrivateDisplay(int width, int height, Duration timeout)
{
    // mkstemp writes the final name over the X's, so this must be a writable array.
    char logTemplate[] = "/tmp/axisdrag-xvfb-XXXXXX";
    const int logFd = ::mkstemp(logTemplate);
    if (logFd < 0) {
        throw systemError("cannot create the Xvfb log");
    }
    logPath_ = logTemplate;

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ::close(logFd);
        throw systemError("pipe");
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child's end of the pipe goes to descriptor 3; -displayfd names it.
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3",   "-screen", "0",
                                     screen, "-nolisten",  "tcp", "-noreset"};
    // Prepared before fork, so the child need not allocate memory.
    auto argv = execArguments(args);

    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(logFd);
        ::close(fds[0]);
        ::close(fds[1]);
        throw systemError("fork");
    }
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The log first: either descriptor may itself be 3.
        ::dup2(logFd, 1);
        ::dup2(logFd, 2);
        // dup2 onto the same descriptor would leave close-on-exec set, and Xvfb would find 3
        // closed.
        if (fds[1] == 3) {
            ::fcntl(3, F_SETFD, 0);
        } else {
            ::dup2(fds[1], 3);
        }
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
        }
        ::execvp("Xvfb", argv.data());
        ::_exit(127);
    }
    ::close(logFd);
    ::close(fds[1]);

    // The server writes its display number and a newline once it accepts
    // connections.
    std::string number;
    const auto deadline = Clock::now() + timeout;
    bool done = false;
    while (!done && Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(remaining(deadline).count()));
        if (ready <= 0) {
            continue;
        }
        char buffer[32];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // End of the pipe without a newline: the server has gone.
        if (n <= 0) {
            break;
        }
        // The number may come in pieces: "1" and then "2\n" make display ":12".
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                done = true;
                break;
            }
            number += buffer[i];
        }
    }
    ::close(fds[0]);
    // The destructor does not run after a throw here, so the server and the log are disposed of
    // now; the log is read once the server has ended.
    if (!done || number.empty()) {
        endProcess(pid_);
        std::ifstream log(logPath_);
        std::stringstream text;
        text << log.rdbuf();
        ::unlink(logPath_.c_str());
        throw Error("Xvfb did not report a display: " + text.str());
    }
    name_ = ":" + number;
}

PrivateDisplay::~PrivateDisplay()
{
    if (pid_ > 0) {
        endProcess(pid_);
    }
    if (!logPath_.empty()) {
        ::unlink(logPath_.c_str());
    }
}

}  // namespace xdriver
