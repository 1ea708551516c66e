#ifndef AXISDRAG_DEMO_OPTIONS_H
#define AXISDRAG_DEMO_OPTIONS_H

// The demonstration's command line.

#include <string>

namespace demo {

struct Options {
    std::string binary;  // the program to show
    std::string picture = "axisdrag-demo.png";
    std::string animation = "axisdrag-demo.gif";
    std::string startPicture;  // empty: none
    int orbitMs = 1500;
    bool quiet = false;  // no narration
    bool help = false;
    bool version = false;
};

// What --help prints: every option with its meaning, its default and
// examples.
extern const char* const kHelp;

// The options of a command line; cli::UsageError when they are not usable.
// Without a program named, the axisdrag beside the demonstration's own
// executable.
Options parseArguments(int argc, char** argv);

}  // namespace demo

#endif
