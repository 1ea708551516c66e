// The program's standard output, as it is printed, fed to the page: each
// line and, at each whole report block's end, the block's action to the
// page's script (Module.onReportLine, Module.onReportBlock), so that the
// script shows the report as printed without reading its text; and each
// block to the marks of the decision map.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "common/report/report.h"
#include "include/report_format.h"
#include "marks.h"
#include "stdout_tap.h"

namespace webpage {

namespace {

// The page's script sets these on Module before the program starts; named
// with brackets, which the minifier leaves alone. JavaScript bodies, which
// clang-format would mangle.
// clang-format off
EM_JS(void, handLine, (const char* line), {
    if (Module["onReportLine"]) Module["onReportLine"](UTF8ToString(line));
});
EM_JS(void, handBlockEnd, (const char* action), {
    if (Module["onReportBlock"]) Module["onReportBlock"](UTF8ToString(action));
});
// clang-format on

void takeLine(const std::string& line)
{
    handLine(line.c_str());
}

// The program prints only whole blocks of the one form the reader reads; a
// text it could not read would stop the page with the reader's message.
void takeBlock(const std::string& text)
{
    const std::vector<report::Block> blocks = report::parse(text);
    for (const report::Block& block : blocks) {
        markStep(block);
        handBlockEnd(block.action.c_str());
    }
}

// Installed before main runs, so that the first line is seen.
struct TapInstaller {
    TapInstaller() { tapStandardOutput(takeLine, takeBlock); }
};
const TapInstaller installer;

}  // namespace

}  // namespace webpage
