#ifndef AXISDRAG_E2E_TOOL_RUN_H
#define AXISDRAG_E2E_TOOL_RUN_H

// A tool run to its end, as the tools' end-to-end tests run them: what it
// wrote on each stream and how it ended.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"

namespace e2e {

// How long a tool may take to print a line, or to exit after its last.
inline const driver::Duration kToolWait{60000};

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool to its end; display empty leaves DISPLAY unset, so that the
// tool starts a private Xvfb of its own.
inline Outcome runTool(const std::vector<std::string>& argv, const std::string& display = "",
                       driver::Duration wait = kToolWait)
{
    driver::Process tool(argv, display);
    Outcome outcome;
    while (const std::optional<std::string> line = tool.readLine(wait)) {
        outcome.out += *line + "\n";
    }
    const std::optional<driver::ExitStatus> status = tool.waitExit(wait);
    if (!status || !status->exited) {
        ADD_FAILURE() << argv.front() << " did not exit by itself";
        return outcome;
    }
    outcome.status = status->code;
    outcome.err = tool.stderrText();
    return outcome;
}

inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace e2e

#endif
