#ifndef AXISDRAG_CLI_H
#define AXISDRAG_CLI_H

// What the tools' command lines share: their options, their exit statuses,
// the display they use and the progress they show.
//
// Exit status 0 is success, 1 a failure and 2 a usage error, each failure
// and usage error said in one line on standard error. Progress and notes go
// to standard error too, and only when it is a terminal and the tool is not
// --quiet; standard output is kept for what the tool itself produces.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace cli {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The version of axisdrag the tools were built with.
extern const char* const kVersion;

// A command line the tool cannot take; its text is the one-line reason.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One option of a command line: a flag when valueName is empty, otherwise
// an option taking one value, as "--name VALUE" or "--name=VALUE".
struct Option {
    std::string name;
    std::string valueName;
    std::function<void(const std::string& value)> take;
};

// The options every tool takes: --quiet, --help (or -h) and --version, each
// setting its flag.
std::vector<Option> commonOptions(bool& quiet, bool& help, bool& version);

// Hands each option's value to its take, in order, and returns the
// arguments that are not options. An unknown option, a missing or empty
// value, or an option given twice throws UsageError.
std::vector<std::string> parse(int argc, char** argv, const std::vector<Option>& options);

// The value of option as a whole number within [low, high]; UsageError
// otherwise.
int wholeNumber(const std::string& option, const std::string& value, int low, int high);

// Refuses (UsageError) a file name for option that does not end in
// extension (".png"), in any letter case.
void requireExtension(const std::string& option, const std::string& path,
                      const std::string& extension);

// The display the tool is to use: DISPLAY's value, or empty when DISPLAY is
// unset or empty and a private Xvfb is to be started. Throws std::runtime_error
// saying what to do when that display cannot be opened, or when there is
// no display and no Xvfb to start.
std::string displayToUse();

// Whether progress and notes are shown: standard error is a terminal and
// the tool was not told to be quiet.
bool chatty(bool quiet);

// "tool: text" as one line on standard error.
void say(const std::string& tool, const std::string& text);

// One line on standard error that rewrites itself ("frame 3 of 90"), when
// shown at all; cleared when done or destroyed.
class ProgressLine {
public:
    ProgressLine(std::string tool, bool shown) : tool_(std::move(tool)), shown_(shown) {}
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ProgressLine(ProgressLine&&) = delete;
    ProgressLine& operator=(ProgressLine&&) = delete;

    void show(const std::string& text);
    void clear();

private:
    std::string tool_;
    bool shown_;
    bool dirty_ = false;
};

// Runs a tool's body: its status when it returns; for a UsageError the
// reason with a pointer to --help and status 2; for any other exception
// the reason and status 1.
int run(const std::string& tool, const std::function<int()>& body);

}  // namespace cli

#endif
