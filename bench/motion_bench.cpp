// One accepted mouseMotion step, with standard output to /dev/null and to a
// drained pipe, against the same step's library work and report done directly.
// Steps alternate between (100, 100) and (108, 105): a drag of (8, -5) along
// the X axis, then (-8, 5) against it, so the cube moves back and forth.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <string>

#include "bench_support.h"
#include "camera/camera.h"
#include "cube_state.h"
#include "floors.h"
#include "interaction/motion.h"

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
            floors::acceptedStep(108, 105, 8.0, -5.0, "Action= X_up");
        } else {
            floors::acceptedStep(100, 100, -8.0, 5.0, "Action= X_down");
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
std::string reportBlock()
{
    std::string block = "\n\n";
    block += std::string(50, '*') + "\n";
    block += "mouse position, x=108 y=105\n";
    block += "mouse motion, motionX=8 motionY=-5\n";
    block += " windowID=2\n\n\n";
    block += "X axis unit vector=(0.866025, -0.5) \n";
    block += "Y axis unit vector=(0, 1) \n";
    block += "Z axis unit vector=(-0.866025, -0.5) \n";
    block += " Degree between X axis and mouse motion=2.00538\n";
    block += " Degree between Y axis and mouse motion=122.005\n";
    block += " Degree between Z axis and mouse motion=117.995\n";
    block += "Action= X_up\n\n";
    block += std::string(50, '*') + "\n";
    return block;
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
