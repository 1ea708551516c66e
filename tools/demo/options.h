#ifndef AXISDRAG_DEMO_OPTIONS_H
#define AXISDRAG_DEMO_OPTIONS_H

// The demonstration's command line.

#include <optional>
#include <string>

struct Options {
    std::string binary;
    std::string picture = "axisdrag-demo.png";
    std::string animation = "axisdrag-demo.gif";
    std::string startPicture;
    int orbitMs = 1500;
};

extern const char* const kUsage;

// The options of a command line; nothing, with the reason on standard error,
// when they are not usable.
std::optional<Options> parseArguments(int argc, char** argv);

#endif
