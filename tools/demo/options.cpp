#include "options.h"

#include <cstdlib>
#include <iostream>
#include <vector>

const char* const kUsage =
    "usage: axisdrag-demo [options] <axisdrag binary>\n"
    "  --picture PATH        the final picture, PNG (default axisdrag-demo.png)\n"
    "  --animation PATH      the animation of the session, GIF (default axisdrag-demo.gif)\n"
    "  --orbit-ms N          how long the orbit runs once the view turns, ms (default 1500)\n"
    "  --start-picture PATH  also save the starting picture, PNG\n"
    "Uses the X server named by DISPLAY, or a private Xvfb when DISPLAY is unset or empty.\n";

std::optional<Options> parseArguments(int argc, char** argv)
{
    Options options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--picture" && hasValue) {
            options.picture = args[++i];
        } else if (arg == "--animation" && hasValue) {
            options.animation = args[++i];
        } else if (arg == "--start-picture" && hasValue) {
            options.startPicture = args[++i];
        } else if (arg == "--orbit-ms" && hasValue) {
            const std::string& value = args[++i];
            char* end = nullptr;
            const long ms = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || ms < 0 || ms > 600000) {
                std::cerr << "axisdrag-demo: --orbit-ms takes 0 to 600000, not " << value << '\n';
                return std::nullopt;
            }
            options.orbitMs = static_cast<int>(ms);
        } else if (!arg.empty() && arg[0] != '-' && options.binary.empty()) {
            options.binary = arg;
        } else {
            std::cerr << "axisdrag-demo: unexpected argument " << arg << '\n';
            return std::nullopt;
        }
    }
    if (options.binary.empty()) {
        return std::nullopt;
    }
    return options;
}
