#ifndef AXISDRAG_MAP_TOOL_TOOLKIT_SESSION_H
#define AXISDRAG_MAP_TOOL_TOOLKIT_SESSION_H

namespace mapTool {

// The toolkit's connection, closed before a private server is stopped,
// whatever way the map ends.
class ToolkitSession {
public:
    ToolkitSession() = default;
    ~ToolkitSession();
    ToolkitSession(const ToolkitSession&) = delete;
    ToolkitSession& operator=(const ToolkitSession&) = delete;
    ToolkitSession(ToolkitSession&&) = delete;
    ToolkitSession& operator=(ToolkitSession&&) = delete;

    // A window of the program's size whose viewport the toolkit has set,
    // with the program's start-up graphics state and camera.
    void openProgramWindow();

private:
    bool started_ = false;
    int window_ = 0;
};

}  // namespace mapTool

#endif
