// End to end: the real axisdrag binary, each on a private Xvfb of its own
// with its standard output on a pipe, flooded with XTest motion events while
// a button is held; beside it the bare client of bare_client.cpp under the
// same flood. A step is timed from the first event sent to the last line of
// the last report read from the pipe. Also the peak resident memory of both
// processes once the floods are over.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <benchmark/benchmark.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "driver/proc_status.h"
#include "launcher/launcher.h"
#include "plain_reporter.h"

namespace {

// Accepted steps per timed flood.
constexpr int kStepsPerFlood = 400;

// The two pointer positions, window pixels with y downward: from A to B is a
// drag of (8, -5) along the X axis in the starting view, from B to A one
// against it. Every event is thus an accepted step.
constexpr int kAX = 100;
constexpr int kAY = 100;
constexpr int kBX = 108;
constexpr int kBY = 105;

// One client on a private display of its own, the button held and the
// reference at B.
class Client {
public:
    explicit Client(const std::string& path) : session(std::vector<std::string>{path}, options())
    {
        origin = session.connection().geometry(session.window());
        // Pointer to A with no button held, which the program does not see;
        // then the first drag event, at B, which only sets the reference.
        session.connection().movePointer(origin.x + kAX, origin.y + kAY);
        session.connection().pressButton(1);
        session.connection().movePointer(origin.x + kBX, origin.y + kBY);
        atB = true;
    }

    // Seconds from the first of count events to the last line of the count-th
    // report, every report read whole.
    double flood(int count)
    {
        ::Display* raw = session.connection().raw();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            atB = !atB;
            XTestFakeMotionEvent(raw, DefaultScreen(raw), origin.x + (atB ? kBX : kAX),
                                 origin.y + (atB ? kBY : kAY), CurrentTime);
            if (i % 32 == 31) {
                XFlush(raw);
            }
        }
        XFlush(raw);
        for (int i = 0; i < count; ++i) {
            session.nextReport(driver::Duration{60000});
        }
        const auto stop = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(stop - start).count();
    }

    // VmHWM is the peak resident set, RssAnon and RssFile split the current
    // one into anonymous memory and mapped files (mostly the renderer's
    // libraries).
    double statusKiB(const std::string& label)
    {
        return static_cast<double>(driver::statusKiB(session.program().pid(), label));
    }

private:
    // The bare client draws only black, so there is no picture to wait for.
    static launcher::LaunchOptions options()
    {
        launcher::LaunchOptions o;
        o.awaitPicture = false;
        return o;
    }

    launcher::Session session;
    driver::Geometry origin;
    bool atB = false;
};

void floodBoth(benchmark::State& state)
{
    Client program(AXISDRAG_BINARY);
    Client bare(AXISDRAG_BARE_CLIENT);
    // One flood each before timing: start-up paths, pipe and buffer growth.
    program.flood(kStepsPerFlood / 4);
    bare.flood(kStepsPerFlood / 4);

    double programSeconds = 0.0;
    double bareSeconds = 0.0;
    bool programFirst = true;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        double seconds = 0.0;
        if (programFirst) {
            seconds = program.flood(kStepsPerFlood);
            bareSeconds += bare.flood(kStepsPerFlood);
        } else {
            bareSeconds += bare.flood(kStepsPerFlood);
            seconds = program.flood(kStepsPerFlood);
        }
        programFirst = !programFirst;
        programSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double steps = static_cast<double>(state.iterations()) * kStepsPerFlood;
    state.counters["steps_per_s"] = steps / programSeconds;
    state.counters["floor_steps_per_s"] = steps / bareSeconds;
    state.counters["ratio"] = programSeconds / bareSeconds;
    const double programPeak = program.statusKiB("VmHWM");
    const double barePeak = bare.statusKiB("VmHWM");
    state.counters["peak_rss_KiB"] = programPeak;
    state.counters["floor_peak_rss_KiB"] = barePeak;
    state.counters["rss_ratio"] = barePeak > 0.0 ? programPeak / barePeak : 0.0;
    state.counters["rss_anon_KiB"] = program.statusKiB("RssAnon");
    state.counters["floor_rss_anon_KiB"] = bare.statusKiB("RssAnon");
    state.counters["rss_file_KiB"] = program.statusKiB("RssFile");
    state.counters["floor_rss_file_KiB"] = bare.statusKiB("RssFile");
    state.SetLabel("400 accepted steps per flood; floor: bare GLUT client, same report shape");
}

void BM_EndToEndFlood(benchmark::State& state)
{
    // A client that stops answering ends the benchmark with its error; the
    // clients and their servers are ended on the way out.
    try {
        floodBoth(state);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_EndToEndFlood)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::benchmarkMain(argc, argv);
}
