// axisdrag-web-oracle: the native side of the browser tests, what the real
// program does with the same input, for the page's to be compared with.
//
//   axisdrag-web-oracle replay PROGRAM < SCRIPT       (replay.cpp)
//   axisdrag-web-oracle frame OUT.png                 (frame.cpp)
//   axisdrag-web-oracle compare NATIVE.png OTHER.png  (compare.cpp)
//   axisdrag-web-oracle model STEPS [ANGLE...]        (model.cpp)
//   axisdrag-web-oracle check-block STEPS < BLOCK     (check_block.cpp)
//   axisdrag-web-oracle session-verdicts < PATHS      (session_verdicts.cpp)
//
// Exit status 0 on success, 2 on a malformed command line or script, 1 when
// the program could not be driven.
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

namespace oracle {

std::ostream& complain()
{
    return std::cerr << "axisdrag-web-oracle: ";
}

}  // namespace oracle

namespace {

// The subcommand the arguments name, run; -1 when they name none.
int dispatch(const std::vector<std::string>& args)
{
    if (args.size() == 2 && args[0] == "replay") {
        return oracle::replay(args[1]);
    }
    if (args.size() == 2 && args[0] == "frame") {
        return oracle::frame(args[1]);
    }
    if (args.size() == 3 && args[0] == "compare") {
        return oracle::compare(args[1], args[2]);
    }
    if (args.size() >= 2 && args[0] == "model") {
        std::vector<double> angles;
        for (std::size_t i = 2; i < args.size(); ++i) {
            angles.push_back(std::stod(args[i]));
        }
        return oracle::modelOf(std::stoi(args[1]), angles);
    }
    if (args.size() == 2 && args[0] == "check-block") {
        return oracle::checkBlock(std::stoi(args[1]));
    }
    if (args.size() == 1 && args[0] == "session-verdicts") {
        return oracle::sessionVerdicts();
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const int status = dispatch(args);
        if (status >= 0) {
            return status;
        }
    } catch (const std::exception& error) {
        oracle::complain() << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: axisdrag-web-oracle replay PROGRAM < SCRIPT\n"
                 "       axisdrag-web-oracle frame OUT.png\n"
                 "       axisdrag-web-oracle compare NATIVE.png OTHER.png\n"
                 "       axisdrag-web-oracle model STEPS [ANGLE...]\n"
                 "       axisdrag-web-oracle check-block STEPS < BLOCK\n";
    return 2;
}
