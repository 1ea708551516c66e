// One classifyDrag against its parts: the window-size queries, the matrix
// rebuilds and read-backs, gluProject and the printing, each as often as one
// classification needs it. Printing goes to /dev/null.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "floors.h"
#include "src/camera/camera.h"
#include "src/interaction/classify.h"

namespace {

// A drag of (8, -5) in the starting view follows the X axis: the longest path
// through the decision that still returns early.
void programClassification()
{
    benchmark::DoNotOptimize(classifyDrag(8.0, -5.0));
}

void BM_ClassifyDrag(benchmark::State& state)
{
    initCamera();
    benchSupport::againstFloor(state, programClassification, floors::classification);
    state.SetLabel("floor: its library calls and printing, done directly");
}
BENCHMARK(BM_ClassifyDrag)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One window-size query against one bare round trip to the X server (XSync):
// the ratio is the number of round trips a query costs.
void BM_WindowSizeQuery(benchmark::State& state)
{
    benchSupport::againstFloor(
        state, [] { benchmark::DoNotOptimize(glutGet(GLUT_WINDOW_WIDTH)); },
        benchSupport::serverRoundTrip);
    state.SetLabel("glutGet(GLUT_WINDOW_WIDTH); floor: XSync");
}
BENCHMARK(BM_WindowSizeQuery)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each part, repeated as often as in one classification, as a share of one
// classifyDrag measured alongside it. The iteration count is fixed: the
// library would size it from the part alone, and each iteration also runs a
// whole classification.
constexpr int kPartIterations = 2000;

template <void (*part)(), int timesPerClassification>
void BM_ClassifyPart(benchmark::State& state)
{
    initCamera();
    floors::matrixRebuildAndReadBack();
    benchSupport::againstFloor(
        state,
        [] {
            for (int i = 0; i < timesPerClassification; ++i) {
                part();
            }
        },
        programClassification, "classify_us", "share");
}
BENCHMARK_TEMPLATE(BM_ClassifyPart, floors::windowSizeQueries, 4)
    ->Name("BM_ClassifyPart/window_size_queries_x8")
    ->UseManualTime()
    ->Iterations(kPartIterations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ClassifyPart, floors::matrixRebuildAndReadBack, 4)
    ->Name("BM_ClassifyPart/matrix_rebuild_readback_x4")
    ->UseManualTime()
    ->Iterations(kPartIterations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ClassifyPart, floors::gluProjectOnce, 4)
    ->Name("BM_ClassifyPart/gluProject_x4")
    ->UseManualTime()
    ->Iterations(kPartIterations)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ClassifyPart, floors::classifierPrinting, 1)
    ->Name("BM_ClassifyPart/printing_7_lines")
    ->UseManualTime()
    ->Iterations(kPartIterations)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
