#ifndef AXISDRAG_BENCH_SUPPORT_H
#define AXISDRAG_BENCH_SUPPORT_H

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

// Shared by the benchmarks: the windows they draw into, where standard output
// goes while they run, and figures measured against a floor in the same run.
namespace benchSupport {

// Toolkit identifiers of the two benchmark windows, created by main before
// any benchmark runs; both are shown and have their viewport set.
int smallWindow();  // the program's own size (model::kWindowSize, square)
int largeWindow();  // 1000 x 1000

// A round trip to the X server: returns once the server has handled every
// request sent so far, so a frame's picture is on the server when timing stops.
void serverRoundTrip();

// Where file descriptor 1 (and so std::cout) points while a benchmark runs.
// The benchmark library's own report is written to the original standard
// output, which main keeps aside.
enum class Sink { DevNull, Pipe };

// Points standard output at the sink for the lifetime of the object. A pipe
// is drained by a reader thread, as a terminal or a log reader would drain it.
class StdoutTo {
public:
    explicit StdoutTo(Sink sink);
    ~StdoutTo();
    StdoutTo(const StdoutTo&) = delete;
    StdoutTo& operator=(const StdoutTo&) = delete;

private:
    struct Impl;
    Impl* impl;
};

// Seconds taken by fn, measured with the steady clock.
template <typename Fn>
double secondsOf(Fn&& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(stop - start).count();
}

// Times measured and floor alternately, in every iteration, the order swapped
// from one iteration to the next so that neither always runs on a warmer
// cache or a server that has just caught up. The iteration time reported to
// the library is that of measured (register with UseManualTime); the counters
// floor_us (floor per iteration) and ratio (measured over floor) sit beside it.
// The counter names can be changed where the floor is not a floor but a
// whole of which measured is a part.
template <typename Measured, typename Floor>
void againstFloor(benchmark::State& state, Measured&& measured, Floor&& floor,
                  const char* floorName = "floor_us", const char* ratioName = "ratio")
{
    double measuredTotal = 0.0;
    double floorTotal = 0.0;
    bool measuredFirst = true;
    for (auto _ : state) {
        double measuredTime = 0.0;
        if (measuredFirst) {
            measuredTime = secondsOf(measured);
            floorTotal += secondsOf(floor);
        } else {
            floorTotal += secondsOf(floor);
            measuredTime = secondsOf(measured);
        }
        measuredFirst = !measuredFirst;
        measuredTotal += measuredTime;
        state.SetIterationTime(measuredTime);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters[floorName] = benchmark::Counter(1e6 * floorTotal / iterations);
    state.counters[ratioName] =
        benchmark::Counter(floorTotal > 0.0 ? measuredTotal / floorTotal : 0.0);
}

// CPU time in seconds of the whole process (all threads), and of the X server
// whose pid is in AXISDRAG_XVFB_PID (negative when unknown).
double processCpuSeconds();
double serverCpuSeconds();

}  // namespace benchSupport

#endif
