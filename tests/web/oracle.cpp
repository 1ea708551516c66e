// The native side of the browser tests: what the real program does with the
// same input, for the page's to be compared with.
//
//   axisdrag-web-oracle replay PROGRAM < SCRIPT
//       starts PROGRAM on a private Xvfb, plays SCRIPT to its window with
//       XTest and closes the window as a window manager would; prints
//       everything the program printed. SCRIPT has one event a line, window
//       pixels with y downward:
//         press BUTTON X Y | move X Y | release BUTTON X Y
//
// Exit status 0 on success, 2 on a malformed script, 1 when the program
// could not be driven.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "launcher.h"

namespace {

struct Event {
    std::string kind;
    unsigned button = 1;
    int x = 0;
    int y = 0;
};

std::vector<Event> readScript(std::istream& in)
{
    std::vector<Event> events;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) {
            continue;
        }
        std::istringstream fields(line);
        Event e;
        fields >> e.kind;
        const bool ok = e.kind == "move" ? static_cast<bool>(fields >> e.x >> e.y)
                        : (e.kind == "press" || e.kind == "release")
                            ? static_cast<bool>(fields >> e.button >> e.x >> e.y)
                            : false;
        std::string rest;
        if (!ok || (fields >> rest) || e.button < 1 || e.button > 3) {
            throw std::invalid_argument("line " + std::to_string(number) + ": \"" + line + "\"");
        }
        events.push_back(e);
    }
    return events;
}

int replay(const std::string& program)
{
    std::vector<Event> events;
    try {
        events = readScript(std::cin);
    } catch (const std::invalid_argument& error) {
        std::cerr << "axisdrag-web-oracle: malformed script, " << error.what() << "\n";
        return 2;
    }
    xdriver::Session session({program});
    for (const Event& e : events) {
        session.moveTo(e.x, e.y);
        if (e.kind == "press") {
            session.connection().pressButton(e.button);
        } else if (e.kind == "release") {
            session.connection().releaseButton(e.button);
        }
    }
    // The close request reaches the program after every event before it, so
    // the end of its output is the end of what the script made it print.
    session.connection().sendDeleteWindow(session.window());
    while (const auto line = session.program().readLine()) {
        std::cout << *line << '\n';
    }
    if (!session.program().stdoutClosed()) {
        std::cerr << "axisdrag-web-oracle: the program's output did not end\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "replay") {
            return replay(args[1]);
        }
    } catch (const std::exception& error) {
        std::cerr << "axisdrag-web-oracle: " << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: axisdrag-web-oracle replay PROGRAM < SCRIPT\n";
    return 2;
}
