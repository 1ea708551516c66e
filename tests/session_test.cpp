// The session format's reader and writer on files written by hand: the table
// of bad files with the fault each must give, the limits at their bounds,
// hand-written good files with their events, and the writer's lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/session.h"

namespace {

const std::string kSessions = std::string(AXISDRAG_SOURCE_DIR) + "/tests/sessions";
const std::string kHeader = R"({"format":"axisdrag-session","version":1,"window":[250,250]})";

// One line of tests/sessions/bad/expected.txt: "FILE:LINE: what is wrong".
struct BadFile {
    std::string file;
    std::size_t line = 0;
    std::string what;
};

std::vector<BadFile> badFiles()
{
    std::vector<BadFile> table;
    std::ifstream in(kSessions + "/bad/expected.txt");
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text.front() == '#') {
            continue;
        }
        const std::size_t colon = text.find(':');
        const std::size_t second = text.find(": ", colon + 1);
        table.push_back({text.substr(0, colon),
                         std::stoul(text.substr(colon + 1, second - colon - 1)),
                         text.substr(second + 2)});
    }
    return table;
}

std::string describe(const session::Reading& reading)
{
    if (!reading.fault) {
        return "no fault, " + std::to_string(reading.events.size()) + " events";
    }
    return std::to_string(reading.fault->line) + ": " + reading.fault->what;
}

class BadSession : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSession, GivesItsOneFault)
{
    const BadFile& bad = GetParam();
    const session::Reading reading =
        session::read(session::fileBytes(kSessions + "/bad/" + bad.file));
    EXPECT_EQ(describe(reading), std::to_string(bad.line) + ": " + bad.what) << bad.file;
    EXPECT_TRUE(reading.events.empty()) << bad.file;
}

INSTANTIATE_TEST_SUITE_P(Table, BadSession, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             std::string name;
                             for (const char c :
                                  info.param.file.substr(0, info.param.file.find('.'))) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             }
                             return name;
                         });

TEST(BadSessionTable, HoldsEveryFileOfTheFolderOnce)
{
    const std::vector<BadFile> table = badFiles();
    std::vector<std::string> listed(table.size());
    std::transform(table.begin(), table.end(), listed.begin(),
                   [](const BadFile& bad) { return bad.file; });
    std::sort(listed.begin(), listed.end());
    EXPECT_TRUE(std::adjacent_find(listed.begin(), listed.end()) == listed.end());
    std::vector<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator(kSessions + "/bad")) {
        if (entry.path().extension() == ".jsonl") {
            present.push_back(entry.path().filename().string());
        }
    }
    std::sort(present.begin(), present.end());
    EXPECT_EQ(listed, present);
    EXPECT_GE(listed.size(), 70U);
}

// Lines of the orbit kind, each 33 bytes with its line end, after the header
// (61 bytes with its line end).
constexpr const char* kOrbitLine = R"({"t":0,"type":"orbit","steps":1})";
constexpr std::size_t kHeaderBytes = 61;
constexpr std::size_t kOrbitLineBytes = 33;

std::string filledTo(std::size_t lines)
{
    std::string bytes = kHeader + "\n";
    bytes.reserve(kHeaderBytes + lines * kOrbitLineBytes);
    for (std::size_t i = 0; i < lines; ++i) {
        bytes += kOrbitLine;
        bytes += '\n';
    }
    return bytes;
}

TEST(SessionLimits, AFileOfTenMillionBytesIsReadAndOneByteMoreIsRefusedAtItsLine)
{
    ASSERT_EQ(std::string(kOrbitLine).size() + 1, kOrbitLineBytes);
    ASSERT_EQ(kHeader.size() + 1, kHeaderBytes);
    // The header and 303 028 orbit lines fill 9 999 985 bytes; a last line
    // of 15 bytes with its line end is too short for an event, so the last
    // of them is made 15 bytes longer:
    // {"t":0,"type":"orbit","steps":1,"n":"12345678"} and its LF.
    std::string bytes = filledTo(303'027);
    bytes += R"({"t":0,"type":"orbit","steps":1,"n":"12345678"})";
    bytes += '\n';
    ASSERT_EQ(bytes.size(), 10'000'000U);
    const session::Reading exact = session::read(bytes);
    EXPECT_EQ(describe(exact), "no fault, 303028 events");

    // One byte more, with no line end: the 10 000 001st byte starts line
    // 1 + 303 028 + 1.
    bytes += '{';
    EXPECT_EQ(describe(session::read(bytes)), "303030: the file passes 10000000 bytes");
    // Far more: the same line, however much follows.
    bytes += filledTo(1000);
    EXPECT_EQ(describe(session::read(bytes)), "303030: the file passes 10000000 bytes");
}

TEST(SessionLimits, ALineOfAThousandBytesIsTakenWithOrWithoutItsCr)
{
    std::string line = R"({"t":0,"type":"orbit","steps":1,"n":")";
    line += std::string(1000 - line.size() - 2, 'a') + "\"}";
    ASSERT_EQ(line.size(), 1000U);
    EXPECT_EQ(describe(session::read(kHeader + "\n" + line + "\n")), "no fault, 1 events");
    EXPECT_EQ(describe(session::read(kHeader + "\r\n" + line + "\r\n")), "no fault, 1 events");
    EXPECT_EQ(describe(session::read(kHeader + "\n" + line)), "no fault, 1 events");
}

TEST(SessionLimits, AFileTooLargeOnDiskIsReadOnlyAsFarAsItsLimit)
{
    const std::string path =
        ::testing::TempDir() + "/session-too-large-" + std::to_string(::getpid()) + ".jsonl";
    {
        std::ofstream out(path, std::ios::binary);
        out << filledTo(400'000);
    }
    const std::string bytes = session::fileBytes(path);
    EXPECT_EQ(bytes.size(), session::kMaxFileBytes + 1);
    // Byte 10 000 001 lies on line 2 + (10 000 000 - 61) / 33 = 303 030.
    EXPECT_EQ(describe(session::read(bytes)), "303030: the file passes 10000000 bytes");
    std::filesystem::remove(path);
}

TEST(SessionFiles, AFileThatCannotBeReadIsNamed)
{
    const std::string path = kSessions + "/no-such-session.jsonl";
    try {
        session::fileBytes(path);
        ADD_FAILURE() << "read a file that is not there";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
}

session::Event move(std::int64_t t, int x, int y)
{
    session::Event e;
    e.t = t;
    e.type = session::Type::Move;
    e.x = x;
    e.y = y;
    return e;
}

session::Event key(std::int64_t t, unsigned char k)
{
    session::Event e;
    e.t = t;
    e.type = session::Type::Key;
    e.key = k;
    return e;
}

session::Event orbit(std::int64_t t, int steps)
{
    session::Event e;
    e.t = t;
    e.type = session::Type::Orbit;
    e.steps = steps;
    return e;
}

session::Event button(std::int64_t t, session::Type type, int b, int x, int y)
{
    session::Event e;
    e.t = t;
    e.type = type;
    e.button = b;
    e.x = x;
    e.y = y;
    return e;
}

std::string describe(const session::Event& e)
{
    std::ostringstream text;
    text << "t=" << e.t << " type=" << static_cast<int>(e.type) << " x=" << e.x << " y=" << e.y
         << " key=" << static_cast<int>(e.key) << " steps=" << e.steps << " button=" << e.button;
    return text.str();
}

void expectEvents(const session::Reading& reading, const std::vector<session::Event>& expected)
{
    ASSERT_FALSE(reading.fault) << describe(reading);
    ASSERT_EQ(reading.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(describe(reading.events[i]), describe(expected[i])) << "event " << i;
    }
}

// tests/sessions/good/edges.jsonl, written by hand: CRLF line ends, no last
// line end, fields beyond the format's, every value at its bounds.
TEST(GoodSession, EveryBoundIsTaken)
{
    using session::Type;
    expectEvents(session::read(session::fileBytes(kSessions + "/good/edges.jsonl")),
                 {
                     move(0, -100000, 100000),
                     move(0, 100000, -100000),
                     key(1, 0x1B),
                     key(1, 0x08),
                     key(2, 0x00),
                     key(3, 0x7F),
                     key(4, 0x80),
                     key(5, 0xE9),
                     key(6, 0xFF),
                     key(7, '"'),
                     orbit(8, 1),
                     orbit(9, 1000000),
                     button(10, Type::Press, 0, 0, 0),
                     button(11, Type::Release, 254, 249, 249),
                     move(12, 125, 125),
                     orbit(9007199254740991, 2),
                 });
}

struct WrittenLine {
    session::Event event;
    const char* line;
};

TEST(SessionWriter, WritesEachEventAsItsLineAndReadsItBack)
{
    using session::Type;
    const std::vector<WrittenLine> table = {
        {move(0, 12, -3), R"({"t":0,"type":"move","x":12,"y":-3})"},
        {key(5, ' '), R"({"t":5,"type":"key","key":" "})"},
        {key(6, 0x1B), R"({"t":6,"type":"key","key":"\u001b"})"},
        {key(7, 0x08), R"({"t":7,"type":"key","key":"\b"})"},
        {key(8, '\\'), R"({"t":8,"type":"key","key":"\\"})"},
        {key(9, 0xFF), R"({"t":9,"type":"key","key":"\u00ff"})"},
        {key(9, 0x80), R"({"t":9,"type":"key","key":"\u0080"})"},
        {orbit(130, 412), R"({"t":130,"type":"orbit","steps":412})"},
        {button(131, Type::Press, 0, 60, 200),
         R"({"t":131,"type":"press","button":0,"x":60,"y":200})"},
        {button(140, Type::Release, 2, 61, 201),
         R"({"t":140,"type":"release","button":2,"x":61,"y":201})"},
    };
    EXPECT_EQ(session::headerLine(), kHeader);
    std::string file = session::headerLine() + "\n";
    std::vector<session::Event> events;
    for (const WrittenLine& row : table) {
        EXPECT_EQ(session::eventLine(row.event), row.line);
        file += session::eventLine(row.event) + "\n";
        events.push_back(row.event);
    }
    expectEvents(session::read(file), events);
}

TEST(SessionWriter, EveryKeyByteComesBackAsItself)
{
    std::string file = kHeader + "\n";
    std::vector<session::Event> events;
    for (int byte = 0; byte < 256; ++byte) {
        events.push_back(key(byte, static_cast<unsigned char>(byte)));
        file += session::eventLine(events.back()) + "\n";
    }
    expectEvents(session::read(file), events);
}

TEST(GoodSession, TheRecordedFixturesAreRead)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSessions + "/good")) {
        if (entry.path().extension() == ".jsonl") {
            const session::Reading reading = session::read(session::fileBytes(entry.path()));
            EXPECT_FALSE(reading.fault) << entry.path() << ": " << describe(reading);
            EXPECT_FALSE(reading.events.empty()) << entry.path();
            ++files;
        }
    }
    EXPECT_GE(files, 2);
}

}  // namespace
