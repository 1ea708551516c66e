#include "driver/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "driver/error.h"

namespace driver {

namespace {

using Clock = std::chrono::steady_clock;

// Time a process gets to end after SIGTERM before it is killed.
constexpr Duration kTermGrace{2000};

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

// The -1 marks a closed end: a second call does nothing, and stdoutClosed, pump and stderrText
// test for it.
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
        // Comparing eight characters includes the equals sign, so a variable whose name merely
        // begins with DISPLAY is kept.
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0) {
            env.emplace_back(*entry);
        }
    }
    if (!display.empty()) {
        env.push_back("DISPLAY=" + display);
    }
    return env;
}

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

}  // namespace

std::vector<char*> execArguments(std::vector<std::string>& strings)
{
    // One element more than the strings; it stays null and ends the array.
    std::vector<char*> result(strings.size() + 1, nullptr);
    std::transform(strings.begin(), strings.end(), result.begin(),
                   [](std::string& s) { return s.data(); });
    return result;
}

void endProcess(pid_t pid)
{
    ::kill(pid, SIGTERM);
    int status = 0;
    // A successful waitpid also reaps the child, so the blocking wait below is needed only after
    // SIGKILL.
    const bool ended =
        waitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, kTermGrace, Duration{5});
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}

Process::Process(const std::vector<std::string>& argv, const std::string& display, Stderr stderrTo,
                 const std::string& stderrFile)
{
    if (argv.empty()) {
        throw Error("no program to start");
    }
    // Both sides equal means a mismatch: a file wanted but not named, or named but not wanted.
    if ((stderrTo == Stderr::IntoFile) == stderrFile.empty()) {
        throw Error("a file for the program's stderr is named exactly when it goes into one");
    }
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw systemError("pipe");
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        throw systemError("pipe");
    }
    // The child's stderr: the pipe's writing end, or the file.
    int errTarget = stderrTo == Stderr::IntoStdout ? out[1] : err[1];
    if (stderrTo == Stderr::IntoFile) {
        // O_APPEND makes each write land at the file's end, so existing text is kept.
        errTarget = ::open(stderrFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (errTarget < 0) {
            for (const int fd : {out[0], out[1], err[0], err[1]}) {
                ::close(fd);
            }
            throw systemError("cannot open " + stderrFile);
        }
    }
    // Copies, because execve takes pointers to non-const characters. They must stay alive and
    // unchanged until the exec, since argPointers and envPointers point into them.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = childEnvironment(display);
    auto argPointers = execArguments(args);
    auto envPointers = execArguments(env);

    pid_ = ::fork();
    if (pid_ < 0) {
        for (const int fd : {out[0], out[1], err[0], err[1]}) {
            ::close(fd);
        }
        if (stderrTo == Stderr::IntoFile) {
            ::close(errTarget);
        }
        throw systemError("fork");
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
        ::dup2(errTarget, 2);
        // Standard input reads as empty, so the child cannot take input meant for the driver.
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
        }
        ::execve(argPointers[0], argPointers.data(), envPointers.data());
        // Reached only when execve fails. The message goes wherever the child's stderr goes, and
        // _exit skips the driver's exit handlers and its copied stdio buffers.
        const char message[] = "exec failed\n";
        [[maybe_unused]] const ssize_t n = ::write(2, message, sizeof message - 1);
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    if (stderrTo == Stderr::IntoFile) {
        ::close(errTarget);
    }
    // The parent has closed its writing ends; otherwise reads here would never see end of file.
    // When stderr goes elsewhere, its pipe has no writer after the exec and soon reads as ended.
    stdoutFd_ = out[0];
    stderrFd_ = err[0];
}

Process::~Process()
{
    // Once status_ is set the child is reaped and its pid may belong to another process, so it
    // must not be signalled.
    if (pid_ > 0 && !status_) {
        endProcess(pid_);
    }
    closeFd(stdoutFd_);
    closeFd(stderrFd_);
}

// Returns true only when stdout had data or reached its end. Stderr is drained on the way, so a
// child that fills that pipe does not block while the driver waits for stdout.
bool Process::pump(Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // poll ignores a negative descriptor, so a closed stream simply reports no events.
        pollfd fds[2] = {{stdoutFd_, POLLIN, 0}, {stderrFd_, POLLIN, 0}};
        if (stdoutFd_ < 0 && stderrFd_ < 0) {
            return false;
        }
        const int ready = ::poll(fds, 2, static_cast<int>(remaining(deadline).count()));
        // A signal cut the wait short; the next round polls for only the time still left.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        char buffer[4096];
        // A hang-up can arrive with bytes still in the pipe, so it is read too; a read of zero
        // then closes the end.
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
        // Only stderr had something, so keep waiting for stdout until the deadline.
        if (Clock::now() >= deadline) {
            return false;
        }
    }
}

std::optional<std::string> Process::readLine(Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // One read may bring several lines or part of one: from "a\nb" this returns "a" and leaves
        // "b" for the next call.
        const auto newline = outBuffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = outBuffer_.substr(0, newline);
            outBuffer_.erase(0, newline + 1);
            if (echo_ != nullptr &&
                (std::fprintf(echo_, "%s\n", line.c_str()) < 0 || std::fflush(echo_) != 0)) {
                throw systemError("cannot copy the program's output");
            }
            return line;
        }
        // After the end of stdout, text without a final newline is returned once as a line; the
        // next call returns nothing.
        if (stdoutFd_ < 0) {
            if (outBuffer_.empty()) {
                return std::nullopt;
            }
            std::string rest;
            rest.swap(outBuffer_);
            return rest;
        }
        // On a time-out an incomplete line stays in outBuffer_ for a later call.
        if (!pump(remaining(deadline)) && Clock::now() >= deadline) {
            return std::nullopt;
        }
    }
}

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

std::vector<std::string> Process::readLines(std::size_t count, Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::vector<std::string> lines;
    // A count of zero returns an empty list without reading.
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

void Process::closeStdout()
{
    closeFd(stdoutFd_);
    // Without this, readLine would still hand out lines buffered before the close.
    outBuffer_.clear();
}

const std::string& Process::stderrText()
{
    while (stderrFd_ >= 0) {
        pollfd p{stderrFd_, POLLIN, 0};
        // A zero time-out takes what is already there and never waits for more.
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

bool Process::running()
{
    if (status_) {
        return false;
    }
    int status = 0;
    // Zero from waitpid means the child still runs. A match reaps it, so the status is kept for
    // later calls.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = decode(status);
        return false;
    }
    return true;
}

std::optional<ExitStatus> Process::waitExit(Duration timeout)
{
    // The result is not needed: status_ is set if the child ended and empty if not.
    waitUntil([this] { return !running(); }, timeout);
    return status_;
}

}  // namespace driver
