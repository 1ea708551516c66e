#ifndef AXISDRAG_TOOLKIT_TOOLKIT_SESSION_H
#define AXISDRAG_TOOLKIT_TOOLKIT_SESSION_H

// The program's window opened by a tool that runs the program's code itself,
// without the toolkit's main loop.

#include <string>

namespace toolkit {

// The toolkit's connection, closed before a private server is stopped,
// whatever way the tool ends.
class ToolkitSession {
public:
    // tool names the tool in its messages and to the toolkit.
    explicit ToolkitSession(std::string tool) : tool_(std::move(tool)) {}
    ~ToolkitSession();
    ToolkitSession(const ToolkitSession&) = delete;
    ToolkitSession& operator=(const ToolkitSession&) = delete;
    ToolkitSession(ToolkitSession&&) = delete;
    ToolkitSession& operator=(ToolkitSession&&) = delete;

    // A window of the program's size, titled as the program's, whose
    // viewport the toolkit has set, with the program's start-up graphics
    // state and camera: what the program's main has done before its main
    // loop. The window's display callback only notes that it was drawn.
    void openProgramWindow();

private:
    std::string tool_;
    bool started_ = false;
    int window_ = 0;
};

}  // namespace toolkit

#endif
