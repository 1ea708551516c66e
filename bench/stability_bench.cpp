// axisdrag-map --stability as a user runs it: the whole process, its private
// Xvfb started and stopped, for every rule along each camera path; wall
// time per run, from the start of the process to its exit.
#include <benchmark/benchmark.h>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "plain_reporter.h"

namespace {

void runStability(benchmark::State& state, const char* path)
{
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        // An empty display leaves DISPLAY unset: the tool starts its own server.
        driver::Process tool({AXISDRAG_MAP, "--stability", "--path", path}, "");
        int lines = 0;
        while (tool.readLine(driver::Duration{60000})) {
            ++lines;
        }
        const std::optional<driver::ExitStatus> status = tool.waitExit(driver::Duration{60000});
        if (!status || !status->exited || status->code != 0 || lines < 2) {
            state.SkipWithError("axisdrag-map --stability failed");
            return;
        }
    }
}

void BM_StabilityEveryRule_Orbit(benchmark::State& state)
{
    runStability(state, "orbit");
}
BENCHMARK(BM_StabilityEveryRule_Orbit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_StabilityEveryRule_Equator(benchmark::State& state)
{
    runStability(state, "equator");
}
BENCHMARK(BM_StabilityEveryRule_Equator)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    return benchSupport::benchmarkMain(argc, argv);
}
