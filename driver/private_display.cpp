#include "driver/private_display.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "driver/error.h"

namespace driver {

namespace {

// The path of the executable name as the shell would find it on PATH; the
// name itself when there is none, for exec to fail on.
std::string onPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return name;
}

std::string textOf(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

PrivateDisplay::PrivateDisplay(int width, int height, Duration timeout)
{
    char logTemplate[] = "/tmp/axisdrag-xvfb-XXXXXX";
    const int logFd = ::mkstemp(logTemplate);
    if (logFd < 0) {
        throw systemError("cannot create the Xvfb log");
    }
    ::close(logFd);
    logPath_ = logTemplate;

    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" +
                               std::to_string(AXISDRAG_XVFB_DEPTH);
    // -displayfd 1: the server writes its display number and a newline on
    // standard output once it accepts connections.
    std::vector<std::string> args = {onPath("Xvfb"), "-displayfd", "1", "-screen", "0", screen};
    std::istringstream options(AXISDRAG_XVFB_OPTIONS);
    for (std::string option; options >> option;) {
        args.push_back(option);
    }
    try {
        server_ = std::make_unique<Process>(args, "", Process::Stderr::IntoFile, logPath_);
    } catch (...) {
        ::unlink(logPath_.c_str());
        throw;
    }
    const auto number = server_->readLine(timeout);
    if (!number || number->empty() || server_->stdoutClosed()) {
        server_.reset();
        const std::string log = textOf(logPath_);
        stop();
        throw Error("Xvfb did not report a display: " + log);
    }
    name_ = ":" + *number;
}

PrivateDisplay::~PrivateDisplay()
{
    stop();
}

void PrivateDisplay::stop()
{
    server_.reset();
    if (!logPath_.empty()) {
        ::unlink(logPath_.c_str());
    }
}

}  // namespace driver
