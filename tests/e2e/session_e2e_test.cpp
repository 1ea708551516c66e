// Sessions as a user makes them: the real program recorded by axisdrag-record
// while XTest drags in its window, types keys and runs the orbit, then
// replayed by axisdrag-replay, whose report must be the recording's byte for
// byte and whose last frame the window's; a hand-written session with orbit
// lines against the tests' model; and every bad file of the table refused
// by the tool itself, with its one line and no report.
#include <gtest/gtest.h>

#include <unistd.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "session.h"
#include "session/session.h"
#include "tool_run.h"
#include "tools/pictures/pictures.h"

namespace {

const std::string kRecord = AXISDRAG_RECORD;
const std::string kReplay = AXISDRAG_REPLAY;
const std::string kSessions = std::string(AXISDRAG_SOURCE_DIR) + "/tests/sessions";
// The recordings are left here, for a look and as the fuzzer's seeds.
const std::string kRecorded = std::string(AXISDRAG_BINARY_DIR) + "/sessions";

using e2e::linesOf;
using e2e::Outcome;
using e2e::runTool;

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int countOf(const std::vector<session::Event>& events, session::Type type)
{
    return static_cast<int>(std::count_if(
        events.begin(), events.end(), [type](const session::Event& e) { return e.type == type; }));
}

// A drag of steps of (dx, dy) from (x, y), each an accepted step.
void drag(launcher::Session& program, int x, int y, int dx, int dy, int steps)
{
    program.startDragAt(x, y);
    for (int i = 1; i <= steps; ++i) {
        program.moveTo(x + i * dx, y + i * dy);
    }
    program.connection().releaseButton();
}

// What a recording left: the program's whole report and its window's last
// picture.
struct Recording {
    std::string report;
    driver::Image lastPicture;
};

int orbitLines(const std::string& path)
{
    const std::string text = contentsOf(path);
    int count = 0;
    for (std::size_t at = text.find(R"("type":"orbit")"); at != std::string::npos;
         at = text.find(R"("type":"orbit")", at + 1)) {
        ++count;
    }
    return count;
}

// Waits until the session file holds more orbit lines than before: the
// orbit has run for a while and its steps were written.
bool orbitLineAfter(const std::string& path, int before)
{
    return driver::waitUntil([&path, before] { return orbitLines(path) > before; },
                             driver::kDefaultTimeout, driver::Duration{5});
}

// Starts the orbit with key and waits until its steps are written.
bool startOrbit(launcher::Session& program, const std::string& path, unsigned long key)
{
    const int before = orbitLines(path);
    program.connection().tapKey(key);
    return orbitLineAfter(path, before);
}

// A drag while the orbit runs, each step after an orbit line: the orbit
// takes steps between the line and the move, which the move's line must
// come after.
void dragWhileOrbiting(launcher::Session& program, const std::string& path, int x, int y, int dx,
                       int dy, int steps)
{
    program.startDragAt(x, y);
    for (int i = 1; i <= steps; ++i) {
        EXPECT_TRUE(orbitLineAfter(path, orbitLines(path))) << "the orbit stopped writing";
        program.moveTo(x + i * dx, y + i * dy);
    }
    program.connection().releaseButton();
}

// The program recorded while it is dragged in the starting view, while the
// orbit runs, and in the view the orbit left; the window is then closed as
// a window manager would.
Recording record(const std::string& path)
{
    launcher::Session program({kRecord, path});
    Recording recording;
    drag(program, 60, 200, 0, -8, 4);

    EXPECT_TRUE(startOrbit(program, path, XK_space)) << "no orbit line while the orbit ran";
    dragWhileOrbiting(program, path, 200, 60, -8, 0, 4);
    program.connection().tapKey(XK_space);
    program.settled();

    drag(program, 120, 200, 6, -6, 3);
    EXPECT_TRUE(startOrbit(program, path, XK_a)) << "no orbit line while the orbit ran";
    program.connection().tapKey(XK_a);
    recording.lastPicture = program.settled();

    // The close request reaches the program after every event before it.
    program.connection().sendDeleteWindow(program.window());
    while (const auto line = program.program().readLine()) {
        recording.report += *line + "\n";
    }
    EXPECT_TRUE(program.program().stdoutClosed()) << "the recorder's output did not end";
    return recording;
}

}  // namespace

class RecordedSession : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(kRecorded); }
};

TEST_F(RecordedSession, ReplaysToTheRecordedReportByteForByteAndToTheLastFrame)
{
    const std::string path = kRecorded + "/recorded-drags-and-orbit.jsonl";
    const Recording recording = record(path);

    // Every drag step above is one block of 17 lines: 11 steps.
    const std::vector<std::string> lines = linesOf(recording.report);
    EXPECT_EQ(lines.size(), 11U * 17U) << recording.report;

    const session::Reading reading = session::read(session::fileBytes(path));
    ASSERT_FALSE(reading.fault) << reading.fault->line << ": " << reading.fault->what;
    EXPECT_EQ(countOf(reading.events, session::Type::Key), 4);
    EXPECT_GE(countOf(reading.events, session::Type::Orbit), 3);
    EXPECT_EQ(countOf(reading.events, session::Type::Press), 3);
    EXPECT_EQ(countOf(reading.events, session::Type::Release), 3);

    const std::string png = kRecorded + "/recorded-drags-and-orbit.png";
    const Outcome replay = runTool({kReplay, "--png", png, path});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.err, "");
    EXPECT_EQ(replay.out, recording.report);

    // The colour circles take new random colours every frame, white among
    // them now and then, over the white circles round the origin. So the
    // view and the cube show where one picture is white and the other black,
    // the background: one orbit step more or less makes some 200 such
    // pixels here.
    const driver::Image frame = pictures::readPng(png);
    ASSERT_EQ(frame.width, recording.lastPicture.width);
    ASSERT_EQ(frame.height, recording.lastPicture.height);
    int whiteAgainstBlack = 0;
    int white = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const driver::Colour a = frame.at(x, y);
            const driver::Colour b = recording.lastPicture.at(x, y);
            white += a == model::kWhite ? 1 : 0;
            whiteAgainstBlack += (a == model::kWhite && b == model::kBlack) ||
                                         (a == model::kBlack && b == model::kWhite)
                                     ? 1
                                     : 0;
        }
    }
    EXPECT_GT(white, 500) << "the replay's last frame " << png << " shows too little";
    EXPECT_EQ(whiteAgainstBlack, 0)
        << "the replay's last frame " << png << " differs from the window's, " << kRecorded
        << "/recorded-drags-and-orbit-window.png";
    if (whiteAgainstBlack != 0) {
        pictures::writePng(kRecorded + "/recorded-drags-and-orbit-window.png",
                           recording.lastPicture);
    }
}

TEST_F(RecordedSession, AKilledRecorderLeavesEveryLineItWrote)
{
    const std::string path = kRecorded + "/recorded-then-killed.jsonl";
    std::string report;
    {
        launcher::Session program({kRecord, path});
        drag(program, 60, 200, 8, 0, 2);
        EXPECT_TRUE(startOrbit(program, path, XK_space));
        dragWhileOrbiting(program, path, 200, 200, 0, -8, 2);
        for (int i = 0; i < 4 * 17; ++i) {
            const auto line = program.program().readLine();
            ASSERT_TRUE(line.has_value()) << "block line " << i << " never came";
            report += *line + "\n";
        }
        // The session's end kills the recorder (SIGTERM) with the orbit running.
    }
    const Outcome replay = runTool({kReplay, path});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, report);
}

// A session written by hand: the orbit lines alone turn the view, whether
// a key has started the orbit or not, and each block is the model's for the
// view of the steps before it.
TEST(ReplayedSession, OrbitLinesTurnTheViewAsTheModelDoes)
{
    const std::string path =
        ::testing::TempDir() + "/orbit-lines-" + std::to_string(::getpid()) + ".jsonl";
    {
        std::ofstream out(path, std::ios::binary);
        out << R"({"format":"axisdrag-session","version":1,"window":[250,250]})"
               "\n"
               R"({"t":0,"type":"move","x":100,"y":100})"
               "\n"
               R"({"t":1,"type":"move","x":100,"y":92})"
               "\n"
               R"({"t":2,"type":"key","key":"a"})"
               "\n"
               R"({"t":20,"type":"orbit","steps":30})"
               "\n"
               R"({"t":40,"type":"orbit","steps":60})"
               "\n"
               R"({"t":41,"type":"move","x":110,"y":92})"
               "\n"
               R"({"t":42,"type":"key","key":"a"})"
               "\n"
               R"({"t":43,"type":"orbit","steps":210})"
               "\n"
               R"({"t":44,"type":"press","button":0,"x":0,"y":0})"
               "\n"
               R"({"t":45,"type":"move","x":110,"y":100})"
               "\n"
               R"({"t":46,"type":"move","x":104,"y":94})"
               "\n";
    }
    std::vector<model::Line> expected;
    for (const auto& block : {model::reportBlock(model::orbitView(0), 100, 92, 0, 8),
                              model::reportBlock(model::orbitView(90), 110, 92, 10, 0),
                              model::reportBlock(model::orbitView(300), 110, 100, 0, -8),
                              model::reportBlock(model::orbitView(300), 104, 94, -6, 6)}) {
        expected.insert(expected.end(), block.begin(), block.end());
    }
    const Outcome replay = runTool({kReplay, path});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_TRUE(e2e::sameBlock(linesOf(replay.out), expected, false));
    std::filesystem::remove(path);
}

// One line of tests/sessions/bad/expected.txt: "FILE:LINE: what is wrong".
std::vector<std::string> badFiles()
{
    std::vector<std::string> table;
    std::ifstream in(kSessions + "/bad/expected.txt");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() != '#') {
            table.push_back(line);
        }
    }
    return table;
}

class BadSessionReplay : public ::testing::TestWithParam<std::string> {};

// No display is needed: the file is refused before any window opens.
TEST_P(BadSessionReplay, SaysItsFaultAndPrintsNoReport)
{
    const std::string& expected = GetParam();
    const std::string path = kSessions + "/bad/" + expected.substr(0, expected.find(':'));
    const Outcome replay = runTool({kReplay, path});
    EXPECT_EQ(replay.status, 1);
    EXPECT_EQ(replay.err, "axisdrag-replay: " + kSessions + "/bad/" + expected + "\n");
    EXPECT_EQ(replay.out, "");
}

INSTANTIATE_TEST_SUITE_P(Table, BadSessionReplay, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (const char c : info.param.substr(0, info.param.find('.'))) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             }
                             return name;
                         });

TEST(TooLargeSessionReplay, IsRefusedAtTheLineThatPassesTheLimit)
{
    const std::string path =
        ::testing::TempDir() + "/too-large-" + std::to_string(::getpid()) + ".jsonl";
    {
        std::ofstream out(path, std::ios::binary);
        out << R"({"format":"axisdrag-session","version":1,"window":[250,250]})"
               "\n";
        // 33 bytes a line: byte 10 000 001 lies on line 2 + (10 000 000 - 61) / 33.
        for (int i = 0; i < 310'000; ++i) {
            out << R"({"t":0,"type":"orbit","steps":1})"
                   "\n";
        }
    }
    const Outcome replay = runTool({kReplay, path});
    EXPECT_EQ(replay.status, 1);
    EXPECT_EQ(replay.err, "axisdrag-replay: " + path + ":303030: the file passes 10000000 bytes\n");
    EXPECT_EQ(replay.out, "");
    std::filesystem::remove(path);
}

struct CommandCase {
    const char* label;
    std::vector<std::string> args;
    int status;
    std::string errPart;
};

class SessionToolCommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(SessionToolCommandLine, ExitsWithItsStatusAndSaysWhy)
{
    const CommandCase& c = GetParam();
    SCOPED_TRACE(c.label);
    // The recorder opens its display first, as the program does.
    const driver::PrivateDisplay display;
    const Outcome outcome = runTool(c.args, display.name());
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_NE(outcome.err.find(c.errPart), std::string::npos) << outcome.err;
    EXPECT_EQ(linesOf(outcome.err).size(), 1U) << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SessionToolCommandLine,
    ::testing::Values(
        CommandCase{"ReplayWithoutAFile", {kReplay}, 2, "give the session file to replay"},
        CommandCase{"ReplayWithTwoFiles",
                    {kReplay, "a.jsonl", "b.jsonl"},
                    2,
                    "unexpected argument b.jsonl"},
        CommandCase{"ReplayPngNotPng", {kReplay, "--png", "frame.jpg", "a.jsonl"}, 2, "--png"},
        CommandCase{"ReplayUnknownOption", {kReplay, "--speed", "2", "a.jsonl"}, 2, "--speed"},
        CommandCase{"ReplayMissingFile",
                    {kReplay, "/nonexistent/a.jsonl"},
                    1,
                    "cannot read /nonexistent/a.jsonl"},
        CommandCase{"RecordWithoutAFile", {kRecord}, 2, "give the session file to write"},
        CommandCase{"RecordWithTwoFiles",
                    {kRecord, "a.jsonl", "b.jsonl"},
                    2,
                    "unexpected argument b.jsonl"},
        CommandCase{"RecordUnwritable",
                    {kRecord, "/nonexistent/a.jsonl"},
                    1,
                    "cannot write /nonexistent/a.jsonl"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.label; });
