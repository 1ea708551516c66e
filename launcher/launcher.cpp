#include "launcher/launcher.h"

#include "driver/error.h"
#include "src/app/window.h"

namespace launcher {

// The driver's error and waiting, by their short names here.
using driver::Error;
using driver::waitUntil;

Session::Session(const std::vector<std::string>& command, const LaunchOptions& options)
    : timeout_(options.timeout)
{
    if (options.display.empty()) {
        ownDisplay_ = std::make_unique<PrivateDisplay>();
        displayName_ = ownDisplay_->name();
    } else {
        displayName_ = options.display;
    }
    program_ = std::make_unique<Process>(
        command, options.displayInEnvironment ? displayName_ : std::string(), options.stderrTo);
    connection_ = std::make_unique<Connection>(displayName_);
    window_ = connection_->findWindow(windowTitle, timeout_);
    connection_->focus(window_);
    if (!options.awaitPicture) {
        return;
    }
    if (!waitUntil([this] { return anyLit(grab()); }, timeout_)) {
        throw Error("the window was never drawn");
    }
    if (options.settle) {
        settled();
    }
}

Session::~Session() = default;

void Session::startDragAt(int x, int y)
{
    moveTo(10, 10);
    connection_->pressButton();
    moveTo(11, 10);
    moveTo(x, y);
}

bool Session::changesWithin(const Image& before, Duration timeout)
{
    return waitUntil([&] { return grab() != before; }, timeout, Duration{20});
}

Image Session::settled(Duration period)
{
    Image still;
    const bool quiet = waitUntil(
        [&] {
            still = grab();
            return !changesWithin(still, period);
        },
        timeout_ + 2 * period, Duration{0});
    if (!quiet) {
        throw Error("the picture never came to rest");
    }
    return still;
}

report::Block Session::nextReport(Duration timeout)
{
    return report::readBlock([&] { return program_->readLine(timeout); });
}

}  // namespace launcher
