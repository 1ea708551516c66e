// A scripted demonstration of axisdrag for machines without a display.
//
// Standard output carries the program's report exactly as it prints it, and
// nothing else; the narration goes to standard error, each line beginning
// with "demo: ". Besides the final picture (PNG) it saves an animation (GIF)
// of the session, each frame captioned with the step it shows.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "options.h"
#include "scenario.h"
#include "tools/cli/cli.h"

int main(int argc, char** argv)
{
    return cli::run("axisdrag-demo", [argc, argv] {
        const demo::Options options = demo::parseArguments(argc, argv);
        if (options.help) {
            std::cout << demo::kHelp;
            return cli::kExitDone;
        }
        if (options.version) {
            std::cout << "axisdrag-demo (axisdrag) " << cli::kVersion << '\n';
            return cli::kExitDone;
        }
        if (access(options.binary.c_str(), X_OK) != 0) {
            throw std::runtime_error("cannot run " + options.binary + ": " + std::strerror(errno));
        }
        demo::setNarrated(!options.quiet);
        return demo::playDemonstration(options, cli::displayToUse());
    });
}
