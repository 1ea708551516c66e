// A scripted demonstration of axisdrag for machines without a display.
//
// Standard output carries the program's report exactly as it prints it, and
// nothing else; the narration goes to standard error, each line beginning
// with "demo: ". Besides the final picture (PNG) it saves an animation (GIF)
// of the session, each frame captioned with the step it shows.

#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "options.h"
#include "scenario.h"

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cerr << kUsage;
        return 0;
    }
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        return playDemonstration(*options);
    } catch (const std::exception& e) {
        narrate(std::string("failed: ") + e.what());
        return 1;
    }
}
