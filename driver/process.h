#ifndef DRIVER_PROCESS_H
#define DRIVER_PROCESS_H

// A child process driven from outside: its output on pipes, its end waited
// for with a time-out, and always reaped.

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "driver/waiting.h"

namespace driver {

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
    // Where the child's stderr goes: a pipe of its own; the stdout pipe, so
    // that the two arrive in the order the child wrote them; or the end of a
    // file, for a long-lived child whose stderr nobody reads as it goes
    // (stderrText is then empty).
    enum class Stderr { Separate, IntoStdout, IntoFile };

    // argv[0] is the path of the executable. display is the value of DISPLAY
    // in the child's environment; empty leaves DISPLAY unset. stderrFile
    // names the file for Stderr::IntoFile and must be empty otherwise.
    Process(const std::vector<std::string>& argv, const std::string& display,
            Stderr stderrTo = Stderr::Separate, const std::string& stderrFile = {});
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

// Ends pid: SIGTERM, a grace period, then SIGKILL; always reaps it.
void endProcess(pid_t pid);

// The strings' characters as the null-ended array that exec takes; the
// strings must outlive it.
std::vector<char*> execArguments(std::vector<std::string>& strings);

}  // namespace driver

#endif
