// axisdrag-web-oracle replay PROGRAM < SCRIPT
//     starts PROGRAM on a private Xvfb, plays SCRIPT to its window with
//     XTest and closes the window as a window manager would; prints
//     everything the program printed. SCRIPT has one event a line, window
//     pixels with y downward:
//       press BUTTON X Y | move X Y | release BUTTON X Y
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands.h"
#include "launcher/launcher.h"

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

}  // namespace

namespace oracle {

int replay(const std::string& program)
{
    std::vector<Event> events;
    try {
        events = readScript(std::cin);
    } catch (const std::invalid_argument& error) {
        complain() << "malformed script, " << error.what() << "\n";
        return 2;
    }
    launcher::Session session({program});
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
        complain() << "the program's output did not end\n";
        return 1;
    }
    return 0;
}

}  // namespace oracle
