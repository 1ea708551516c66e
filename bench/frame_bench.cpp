// One frame of display against a bare clear and swap of the same window.
// Both end with a round trip to the X server, so the copy of the back buffer
// into the window is part of the frame rather than left to the next one.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "camera/camera.h"
#include "floors.h"
#include "scene/circle.h"
#include "scene/scene.h"

namespace {

void bareFrame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    benchSupport::serverRoundTrip();
}

void programFrame()
{
    display();
    benchSupport::serverRoundTrip();
}

// The frame's drawing without the swap: the geometry sent and rasterised, the
// pixels finished in the back buffer, nothing copied to the server. Shows how
// the frame divides between drawing and presenting.
void drawingOnly()
{
    loadCameraView();
    glClear(GL_COLOR_BUFFER_BIT);
    for (const float radius : {0.5F, 0.75F, 1.0F, 2.0F, 5.0F}) {
        drawCircle(0.0F, 0.0F, 0.0F, radius, 360);
    }
    drawAxes();
    drawColorCircle(1.0F, 1.0F, 2.0F, 60);
    drawColorCircle(-6.0F, -4.0F, 3.0F, 30);
    drawColorCircle(4.0F, -3.0F, 1.0F, 30);
    glPushMatrix();
    glTranslated(0.0, 0.0, 0.0);
    glutWireCube(15.0);
    glPopMatrix();
    glFinish();
}

int windowOfSize(long size)
{
    return size == 250 ? benchSupport::smallWindow() : benchSupport::largeWindow();
}

void BM_DisplayFrame(benchmark::State& state)
{
    glutSetWindow(windowOfSize(state.range(0)));
    initCamera();
    benchSupport::againstFloor(state, programFrame, bareFrame);
    state.SetLabel("floor: glClear + glutSwapBuffers");
}
BENCHMARK(BM_DisplayFrame)
    ->ArgName("window")
    ->Arg(250)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Against the same frame's library calls with the geometry worked out
// beforehand: what is left above 1 is the program's own computing.
void BM_DisplayAgainstReplay(benchmark::State& state)
{
    glutSetWindow(windowOfSize(state.range(0)));
    initCamera();
    benchSupport::againstFloor(state, programFrame, floors::frameReplay);
    state.SetLabel("floor: the frame's GL calls, geometry precomputed");
}
BENCHMARK(BM_DisplayAgainstReplay)
    ->ArgName("window")
    ->Arg(250)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The program's own computing in one frame, without any GL call: the vertex
// positions of the eight circles (a sine and a cosine each) and the 360 random
// colour components.
void ownComputing()
{
    double sum = 0.0;
    const auto add = [&sum](double x, double y) { sum += x + y; };
    for (const float radius : {0.5F, 0.75F, 1.0F, 2.0F, 5.0F}) {
        forEachCircleVertex(0.0, 0.0, radius, 360, add);
    }
    forEachCircleVertex(1.0, 1.0, 2.0, 60, add);
    forEachCircleVertex(-6.0, -4.0, 3.0, 30, add);
    forEachCircleVertex(4.0, -3.0, 1.0, 30, add);
    for (int i = 0; i < 360; ++i) {
        sum += randomUnit();
    }
    benchmark::DoNotOptimize(sum);
}

void BM_DisplayOwnComputingShare(benchmark::State& state)
{
    glutSetWindow(windowOfSize(state.range(0)));
    initCamera();
    benchSupport::againstFloor(state, ownComputing, programFrame, "frame_us", "share");
    state.SetLabel("sines, cosines and random draws, as a share of the whole frame");
}
BENCHMARK(BM_DisplayOwnComputingShare)
    ->ArgName("window")
    ->Arg(250)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// Each group of the frame's drawing by itself, finished with glFinish, as a
// share of the whole frame: where the renderer spends the frame.
void concentricCircles()
{
    loadCameraView();
    for (const float radius : {0.5F, 0.75F, 1.0F, 2.0F, 5.0F}) {
        drawCircle(0.0F, 0.0F, 0.0F, radius, 360);
    }
    glFinish();
}

void axesAndLabels()
{
    loadCameraView();
    drawAxes();
    glColor3f(1.0F, 1.0F, 1.0F);
    glFinish();
}

void colorCircles()
{
    loadCameraView();
    drawColorCircle(1.0F, 1.0F, 2.0F, 60);
    drawColorCircle(-6.0F, -4.0F, 3.0F, 30);
    drawColorCircle(4.0F, -3.0F, 1.0F, 30);
    glFinish();
}

void wireCube()
{
    loadCameraView();
    glutWireCube(15.0);
    glFinish();
}

void clearAndSwap()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    benchSupport::serverRoundTrip();
}

template <void (*group)()>
void BM_FrameGroup(benchmark::State& state)
{
    glutSetWindow(windowOfSize(state.range(0)));
    initCamera();
    benchSupport::againstFloor(state, group, programFrame, "frame_us", "share");
}
BENCHMARK_TEMPLATE(BM_FrameGroup, clearAndSwap)
    ->Name("BM_FrameGroup/clear_swap")
    ->ArgName("window")
    ->Arg(250)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameGroup, concentricCircles)
    ->Name("BM_FrameGroup/concentric_circles")
    ->ArgName("window")
    ->Arg(250)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameGroup, axesAndLabels)
    ->Name("BM_FrameGroup/axes_labels")
    ->ArgName("window")
    ->Arg(250)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameGroup, colorCircles)
    ->Name("BM_FrameGroup/color_circles")
    ->ArgName("window")
    ->Arg(250)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameGroup, wireCube)
    ->Name("BM_FrameGroup/wire_cube")
    ->ArgName("window")
    ->Arg(250)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_DisplayDrawingShare(benchmark::State& state)
{
    glutSetWindow(windowOfSize(state.range(0)));
    initCamera();
    benchSupport::againstFloor(state, drawingOnly, programFrame, "frame_us", "share");
    state.SetLabel("drawing and glFinish, as a share of the whole frame");
}
BENCHMARK(BM_DisplayDrawingShare)
    ->ArgName("window")
    ->Arg(250)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
