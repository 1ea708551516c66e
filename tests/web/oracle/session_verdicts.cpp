// axisdrag-web-oracle session-verdicts < PATHS: the native reader's verdict
// on each session file named on standard input, a line each: "LINE: what is
// wrong" for a bad file, "ok EVENTS" for a good one.
#include <iostream>
#include <string>

#include "commands.h"
#include "session/session.h"

namespace oracle {

int sessionVerdicts()
{
    for (std::string path; std::getline(std::cin, path);) {
        const session::Reading reading = session::read(session::fileBytes(path));
        if (reading.fault) {
            std::cout << reading.fault->line << ": " << reading.fault->what << '\n';
        } else {
            std::cout << "ok " << reading.events.size() << '\n';
        }
    }
    return 0;
}

}  // namespace oracle
