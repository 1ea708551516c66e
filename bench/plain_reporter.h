#ifndef AXISDRAG_BENCH_PLAIN_REPORTER_H
#define AXISDRAG_BENCH_PLAIN_REPORTER_H

// The console table of the benchmarks with every counter as a plain number
// (0.00889, never 8.89m), and the library's context without its bare DEBUG
// warning, which is said instead for what it means to these figures.

#include <benchmark/benchmark.h>

#include <ostream>

namespace benchSupport {

class PlainReporter : public benchmark::ConsoleReporter {
public:
    // Counters in columns, without colour.
    PlainReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    bool ReportContext(const Context& context) override;

protected:
    void PrintHeader(const Run& run) override;
    void PrintRunData(const Run& run) override;
};

// Whether the command line asks for JSON instead of the console's table
// (--benchmark_format=json); to be asked before benchmark::Initialize takes
// the library's flags out of it.
bool otherFormatAskedFor(int argc, char** argv);

// Runs the benchmarks that the command line selected, the table written to
// out by a PlainReporter, or JSON by the library's own reporter.
void runBenchmarks(std::ostream& out, bool otherFormat);

// The main of a benchmark with nothing to set up: the library's flags read,
// an unknown argument refused (1), the benchmarks run to standard output.
int benchmarkMain(int argc, char** argv);

}  // namespace benchSupport

#endif
