// One frame of display against a bare clear and swap of the same window.
// Both end with a round trip to the X server, so the copy of the back buffer
// into the window is part of the frame rather than left to the next one.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "floors.h"
#include "include/cube_state.h"
#include "model/facts.h"
#include "src/camera/camera.h"
#include "src/scene/circle.h"
#include "src/scene/scene.h"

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
    for (const float radius : kConcentricRadii) {
        drawCircle(0.0F, 0.0F, 0.0F, radius, kConcentricSegments);
    }
    drawAxes();
    for (const ColorCircle& circle : kColorCircles) {
        drawColorCircle(circle.centerX, circle.centerY, circle.radius, circle.segments);
    }
    glPushMatrix();
    glTranslated(cubeX, cubeY, cubeZ);
    glutWireCube(cubeSize);
    glPopMatrix();
    glFinish();
}

int windowOfSize(long size)
{
    return size == model::kWindowSize ? benchSupport::smallWindow() : benchSupport::largeWindow();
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
    ->Arg(model::kWindowSize)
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
    ->Arg(model::kWindowSize)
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
    int colourVertices = 0;
    for (const float radius : kConcentricRadii) {
        forEachCircleVertex(0.0, 0.0, radius, kConcentricSegments, add);
    }
    for (const ColorCircle& circle : kColorCircles) {
        forEachCircleVertex(circle.centerX, circle.centerY, circle.radius, circle.segments, add);
        colourVertices += circle.segments;
    }
    // Three random components a colour-circle vertex.
    for (int i = 0; i < 3 * colourVertices; ++i) {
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
    ->Arg(model::kWindowSize)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// Each group of the frame's drawing by itself, finished with glFinish, as a
// share of the whole frame: where the renderer spends the frame.
void concentricCircles()
{
    loadCameraView();
    for (const float radius : kConcentricRadii) {
        drawCircle(0.0F, 0.0F, 0.0F, radius, kConcentricSegments);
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
    for (const ColorCircle& circle : kColorCircles) {
        drawColorCircle(circle.centerX, circle.centerY, circle.radius, circle.segments);
    }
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
    ->Arg(model::kWindowSize)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameGroup, concentricCircles)
    ->Name("BM_FrameGroup/concentric_circles")
    ->ArgName("window")
    ->Arg(model::kWindowSize)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameGroup, axesAndLabels)
    ->Name("BM_FrameGroup/axes_labels")
    ->ArgName("window")
    ->Arg(model::kWindowSize)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameGroup, colorCircles)
    ->Name("BM_FrameGroup/color_circles")
    ->ArgName("window")
    ->Arg(model::kWindowSize)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameGroup, wireCube)
    ->Name("BM_FrameGroup/wire_cube")
    ->ArgName("window")
    ->Arg(model::kWindowSize)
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
    ->Arg(model::kWindowSize)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
