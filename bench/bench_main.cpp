// Entry of axisdrag-bench: two shown GLUT windows with the program's start-up
// graphics state, standard output pointed at /dev/null so the program's report
// stays out of the figures, and the benchmark library's report on the
// original standard output.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <thread>

#include "bench_support.h"
#include "glwindow/shown_window.h"
#include "model/facts.h"
#include "plain_reporter.h"
#include "src/app/graphics.h"
#include "src/app/window.h"
#include "src/camera/camera.h"

namespace {

int smallId = 0;
int largeId = 0;
int devNull = -1;

// An unbuffered stream buffer over a file descriptor, for the library's report.
class FdBuffer : public std::streambuf {
public:
    explicit FdBuffer(int fd) : fd(fd) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        std::streamsize done = 0;
        while (done < n) {
            const ssize_t written = ::write(fd, s + done, static_cast<size_t>(n - done));
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            done += written;
        }
        return done;
    }

private:
    int fd;
};

int createWindow(int x, int size)
{
    const int id = createProgramWindow(size, size, x, 0);
    initGraphics();
    return id;
}

}  // namespace

namespace benchSupport {

int smallWindow()
{
    return smallId;
}
int largeWindow()
{
    return largeId;
}

void serverRoundTrip()
{
    XSync(glXGetCurrentDisplay(), False);
}

struct StdoutTo::Impl {
    int readEnd = -1;
    std::thread reader;
};

StdoutTo::StdoutTo(Sink sink) : impl(new Impl)
{
    std::cout.flush();
    (void)std::fflush(stdout);
    if (sink == Sink::DevNull) {
        ::dup2(devNull, STDOUT_FILENO);
        return;
    }
    int ends[2];
    if (::pipe(ends) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[1]);
    impl->readEnd = ends[0];
    Impl* state = impl;
    impl->reader = std::thread([state] {
        std::array<char, 65536> chunk{};
        for (;;) {
            const ssize_t got = ::read(state->readEnd, chunk.data(), chunk.size());
            if (got == 0 || (got < 0 && errno != EINTR)) {
                return;
            }
        }
    });
}

StdoutTo::~StdoutTo()
{
    std::cout.flush();
    (void)std::fflush(stdout);
    // Pointing fd 1 back at /dev/null closes the last write end of the pipe,
    // so the reader sees its end and stops.
    ::dup2(devNull, STDOUT_FILENO);
    if (impl->reader.joinable()) {
        impl->reader.join();
    }
    if (impl->readEnd >= 0) {
        ::close(impl->readEnd);
    }
    delete impl;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double serverCpuSeconds()
{
    const char* pid = std::getenv("AXISDRAG_XVFB_PID");
    if (pid == nullptr) {
        return -1.0;
    }
    std::ifstream stat(std::string("/proc/") + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return -1.0;
    }
    // Fields after the parenthesised command name; utime and stime are the
    // 14th and 15th fields of the line, in clock ticks.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int index = 3; index <= 15 && rest >> field; ++index) {
        if (index == 14) {
            utime = std::stoull(field);
        } else if (index == 15) {
            stime = std::stoull(field);
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace benchSupport

int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr) {
        std::cerr << "DISPLAY is not set: run the benchmarks through scripts/bench" << std::endl;
        return 2;
    }
    const bool json = benchSupport::otherFormatAskedFor(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }

    const int reportFd = ::dup(STDOUT_FILENO);
    devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (reportFd < 0 || devNull < 0) {
        std::perror("axisdrag-bench");
        return 2;
    }
    FdBuffer reportBuffer(reportFd);
    std::ostream report(&reportBuffer);

    glwindow::initToolkit("axisdrag-bench");
    // Side by side on the 1280 x 1024 screen, so that neither covers the other
    // and every swap copies the whole window.
    largeId = createWindow(0, 1000);
    smallId = createWindow(1010, model::kWindowSize);
    initCamera();

    if (!glwindow::awaitShown({largeId, smallId}, std::chrono::seconds(10))) {
        std::cerr << "the benchmark windows were never shown" << std::endl;
        return 2;
    }
    glutSetWindow(smallId);
    initGraphics();

    {
        const benchSupport::StdoutTo quiet(benchSupport::Sink::DevNull);
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        benchmark::AddCustomContext("gl_renderer", renderer != nullptr ? renderer : "unknown");
        benchSupport::runBenchmarks(report, json);
    }
    benchmark::Shutdown();
    return 0;
}
