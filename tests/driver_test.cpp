// The X driver's own processes: a child's stderr kept in a file, and the
// private Xvfb that is started as such a child.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/connection.h"
#include "driver/error.h"
#include "driver/private_display.h"
#include "driver/process.h"

namespace {

std::string textOf(const std::string& path)
{
    // A file that cannot be opened gives an empty string here, so a missing log shows up as a
    // failed comparison and not as an exception.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A file under /tmp, removed at the end of the test.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& text)
    {
        // mkstemp writes the chosen name over the six X's, so this must be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/axisdrag-driver-test-XXXXXX";
        const int fd = ::mkstemp(name);
        EXPECT_GE(fd, 0);
        path_ = name;
        ::close(fd);
        // The unnamed stream is destroyed at the end of this statement, which flushes the text
        // before a child can append to the file.
        std::ofstream(path_) << text;
    }
    ~TemporaryFile() { ::unlink(path_.c_str()); }
    // A copy would unlink the same path in its own destructor, while the first object still uses
    // the file.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(ProcessStderr, IntoFileAppendsToTheFileAndStdoutStaysOnItsPipe)
{
    const TemporaryFile log("before\n");
    driver::Process child({"/bin/sh", "-c", "echo out; echo err >&2"}, "",
                          driver::Process::Stderr::IntoFile, log.path());
    EXPECT_EQ(child.readLine(), "out");
    EXPECT_EQ(child.readLine(), std::nullopt) << "stderr came through the stdout pipe";
    const auto status = child.waitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(textOf(log.path()), "before\nerr\n");
    EXPECT_EQ(child.stderrText(), "");
}

TEST(ProcessStderr, AFileIsNamedExactlyWhenStderrGoesIntoOne)
{
    using Stderr = driver::Process::Stderr;
    const auto start = [](Stderr stderrTo, const std::string& file) {
        const driver::Process child({"/bin/true"}, "", stderrTo, file);
    };
    EXPECT_THROW(start(Stderr::IntoFile, ""), driver::Error);
    EXPECT_THROW(start(Stderr::Separate, "/tmp/unused"), driver::Error);
}

TEST(PrivateDisplay, AcceptsConnectionsAtItsNameAndEndsWithItsObject)
{
    pid_t pid = 0;
    {
        const driver::PrivateDisplay server(320, 240);
        pid = server.pid();
        ASSERT_EQ(server.name().rfind(':', 0), 0U) << server.name();
        driver::Connection connection(server.name());
        const driver::Geometry screen = connection.geometry(DefaultRootWindow(connection.raw()));
        EXPECT_EQ(screen.width, 320);
        EXPECT_EQ(screen.height, 240);
    }
    // Reaped, so the process id names nothing any more.
    EXPECT_NE(::kill(pid, 0), 0);
}

}  // namespace
