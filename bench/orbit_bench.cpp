// The orbit while it runs: frames per second and CPU time per frame, against a
// bare loop in the same window whose idle callback only requests a redraw and
// whose display only clears and swaps. Each turn of the loop is what the
// toolkit's main loop does while an idle callback is installed: handle pending
// events and redraws, then call the idle callback once.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "model/facts.h"
#include "src/camera/camera.h"
#include "src/scene/scene.h"

namespace {

// Frames per timed block; the block ends with a round trip, so what the
// server still had to do for it is charged to the block.
constexpr int kFramesPerBlock = 30;

long framesDrawn = 0;

void countedDisplay()
{
    display();
    ++framesDrawn;
}

void bareDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    ++framesDrawn;
}

void bareIdle()
{
    glutPostRedisplay();
}

struct BlockCost {
    double wall = 0.0;
    double cpu = 0.0;
    double serverCpu = 0.0;
    long frames = 0;
};

void runBlock(void (*onDisplay)(), void (*onIdle)(), BlockCost& cost)
{
    glutDisplayFunc(onDisplay);
    const long framesBefore = framesDrawn;
    const double cpuBefore = benchSupport::processCpuSeconds();
    const double serverBefore = benchSupport::serverCpuSeconds();
    cost.wall += benchSupport::secondsOf([onIdle, framesBefore] {
        while (framesDrawn - framesBefore < kFramesPerBlock) {
            glutMainLoopEvent();
            onIdle();
        }
        benchSupport::serverRoundTrip();
    });
    cost.cpu += benchSupport::processCpuSeconds() - cpuBefore;
    cost.serverCpu += benchSupport::serverCpuSeconds() - serverBefore;
    cost.frames += framesDrawn - framesBefore;
}

void BM_OrbitFrames(benchmark::State& state)
{
    glutSetWindow(benchSupport::smallWindow());
    initCamera();
    BlockCost orbit;
    BlockCost bare;
    bool orbitFirst = true;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        const double wallBefore = orbit.wall;
        if (orbitFirst) {
            runBlock(countedDisplay, orbitIdle, orbit);
            runBlock(bareDisplay, bareIdle, bare);
        } else {
            runBlock(bareDisplay, bareIdle, bare);
            runBlock(countedDisplay, orbitIdle, orbit);
        }
        orbitFirst = !orbitFirst;
        state.SetIterationTime(orbit.wall - wallBefore);
    }
    // The loop's redraw requests must not outlive the benchmark.
    glutDisplayFunc(bareDisplay);
    glutMainLoopEvent();
    initCamera();

    const auto perFrameMs = [](double seconds, long frames) {
        return 1e3 * seconds / static_cast<double>(frames);
    };
    state.counters["fps"] = static_cast<double>(orbit.frames) / orbit.wall;
    state.counters["floor_fps"] = static_cast<double>(bare.frames) / bare.wall;
    state.counters["ratio"] = (orbit.wall / static_cast<double>(orbit.frames)) /
                              (bare.wall / static_cast<double>(bare.frames));
    state.counters["cpu_ms_per_frame"] = perFrameMs(orbit.cpu, orbit.frames);
    state.counters["floor_cpu_ms_per_frame"] = perFrameMs(bare.cpu, bare.frames);
    state.counters["cpu_ratio"] = orbit.cpu / static_cast<double>(orbit.frames) /
                                  (bare.cpu / static_cast<double>(bare.frames));
    if (benchSupport::serverCpuSeconds() >= 0.0) {
        state.counters["server_cpu_ms_per_frame"] = perFrameMs(orbit.serverCpu, orbit.frames);
        state.counters["floor_server_cpu_ms_per_frame"] = perFrameMs(bare.serverCpu, bare.frames);
    }
    const std::string side = std::to_string(model::kWindowSize);
    state.SetLabel("30-frame blocks, " + side + " x " + side +
                   "; floor: idle redraw request, clear + swap");
}
BENCHMARK(BM_OrbitFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
