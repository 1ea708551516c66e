/*
 * Turns a tool's command line into settings, settles which display it uses, and writes its
 * progress and failures to standard error. parse matches arguments against a table of options and
 * calls their take functions, which store the values. The checks throw UsageError, which run turns
 * into status 2; other standard exceptions become status 1. Parsing and the display check
 * therefore belong inside the body given to run.
 */
#include "cli.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>

namespace cli {

const char* const kVersion = AXISDRAG_VERSION;

// The lambdas keep references to the three flags, so those variables must outlive the returned
// options.
std::vector<Option> commonOptions(bool& quiet, bool& help, bool& version)
{
    return {
        {"--quiet", "", [&quiet](const std::string& /*v*/) { quiet = true; }},
        {"--help", "", [&help](const std::string& /*v*/) { help = true; }},
        {"-h", "", [&help](const std::string& /*v*/) { help = true; }},
        {"--version", "", [&version](const std::string& /*v*/) { version = true; }},
    };
}

std::vector<std::string> parse(int argc, char** argv, const std::vector<Option>& options)
{
    std::vector<std::string> rest;
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "-" and an empty argument count as plain arguments; "-5" is looked up as an
        // option.
        if (arg.size() < 2 || arg[0] != '-') {
            rest.push_back(arg);
            continue;
        }
        // Only the first '=' splits: "--out=a=b" gives the name "--out" and the value "a=b".
        // Without one, equals is npos and substr keeps the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&name](const Option& o) { return o.name == name; });
        if (option == options.end()) {
            throw UsageError("unknown option " + name);
        }
        // Repeats are found by spelling, so "--help -h" passes although both set the same flag.
        if (!seen.insert(name).second) {
            throw UsageError(name + " given twice");
        }
        if (option->valueName.empty()) {
            if (equals != std::string::npos) {
                throw UsageError(name + " takes no value");
            }
            option->take("");
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, even with a leading dash, and the
            // increment keeps the loop from reading it again.
            value = argv[++i];
        }
        // Catches both "--name=" and an option that ends the command line without a value.
        if (value.empty()) {
            throw UsageError(name + " needs " + option->valueName);
        }
        option->take(value);
    }
    return rest;
}

int wholeNumber(const std::string& option, const std::string& value, int low, int high)
{
    const std::string range = option + " takes a whole number from " + std::to_string(low) +
                              " to " + std::to_string(high);
    // strtol would accept leading blanks, a sign or trailing text, so anything but digits is
    // refused first. Negative numbers are thus refused even if low is below zero.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) {
        throw UsageError(range + ", not '" + value + "'");
    }
    // strtol reports overflow through errno but never resets it, so an old error would otherwise
    // look like one. Comparing as long against int limits makes the final cast lossless.
    errno = 0;
    const long number = std::strtol(value.c_str(), nullptr, 10);
    if (errno != 0 || number < low || number > high) {
        throw UsageError(range + ", not " + value);
    }
    return static_cast<int>(number);
}

void requireExtension(const std::string& option, const std::string& path,
                      const std::string& extension)
{
    // Only the path's ending is lowered, so extension itself must be passed in lower case. The
    // unsigned char parameter keeps bytes above 127 from reaching tolower as negative values.
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    // The size test comes first so that the subtraction cannot wrap; it also refuses a bare
    // ".png", which has no name before the extension.
    if (path.size() <= extension.size() ||
        lower(path.substr(path.size() - extension.size())) != extension) {
        std::string format = extension.substr(1);
        std::transform(format.begin(), format.end(), format.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        throw UsageError(option + " writes " + format + " files; " + path + " does not end in " +
                         extension);
    }
}

namespace {

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // Empty PATH entries are skipped, not read as the current directory.
        if (dir.empty()) {
            continue;
        }
        dir += '/';
        dir += program;
        if (access(dir.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string displayToUse()
{
    const char* env = std::getenv("DISPLAY");
    std::string display = env != nullptr ? env : "";
    if (display.empty()) {
        if (!onPath("Xvfb")) {
            throw std::runtime_error(
                "DISPLAY is unset and Xvfb, which would give a private display, is not "
                "installed; install Xvfb (Debian package xvfb) or set DISPLAY to a running X "
                "server");
        }
        return display;
    }
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        throw std::runtime_error("cannot open display '" + display +
                                 "' named by DISPLAY; start that X server, set DISPLAY to one "
                                 "that runs, or unset DISPLAY to use a private Xvfb");
    }
    // The connection was only a trial; callers get the display's name.
    XCloseDisplay(connection);
    return display;
}

bool chatty(bool quiet)
{
    return !quiet && isatty(STDERR_FILENO) == 1;
}

void say(const std::string& tool, const std::string& text)
{
    std::cerr << tool << ": " << text << std::endl;
}

void ProgressLine::show(const std::string& text)
{
    if (shown_) {
        // Carriage return and erase-line: the line is rewritten in place.
        std::cerr << "\r\033[K" << tool_ << ": " << text << std::flush;
        dirty_ = true;
    }
}

void ProgressLine::clear()
{
    // Erases only if show wrote something, so repeated calls and the destructor's call print
    // nothing more.
    if (dirty_) {
        std::cerr << "\r\033[K" << std::flush;
        dirty_ = false;
    }
}

int run(const std::string& tool, const std::function<int()>& body)
{
    try {
        // UsageError derives from std::exception, so its handler has to come first.
        return body();
    } catch (const UsageError& e) {
        say(tool, std::string(e.what()) + " (" + tool + " --help lists the options)");
        return kExitUsage;
    } catch (const std::exception& e) {
        say(tool, e.what());
        return kExitFailed;
    }
}

}  // namespace cli
