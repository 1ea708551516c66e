#include "options.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/cli/cli.h"

namespace demo {

// The defaults and the range of --orbit-ms are written out by hand, so a change in Options or
// parseArguments needs the same change here.
const char* const kHelp = R"(usage: axisdrag-demo [options] [PROGRAM]

Plays a scripted demonstration of axisdrag: starts PROGRAM (by default the
axisdrag beside axisdrag-demo), drags along and against each axis as the
report prints them, starts and stops the orbit, and drags along the turned
axes. The program's report goes to standard output as it prints it; the
narration, lines beginning "demo: ", to standard error. Uses the X server
named by DISPLAY, or a private Xvfb when DISPLAY is unset or empty.

Options:
  --picture FILE        the window at the end, PNG; FILE ends in .png
                        (default axisdrag-demo.png)
  --animation FILE      the whole session, GIF, each answer captioned and held
                        1.5 s; FILE ends in .gif (default axisdrag-demo.gif)
  --start-picture FILE  also the window at the start, PNG (default none)
  --orbit-ms N          how long the orbit runs once the view turns, 0 to
                        600000 ms (default 1500)
  --quiet               no narration; only errors on standard error
  --help                this text, then exit
  --version             the version, then exit

Exit status: 0 when the program ended normally after the window was closed,
1 when a step failed (the reason on standard error, naming what failed),
2 for a usage error.

Examples:
  axisdrag-demo                                   # the axisdrag beside it
  axisdrag-demo --orbit-ms 3000 build/axisdrag    # a longer orbit
  axisdrag-demo --animation session.gif 2>/dev/null > report.txt
)";

namespace {

// The axisdrag in the folder of this executable, or empty.
std::string programBeside()
{
    std::error_code error;
    // On Linux this link leads to the running executable whatever the working directory or
    // argv[0]. The error_code overload reports a failure without throwing.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "";
    }
    const std::filesystem::path beside = self.parent_path() / "axisdrag";
    return access(beside.c_str(), X_OK) == 0 ? beside.string() : "";
}

}  // namespace

Options parseArguments(int argc, char** argv)
{
    Options o;
    // The callbacks hold references to o, so o must stay in place until cli::parse has returned.
    std::vector<cli::Option> table = {
        {"--picture", "a file name", [&o](const std::string& v) { o.picture = v; }},
        {"--animation", "a file name", [&o](const std::string& v) { o.animation = v; }},
        {"--start-picture", "a file name", [&o](const std::string& v) { o.startPicture = v; }},
        {"--orbit-ms", "a number",
         [&o](const std::string& v) { o.orbitMs = cli::wholeNumber("--orbit-ms", v, 0, 600000); }},
    };
    const std::vector<cli::Option> common = cli::commonOptions(o.quiet, o.help, o.version);
    table.insert(table.end(), common.begin(), common.end());
    const std::vector<std::string> rest = cli::parse(argc, argv, table);
    // Leaves before the checks, so --help works even with a wrong file ending or no axisdrag to be
    // found.
    if (o.help || o.version) {
        return o;
    }
    if (rest.size() > 1) {
        throw cli::UsageError("one program to show, not " + rest[0] + " and " + rest[1]);
    }
    cli::requireExtension("--picture", o.picture, ".png");
    cli::requireExtension("--animation", o.animation, ".gif");
    // The start picture has no default; an empty name means none is wanted and has no ending to
    // check.
    if (!o.startPicture.empty()) {
        cli::requireExtension("--start-picture", o.startPicture, ".png");
    }
    // A named program is taken as given and main tests whether it can be run; programBeside has
    // already tested its own find.
    o.binary = rest.empty() ? programBeside() : rest.front();
    if (o.binary.empty()) {
        throw cli::UsageError("no axisdrag beside axisdrag-demo; give the program's path");
    }
    return o;
}

}  // namespace demo
