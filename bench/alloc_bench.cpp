// Heap allocations per accepted step and per frame once the program has
// started, counted by the malloc family that alloc_count.cpp replaces: on the
// event-loop thread (where every callback of the program runs) and in the
// whole process (the renderer's worker threads included), each beside the
// same count for the step's or frame's library work done directly.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "alloc_count.h"
#include "bench_support.h"
#include "floors.h"
#include "model/facts.h"
#include "src/camera/camera.h"
#include "src/interaction/motion.h"
#include "src/scene/scene.h"

namespace {

struct Counts {
    std::uint64_t thread = 0;
    std::uint64_t process = 0;

    Counts& operator+=(const Counts& other)
    {
        thread += other.thread;
        process += other.process;
        return *this;
    }
};

// Allocations per iteration of the program's operation and of its floor.
void reportAllocations(benchmark::State& state, const Counts& program, const Counts& floor)
{
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["allocs_thread"] =
        benchmark::Counter(static_cast<double>(program.thread), perIteration);
    state.counters["allocs_process"] =
        benchmark::Counter(static_cast<double>(program.process), perIteration);
    state.counters["floor_allocs_thread"] =
        benchmark::Counter(static_cast<double>(floor.thread), perIteration);
    state.counters["floor_allocs_process"] =
        benchmark::Counter(static_cast<double>(floor.process), perIteration);
}

template <typename Fn>
Counts allocationsOf(Fn&& fn)
{
    const std::uint64_t threadBefore = benchSupport::threadAllocations();
    const std::uint64_t processBefore = benchSupport::processAllocations();
    fn();
    return {benchSupport::threadAllocations() - threadBefore,
            benchSupport::processAllocations() - processBefore};
}

// Warm-up steps before counting: the first ones grow the stream's and the
// libraries' buffers once.
constexpr int kWarmUp = 64;

void BM_AllocationsPerStep(benchmark::State& state)
{
    const benchSupport::StdoutTo sink(benchSupport::Sink::Pipe);
    initCamera();
    lastX = 100;
    lastY = 100;
    // Each sequence keeps its own direction: the program's reference must
    // alternate between the two positions for every step to be accepted.
    bool programForward = true;
    bool floorForward = true;
    const auto programStep = [&programForward] {
        mouseMotion(programForward ? 108 : 100, programForward ? 105 : 100);
        programForward = !programForward;
    };
    const auto floorStep = [&floorForward] {
        if (floorForward) {
            floors::acceptedStep(108, 105, 8.0, -5.0, floors::actionLine(kMoveXUp));
        } else {
            floors::acceptedStep(100, 100, -8.0, 5.0, floors::actionLine(kMoveXDown));
        }
        floorForward = !floorForward;
    };
    for (int i = 0; i < kWarmUp; ++i) {
        programStep();
        floorStep();
    }
    Counts program;
    Counts floor;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        program += allocationsOf(programStep);
        floor += allocationsOf(floorStep);
    }
    reportAllocations(state, program, floor);
    // The toolkit's share: what one window-size query allocates on its own.
    const Counts query = allocationsOf([] {
        for (int i = 0; i < 100; ++i) {
            benchmark::DoNotOptimize(glutGet(GLUT_WINDOW_WIDTH));
        }
    });
    state.counters["allocs_per_size_query"] = static_cast<double>(query.thread) / 100.0;
    state.SetLabel("per accepted step, stdout to a pipe");
}
BENCHMARK(BM_AllocationsPerStep)->Iterations(2000);

void BM_AllocationsPerFrame(benchmark::State& state)
{
    glutSetWindow(benchSupport::smallWindow());
    initCamera();
    for (int i = 0; i < kWarmUp; ++i) {
        display();
        floors::frameReplay();
    }
    benchSupport::serverRoundTrip();
    Counts program;
    Counts floor;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        program += allocationsOf([] {
            display();
            benchSupport::serverRoundTrip();
        });
        floor += allocationsOf(floors::frameReplay);
    }
    reportAllocations(state, program, floor);
    const std::string side = std::to_string(model::kWindowSize);
    state.SetLabel("per display frame, " + side + " x " + side +
                   "; floor: the frame's GL calls done directly");
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(500);

}  // namespace
