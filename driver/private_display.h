#ifndef DRIVER_PRIVATE_DISPLAY_H
#define DRIVER_PRIVATE_DISPLAY_H

// A private X server for a driver, so that it never touches the user's own
// display and parallel runs never share a pointer.

#include <sys/types.h>

#include <memory>
#include <string>

#include "driver/process.h"
#include "driver/waiting.h"

namespace driver {

// A private Xvfb on a display number the server picks itself (-displayfd),
// its messages in a log of its own under /tmp, started as xvfb.settings
// says (the default screen size, the depth and the options). Ended by the
// destructor.
class PrivateDisplay {
public:
    explicit PrivateDisplay(int width = AXISDRAG_XVFB_WIDTH, int height = AXISDRAG_XVFB_HEIGHT,
                            Duration timeout = kDefaultTimeout);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // The value for DISPLAY, for example ":3".
    const std::string& name() const { return name_; }
    pid_t pid() const { return server_->pid(); }

private:
    // Ends the server and removes its log.
    void stop();

    std::string logPath_;
    std::unique_ptr<Process> server_;
    std::string name_;
};

}  // namespace driver

#endif
