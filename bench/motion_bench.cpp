// One accepted mouseMotion step, with standard output to /dev/null and to a
// drained pipe, against the same step's library work and report done directly.
// Steps alternate between (100, 100) and (108, 105): a drag of (8, -5) along
// the X axis, then (-8, 5) against it, so the cube moves back and forth.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <string>

#include "bench_support.h"
#include "floors.h"
#include "include/cube_state.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "model/report.h"
#include "src/camera/camera.h"
#include "src/interaction/motion.h"

namespace {

struct StepPair {
    bool forward = true;

    void program() const
    {
        if (forward) {
            mouseMotion(108, 105);
        } else {
            mouseMotion(100, 100);
        }
    }

    void floor() const
    {
        if (forward) {
            floors::acceptedStep(108, 105, 8.0, -5.0, floors::actionLine(kMoveXUp));
        } else {
            floors::acceptedStep(100, 100, -8.0, 5.0, floors::actionLine(kMoveXDown));
        }
    }
};

void startDrag()
{
    initCamera();
    lastX = 100;
    lastY = 100;
}

benchSupport::Sink sinkOf(long arg)
{
    return arg == 0 ? benchSupport::Sink::DevNull : benchSupport::Sink::Pipe;
}

const char* sinkName(long arg)
{
    return arg == 0 ? "stdout to /dev/null" : "stdout to a drained pipe";
}

void BM_MotionStep(benchmark::State& state)
{
    const benchSupport::StdoutTo sink(sinkOf(state.range(0)));
    startDrag();
    StepPair measured;
    StepPair floor;
    // Every timed step must be an accepted one: the first moves the cube by
    // one step along +X, the second brings it back.
    const double startX = cubeX;
    measured.program();
    const bool movedAlong = cubeX > startX;
    measured.forward = false;
    measured.program();
    measured.forward = true;
    if (!movedAlong || std::fabs(cubeX - startX) > 1e-9) {
        state.SkipWithError("the benchmark's steps are not accepted steps along X");
        return;
    }
    benchSupport::againstFloor(
        state,
        [&measured] {
            measured.program();
            measured.forward = !measured.forward;
        },
        [&floor] {
            floor.floor();
            floor.forward = !floor.forward;
        });
    state.SetLabel(sinkName(state.range(0)));
}
BENCHMARK(BM_MotionStep)
    ->ArgName("pipe")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// What the seventeen flushed line ends of a report cost by themselves: the
// bytes of one report block written line by line, one write per line as a
// flush at every line end makes it, against the same bytes in a single write.
// The block of a step of (8, -5) to (108, 105) in the starting view, in the
// benchmarks' second window.
std::string reportBlock()
{
    return model::renderBlock(model::reportBlock(model::startView(), 108, 105, 8, -5,
                                                 model::kWindowSize, model::kWindowSize, 2));
}

void writeAll(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written <= 0) {
            return;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void BM_ReportWrites(benchmark::State& state)
{
    const benchSupport::StdoutTo sink(sinkOf(state.range(0)));
    const std::string block = reportBlock();
    benchSupport::againstFloor(
        state,
        [&block] {
            size_t start = 0;
            while (start < block.size()) {
                const size_t end = block.find('\n', start) + 1;
                writeAll(block.data() + start, end - start);
                start = end;
            }
        },
        [&block] { writeAll(block.data(), block.size()); }, "one_write_us", "ratio");
    state.SetLabel(std::string(sinkName(state.range(0))) + ", 17 writes against 1");
}
BENCHMARK(BM_ReportWrites)
    ->ArgName("pipe")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
