/*
 * Drives X programs from outside: starts them, reads their output, sends them pointer and key
 * events and reads their windows back as pictures. PrivateDisplay supplies a server of its own,
 * Process owns a child and its two pipes, and Connection holds the Xlib connection for input,
 * window search and images. Timed reads fix a deadline once and pass down what remains, so nested
 * calls share one limit. Child output waits in Process until it is taken, and X errors collect in
 * a single flag until takeError reads it.
 */
#include "xdriver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "pictures.h"

namespace xdriver {

namespace {

using Clock = std::chrono::steady_clock;

// Time a process gets to end after SIGTERM before it is killed.
constexpr Duration kTermGrace{2000};

// Never negative, because poll takes a negative timeout as no limit at all. The cast cuts off
// fractions, so 0.4 ms left counts as 0.
Duration remaining(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now());
    return left.count() > 0 ? left : Duration{0};
}

std::string describe(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// Lines each ended by a newline, as they were read.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// The -1 makes a second call harmless and marks the stream as ended for the reading methods; poll
// skips negative descriptors.
void closeFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// The parent's environment with DISPLAY replaced (or removed when display is
// empty), built before fork so the child only calls execve.
std::vector<std::string> childEnvironment(const std::string& display)
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The eight characters include the equals sign, so a variable such as DISPLAY_NAME is
        // kept.
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0) {
            env.emplace_back(*entry);
        }
    }
    if (!display.empty()) {
        env.push_back("DISPLAY=" + display);
    }
    return env;
}

// Builds the null-terminated array that exec expects: two strings give three entries, the last
// null. The entries point into the strings, which must outlive the array and stay unchanged.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result(strings.size() + 1, nullptr);
    std::transform(strings.begin(), strings.end(), result.begin(),
                   [](std::string& s) { return s.data(); });
    return result;
}

// Splits a raw waitpid status into an exit code or a signal number. On Linux 256 gives code 1, and
// 9 gives signal 9 with exited left at its default.
ExitStatus decode(int status)
{
    ExitStatus result;
    if (WIFEXITED(status)) {
        result.exited = true;
        result.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

// Ends pid: SIGTERM, a grace period, then SIGKILL; always reaps it.
void endProcess(pid_t pid)
{
    ::kill(pid, SIGTERM);
    int status = 0;
    // WNOHANG returns 0 while the child runs, so it is asked every 5 ms. The wait after SIGKILL
    // may block, since a process can neither catch nor ignore that signal.
    const bool ended =
        waitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, kTermGrace, Duration{5});
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}

// One flag for the whole process, as Xlib's error handler is; all Connections share it.
bool xErrorSeen = false;

// Replaces Xlib's default handler, which would end the process. Windows can vanish between two
// requests, and such an error should only be noted. Xlib ignores the return value.
int recordXError(::Display* /*display*/, XErrorEvent* /*event*/)
{
    xErrorSeen = true;
    return 0;
}

// Text of a property, or empty when it is missing, unreadable or not made of bytes. The length of
// 1024 counts 32-bit units, so at most 4096 bytes are read.
std::string readProperty(::Display* display, ::Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        // With format 8 an item is one byte, so count is the length of the text.
        if (format == 8) {
            text.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
    }
    return text;
}

// IsViewable means that the window and all its ancestors are mapped. A window that has gone gives
// false.
bool viewable(::Display* display, ::Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Position of the lowest set bit: 0xff0000 gives 16. The test for zero keeps an empty mask from
// looping for ever.
int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

// The condition is tried before the clock, so it runs at least once even with a zero timeout, and
// once more after the last sleep, which is cut to end at the deadline. A condition that itself
// takes long can overrun the timeout.
bool waitUntil(const std::function<bool()>& condition, Duration timeout, Duration pollInterval)
{
    const auto deadline = Clock::now() + timeout;
    while (true) {
        if (condition()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::min(pollInterval, remaining(deadline)));
    }
}

// ---------------------------------------------------------------------------

PrivateDisplay::PrivateDisplay(int width, int height, Duration timeout)
{
    char logTemplate[] = "/tmp/axisdrag-xvfb-XXXXXX";
    const int logFd = ::mkstemp(logTemplate);
    if (logFd < 0) {
        throw Error(describe("cannot create the Xvfb log"));
    }
    // Set only after mkstemp has put the real name into the template; the destructor removes the
    // file under this name.
    logPath_ = logTemplate;

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        ::close(logFd);
        throw Error(describe("pipe"));
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child's end of the pipe goes to descriptor 3; -displayfd names it.
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3",   "-screen", "0",
                                     screen, "-nolisten",  "tcp", "-noreset"};
    // The pointers refer into args, so args must not change between here and execvp.
    auto argv = pointers(args);

    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(logFd);
        ::close(fds[0]);
        ::close(fds[1]);
        throw Error(describe("fork"));
    }
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The log first: either descriptor may itself be 3.
        ::dup2(logFd, 1);
        ::dup2(logFd, 2);
        // The pipe was opened close-on-exec. dup2 makes a copy without that flag, but when the
        // descriptor already is 3 nothing is copied and the flag must be cleared by hand.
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
        // A timeout or an interrupted poll goes back to the loop's own test of the deadline.
        if (ready <= 0) {
            continue;
        }
        char buffer[32];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // The parent has closed its write end, so a server that exits early shows up here as end
        // of file and the wait ends at once.
        if (n <= 0) {
            break;
        }
        // A read may end in the middle of the number, so digits are collected across reads until
        // the newline.
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                done = true;
                break;
            }
            number += buffer[i];
        }
    }
    ::close(fds[0]);
    if (!done || number.empty()) {
        // Ended first, so that the log holds all the server wrote before its text goes into the
        // message.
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

// ---------------------------------------------------------------------------

Process::Process(const std::vector<std::string>& argv, const std::string& display, Stderr stderrTo)
{
    // argv[0] must be a path, since execve does not search PATH as execvp does.
    if (argv.empty()) {
        throw Error("no program to start");
    }
    int out[2];
    int err[2];
    // Close-on-exec keeps these descriptors out of other programs started later; a stray copy of a
    // write end would hold back the end of file. The copies that dup2 makes for the child lack the
    // flag.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw Error(describe("pipe"));
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        throw Error(describe("pipe"));
    }
    // A copy, because pointers needs strings it may hand out as writable. args and env must both
    // live until execve.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = childEnvironment(display);
    auto argPointers = pointers(args);
    auto envPointers = pointers(env);

    pid_ = ::fork();
    if (pid_ < 0) {
        for (int fd : {out[0], out[1], err[0], err[1]}) {
            ::close(fd);
        }
        throw Error(describe("fork"));
    }
    if (pid_ == 0) {
        // Should the driver itself die, the child goes with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A broken pipe and an interrupt end the child as they end a command
        // started from a terminal, even when the driver ignores them (a
        // shell ignores SIGINT in what it starts in the background).
        for (const int sig : {SIGPIPE, SIGINT}) {
            [[maybe_unused]] const auto inherited = ::signal(sig, SIG_DFL);
        }
        ::dup2(out[1], 1);
        ::dup2(stderrTo == Stderr::IntoStdout ? out[1] : err[1], 2);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
        }
        ::execve(argPointers[0], argPointers.data(), envPointers.data());
        // Reached only when execve fails. The constructor does not learn of it: the caller sees
        // this text in the child's error output and exit code 127. Plain write is used because
        // stdio is unsuited to a forked child.
        const char message[] = "exec failed\n";
        [[maybe_unused]] const ssize_t n = ::write(2, message, sizeof message - 1);
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends are closed by now; otherwise the reads would never see the end of
    // the output.
    stdoutFd_ = out[0];
    stderrFd_ = err[0];
}

Process::~Process()
{
    // Once status_ is set the child has been reaped and its number may belong to another process,
    // so it must not be signalled.
    if (pid_ > 0 && !status_) {
        endProcess(pid_);
    }
    closeFd(stdoutFd_);
    closeFd(stderrFd_);
}

// Waits until standard output has given bytes or ended, and returns true for either. False means
// that time ran out, polling failed or both pipes are closed. Standard error is collected on the
// way, so a child that writes much there does not block on a full pipe while its output is
// awaited.
bool Process::pump(Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // Rebuilt each round, since a descriptor may have become -1 in the last one.
        pollfd fds[2] = {{stdoutFd_, POLLIN, 0}, {stderrFd_, POLLIN, 0}};
        if (stdoutFd_ < 0 && stderrFd_ < 0) {
            return false;
        }
        const int ready = ::poll(fds, 2, static_cast<int>(remaining(deadline).count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        char buffer[4096];
        // When the writer has gone and nothing is left, only POLLHUP is set; the read then gives 0
        // and the descriptor is closed. Standard error comes first because the branch for standard
        // output returns.
        if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            const ssize_t n = ::read(stderrFd_, buffer, sizeof buffer);
            if (n > 0) {
                errText_.append(buffer, static_cast<std::size_t>(n));
            } else {
                closeFd(stderrFd_);
            }
        }
        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
            const ssize_t n = ::read(stdoutFd_, buffer, sizeof buffer);
            if (n > 0) {
                outBuffer_.append(buffer, static_cast<std::size_t>(n));
            } else {
                closeFd(stdoutFd_);
            }
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
    }
}

// Serves a complete line from the buffer before it reads more, so one pump may feed several calls.
// Nothing is returned both on timeout and at the end of the output. A zero timeout still takes
// what already waits in the pipe, which lets a caller drain it.
std::optional<std::string> Process::readLine(Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (true) {
        const auto newline = outBuffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = outBuffer_.substr(0, newline);
            outBuffer_.erase(0, newline + 1);
            // Flushed line by line, so the copy appears as the lines are taken.
            if (echo_ != nullptr &&
                (std::fprintf(echo_, "%s\n", line.c_str()) < 0 || std::fflush(echo_) != 0)) {
                throw Error(describe("cannot copy the program's output"));
            }
            return line;
        }
        // At the end of the output a last piece without a newline still counts as a line; the swap
        // empties the buffer, so the next call returns nothing.
        if (stdoutFd_ < 0) {
            if (outBuffer_.empty()) {
                return std::nullopt;
            }
            std::string rest;
            rest.swap(outBuffer_);
            return rest;
        }
        if (!pump(remaining(deadline)) && Clock::now() >= deadline) {
            return std::nullopt;
        }
    }
}

// Reads up to and including the first line equal to last as a whole. The timeout covers all the
// lines together. Lines read before a failure are gone from the buffer, so the message lists them.
std::vector<std::string> Process::readLinesThrough(const std::string& last, Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::vector<std::string> lines;
    while (true) {
        auto line = readLine(remaining(deadline));
        if (!line) {
            std::ostringstream message;
            message << "no line \"" << last << "\" in time; read:\n" << joined(lines);
            throw Error(message.str());
        }
        lines.push_back(*line);
        if (*line == last) {
            return lines;
        }
    }
}

// The timeout is for the whole batch: with 1000 ms for five lines, a first line after 900 ms
// leaves 100 ms for the other four. A count of 0 returns at once.
std::vector<std::string> Process::readLines(std::size_t count, Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::vector<std::string> lines;
    while (lines.size() < count) {
        auto line = readLine(remaining(deadline));
        if (!line) {
            std::ostringstream message;
            message << "only " << lines.size() << " of " << count << " lines in time; read:\n"
                    << joined(lines);
            throw Error(message.str());
        }
        lines.push_back(*line);
    }
    return lines;
}

// The child's next write then meets a broken pipe. Buffered lines are dropped too, so readLine
// returns nothing from here on.
void Process::closeStdout()
{
    closeFd(stdoutFd_);
    outBuffer_.clear();
}

// Everything the child has written to standard error so far, including what pump collected. It
// takes what is ready without waiting. The reference is to the member itself, so its text grows
// with later reads.
const std::string& Process::stderrText()
{
    while (stderrFd_ >= 0) {
        pollfd p{stderrFd_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t n = ::read(stderrFd_, buffer, sizeof buffer);
        if (n > 0) {
            errText_.append(buffer, static_cast<std::size_t>(n));
        } else {
            closeFd(stderrFd_);
        }
    }
    return errText_;
}

// Asks without blocking. The call that finds the child ended also reaps it, and waitpid can do
// that only once, so the status is kept for later calls and for waitExit.
bool Process::running()
{
    if (status_) {
        return false;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = decode(status);
        return false;
    }
    return true;
}

// Empty when the child still runs at the timeout; it is not ended here. The pipes are not read
// meanwhile, so a child with more output than a pipe holds needs its output taken first.
std::optional<ExitStatus> Process::waitExit(Duration timeout)
{
    waitUntil([this] { return !running(); }, timeout);
    return status_;
}

// ---------------------------------------------------------------------------

Colour Image::at(int x, int y) const
{
    if (!contains(x, y)) {
        throw Error("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                    ") lies outside the image");
    }
    // Rows follow one another, three bytes to a pixel: in a picture 640 wide, (2, 1) starts at
    // (640 + 2) * 3 = 1926. The sizes are widened before multiplying so that a large picture does
    // not overflow int.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Searches the square of side 2 * radius + 1 around the point for exactly this colour; the
// tolerance is in position, not in shade. Places outside the image are skipped, so points near an
// edge are allowed.
bool colourNear(const Image& image, int x, int y, Colour colour, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (image.contains(x + dx, y + dy) && image.at(x + dx, y + dy) == colour) {
                return true;
            }
        }
    }
    return false;
}

// Looks at single channel bytes, so even the darkest shade above black counts. An empty image
// gives false.
bool anyLit(const Image& image)
{
    return std::any_of(image.rgb.begin(), image.rgb.end(),
                       [](std::uint8_t value) { return value != 0; });
}

// One flag per pixel, set only for full white. Comparing two masks shows whether white parts moved
// and ignores changes in any other colour.
std::vector<bool> whiteMask(const Image& image)
{
    std::vector<bool> mask(image.rgb.size() / 3);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] =
            image.rgb[3 * i] == 255 && image.rgb[3 * i + 1] == 255 && image.rgb[3 * i + 2] == 255;
    }
    return mask;
}

void writePng(const std::string& path, const Image& image)
{
    const Surface surface = surfaceOf(image, image.height);
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw Error("cannot write " + path + ": " + cairo_status_to_string(status));
    }
}

// Finds a line such as "VmRSS:   1234 kB" and returns 1234: stol skips the blanks and stops at the
// unit. The colon keeps a label from matching a longer one. For a process that has gone the file
// does not open, and the search ends in the throw.
long statusKiB(pid_t pid, const std::string& label)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(label + ":", 0) == 0) {
            return std::stol(line.substr(label.size() + 1));
        }
    }
    throw Error("no " + label + " for process " + std::to_string(pid));
}

// ---------------------------------------------------------------------------

Connection::Connection(const std::string& display)
{
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) {
        throw Error("cannot open display " + display);
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // The input methods depend on XTest, so its absence is reported here. The display is closed by
    // hand because the destructor does not run after this throw.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        throw Error("display " + display + " has no XTest extension");
    }
    XSetErrorHandler(recordXError);
}

Connection::~Connection()
{
    XCloseDisplay(display_);
}

std::string Connection::title(::Window window)
{
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    // The older property is asked first; _NET_WM_NAME serves only when that is empty.
    std::string name = readProperty(display_, window, XA_WM_NAME);
    if (name.empty()) {
        name = readProperty(display_, window, netName);
    }
    return name;
}

::Window Connection::findWindow(const std::string& title, Duration timeout)
{
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    ::Window found = None;
    // Depth first from the given window, because a window manager may have put the program's
    // window inside a frame. A std::function lets the lambda call itself; the first match ends the
    // search.
    std::function<bool(::Window)> search = [&](::Window window) {
        if (readProperty(display_, window, XA_WM_NAME) == title ||
            readProperty(display_, window, netName) == title) {
            found = window;
            return true;
        }
        ::Window root = None;
        ::Window parent = None;
        ::Window* children = nullptr;
        unsigned int count = 0;
        // The window may have vanished since its parent listed it; that counts as no match.
        if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) {
            return false;
        }
        bool hit = false;
        for (unsigned int i = 0; i < count && !hit; ++i) {
            hit = search(children[i]);
        }
        if (children != nullptr) {
            XFree(children);
        }
        return hit;
    };
    // Each round searches afresh, since the window may not exist yet. Only the first match is
    // tested for being viewable; if it is not, the round fails and the next one looks again.
    const bool shown = waitUntil(
        [&] {
            found = None;
            return search(DefaultRootWindow(display_)) && viewable(display_, found);
        },
        timeout, Duration{10});
    // Windows that vanished during the search may have left errors; they are cleared so that a
    // later takeError does not report them.
    takeError();
    if (!shown) {
        throw Error("no viewable window titled \"" + title + "\" in time");
    }
    return found;
}

Geometry Connection::geometry(::Window window)
{
    ::Window root = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth) == 0) {
        throw Error("cannot read the window's geometry");
    }
    int rootX = 0;
    int rootY = 0;
    ::Window child = None;
    // XGetGeometry counts x and y from the parent, which may be a frame. Translating the window's
    // own (0, 0) gives its place on the root: a frame at (100, 50) holding it at (4, 20) gives
    // (104, 70).
    XTranslateCoordinates(display_, window, root, 0, 0, &rootX, &rootY, &child);
    return {rootX, rootY, static_cast<int>(width), static_cast<int>(height)};
}

void Connection::movePointer(int rootX, int rootY)
{
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    // Waits until the server has handled the request, not until the program has reacted to the
    // event.
    XSync(display_, False);
}

void Connection::movePointerInWindow(::Window window, int x, int y)
{
    // Read anew for each move, as the window may have been moved since the last one.
    const Geometry g = geometry(window);
    movePointer(g.x + x, g.y + y);
}

// The button stays down until releaseButton, so pointer moves in between reach the program as a
// drag.
void Connection::pressButton(unsigned button)
{
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XSync(display_, False);
}

void Connection::releaseButton(unsigned button)
{
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

// Faked keys go to the window with the focus. X refuses the focus to a window that is not
// viewable; the error is only recorded, for takeError to find.
void Connection::focus(::Window window)
{
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

void Connection::pressKey(unsigned long keysym)
{
    fakeKey(keysym, true);
}

void Connection::releaseKey(unsigned long keysym)
{
    fakeKey(keysym, false);
}

// XTest works with keycodes, so the keysym is looked up in the server's keyboard map. No modifier
// is pressed with it: on a usual layout XK_A and XK_a are one key and both arrive as a small a.
void Connection::fakeKey(unsigned long keysym, bool press)
{
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) {
        throw Error("no key for keysym " + std::to_string(keysym));
    }
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    XSync(display_, False);
}

void Connection::tapKey(unsigned long keysym)
{
    pressKey(keysym);
    releaseKey(keysym);
}

Image Connection::grab(::Window window)
{
    const Geometry g = geometry(window);
    XImage* ximage = XGetImage(display_, window, 0, 0, static_cast<unsigned int>(g.width),
                               static_cast<unsigned int>(g.height), AllPlanes, ZPixmap);
    // XGetImage gives null when the server refuses, for instance for a window that is not viewable
    // or lies partly outside the screen.
    if (ximage == nullptr) {
        throw Error("cannot read the window's image");
    }
    Image image;
    image.width = g.width;
    image.height = g.height;
    image.rgb.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height) * 3);
    // The masks tell where each channel lies. With red mask 0xff0000 the shift is 16, so pixel
    // 0x336699 gives red 0x33, or 51. Values are stored unscaled, which suits channels eight bits
    // wide.
    const int redShift = shiftOf(ximage->red_mask);
    const int greenShift = shiftOf(ximage->green_mask);
    const int blueShift = shiftOf(ximage->blue_mask);
    std::size_t i = 0;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const unsigned long pixel = XGetPixel(ximage, x, y);
            image.rgb[i++] = static_cast<std::uint8_t>((pixel & ximage->red_mask) >> redShift);
            image.rgb[i++] = static_cast<std::uint8_t>((pixel & ximage->green_mask) >> greenShift);
            image.rgb[i++] = static_cast<std::uint8_t>((pixel & ximage->blue_mask) >> blueShift);
        }
    }
    XDestroyImage(ximage);
    return image;
}

// Asks the program to close its window, as a window manager would; the program decides what
// follows. With no event mask the message goes to the client that created the window.
void Connection::sendDeleteWindow(::Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    // Format 32 puts the data into the long array, even where a long has 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

bool Connection::takeError()
{
    // Errors arrive some time after the request that caused them; the sync brings in those of all
    // earlier requests. Reading clears the flag, so each error is reported once.
    XSync(display_, False);
    const bool seen = xErrorSeen;
    xErrorSeen = false;
    return seen;
}

}  // namespace xdriver
