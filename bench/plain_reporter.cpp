#include "plain_reporter.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace benchSupport {

namespace {

const char* const kDebugWarning = "***WARNING*** Library was built as DEBUG";

// Debian builds Google Benchmark without NDEBUG. Every timed figure here is
// timed by hand around the measured call (manual time) and the allocation
// counts are counts, so the library's own checks are in none of them.
const char* const kDebugNote =
    "Note: Google Benchmark itself was built with its debug checks (it says \"Library was "
    "built as DEBUG\"); axisdrag's code is built Release, and every time below is taken "
    "around the measured call alone, so the library's checks are in none of the figures.";

// Six significant digits, no unit prefix; integers as integers.
std::string plain(double value)
{
    // The default float format drops trailing zeros, so 250.0 prints as 250; from a million on it
    // turns to an exponent, 1234567 giving 1.23457e+06.
    std::ostringstream text;
    text << std::setprecision(6) << value;
    return text.str();
}

// Header and rows both take a counter's width from here, which keeps them aligned: cpu_ratio gets
// 10, cpu_ms_per_frame its own 16.
std::size_t columnWidth(const std::string& name)
{
    return std::max<std::size_t>(10, name.size());
}

// Such aggregates, the coefficient of variation for one, hold a fraction instead of a time.
bool percentage(const benchmark::BenchmarkReporter::Run& run)
{
    return run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate &&
           run.aggregate_unit == benchmark::kPercentage;
}

}  // namespace

bool PlainReporter::ReportContext(const Context& context)
{
    std::ostream& err = GetErrorStream();
    std::ostringstream basic;
    // The base class writes the context to the error stream, so a string stands in for it during
    // the call. The real stream must be back before basic goes out of scope, or the reporter would
    // keep a dangling pointer.
    SetErrorStream(&basic);
    const bool ok = benchmark::ConsoleReporter::ReportContext(context);
    SetErrorStream(&err);
    std::istringstream lines(basic.str());
    for (std::string line; std::getline(lines, line);) {
        err << (line.rfind(kDebugWarning, 0) == 0 ? kDebugNote : line) << '\n';
    }
    return ok;
}

void PlainReporter::PrintHeader(const Run& run)
{
    std::ostringstream header;
    // The 14 matches a row's 11 for the number, a space and 2 for the unit; 16 is likewise 13 + 1
    // + 2.
    header << std::left << std::setw(static_cast<int>(name_field_width_)) << "Benchmark"
           << std::right << std::setw(14) << "Time" << std::setw(16) << "CPU" << std::setw(13)
           << "Iterations";
    for (const auto& counter : run.counters) {
        header << ' ' << std::setw(static_cast<int>(columnWidth(counter.first))) << counter.first;
    }
    const std::string text = header.str();
    GetOutputStream() << std::string(text.size(), '-') << '\n'
                      << text << '\n'
                      << std::string(text.size(), '-') << '\n';
}

void PlainReporter::PrintRunData(const Run& run)
{
    std::ostream& out = GetOutputStream();
    out << std::left << std::setw(static_cast<int>(name_field_width_)) << run.benchmark_name()
        << std::right;
    if (run.error_occurred) {
        out << " ERROR OCCURRED: '" << run.error_message << "'\n";
        return;
    }
    if (percentage(run)) {
        // A fraction of 0.05 prints as 5 %. The two characters of the sign bring 12 and 14 up to
        // the header's 14 and 16.
        out << std::setw(12) << plain(100.0 * run.real_accumulated_time) << " %" << std::setw(14)
            << plain(100.0 * run.cpu_accumulated_time) << " %" << std::setw(13) << "";
    } else {
        const std::string unit = benchmark::GetTimeUnitString(run.time_unit);
        out << std::setw(11) << plain(run.GetAdjustedRealTime()) << ' ' << std::setw(2) << unit
            << std::setw(13) << plain(run.GetAdjustedCPUTime()) << ' ' << std::setw(2) << unit;
        if (run.run_type == Run::RT_Aggregate) {
            out << std::setw(13) << "";
        } else {
            out << std::setw(13) << run.iterations;
        }
    }
    for (const auto& counter : run.counters) {
        const std::string value = percentage(run) ? plain(100.0 * counter.second.value) + "%"
                                                  : plain(counter.second.value);
        out << ' ' << std::setw(static_cast<int>(columnWidth(counter.first))) << value;
    }
    out << '\n';
}

bool otherFormatAskedFor(int argc, char** argv)
{
    // Only this exact spelling counts. The program name is skipped, so argc must be at least 1.
    return std::any_of(argv + 1, argv + argc, [](const char* arg) {
        const std::string text = arg;
        return text == "--benchmark_format=json";
    });
}

namespace {

void runWith(benchmark::BenchmarkReporter& reporter, std::ostream& out)
{
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&out);
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    const bool json = otherFormatAskedFor(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    runBenchmarks(std::cout, json);
    benchmark::Shutdown();
    return 0;
}

void runBenchmarks(std::ostream& out, bool otherFormat)
{
    if (otherFormat) {
        benchmark::JSONReporter reporter;
        runWith(reporter, out);
    } else {
        PlainReporter reporter;
        runWith(reporter, out);
    }
}

}  // namespace benchSupport
