#ifndef AXISDRAG_SESSION_SESSION_H
#define AXISDRAG_SESSION_SESSION_H

// A session file: the events the program received, one JSON object a line,
// for a replay to feed the program again in the same order.
//
// The file is JSON Lines: UTF-8 without a byte-order mark (on no line),
// lines ended by LF, a CR just before the LF (or at the very end) taken as
// part of the line end, the last line end optional, no blank line. At most
// kMaxFileBytes bytes in all and kMaxLineBytes on a line without its line
// end. The first line is the header,
//   {"format":"axisdrag-session","version":1,"window":[250,250]}
// and every other line one event, in the order the program received them:
//   {"t":T,"type":"move","x":X,"y":Y}         a motion, window pixels, y down
//   {"t":T,"type":"key","key":K}              a key, K one character
//   {"t":T,"type":"orbit","steps":N}          N orbit steps since the line before
//   {"t":T,"type":"press","button":B,"x":X,"y":Y}    and "release": the
//                                             toolkit's buttons, for a reader
// T is milliseconds since the session began, never less than the line
// before's. Every number is an integer written as one: digits with an
// optional minus, no fraction and no exponent (1.0 and 1e3 are refused).
// K is one character from U+0000 to U+00FF, the byte the keyboard callback
// gets. An object may hold fields beyond these, which are ignored, but no
// key twice: where a JSON reader would keep one of the two silently, the
// file is refused instead.
//
// A file is read whole and checked before any of it is used; the first
// fault found, in line order and within a line in the order above, is the
// verdict. The faults' wording is fixed (tests/sessions/bad/expected.txt
// holds one file for each), so that every reader of sessions gives the same
// verdict in the same words.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace session {

constexpr const char* kFormat = "axisdrag-session";
constexpr int kVersion = 1;
constexpr int kWindowWidth = 250;   // pixels
constexpr int kWindowHeight = 250;  // pixels

constexpr std::size_t kMaxFileBytes = 10'000'000;
constexpr std::size_t kMaxLineBytes = 1'000;

// The ranges of the events' numbers, inclusive.
constexpr std::int64_t kMaxTime = 9'007'199'254'740'991;  // 2^53 - 1, milliseconds
constexpr int kMaxCoordinate = 100'000;                   // pixels, either sign
constexpr int kMaxOrbitSteps = 1'000'000;
constexpr int kMaxButton = 254;

enum class Type { Move, Key, Orbit, Press, Release };

struct Event {
    std::int64_t t = 0;  // milliseconds since the session began
    Type type = Type::Move;
    int x = 0;  // Move, Press, Release
    int y = 0;
    unsigned char key = 0;  // Key
    int steps = 0;          // Orbit
    int button = 0;         // Press, Release

    bool operator==(const Event& other) const;
};

// The first fault of a file: its line, counted from 1, and what is wrong.
struct Fault {
    std::size_t line = 0;
    std::string what;
};

// A file's events, or its first fault.
struct Reading {
    std::vector<Event> events;
    std::optional<Fault> fault;
};

// Checks a whole file's bytes and returns its events, or its first fault.
Reading read(const std::string& bytes);

// A file's bytes, at most kMaxFileBytes + 1 of them, so that read can tell
// a file too large. Throws std::runtime_error naming the file when it
// cannot be read.
std::string fileBytes(const std::string& path);

// The header line and an event's line, each without its line end.
std::string headerLine();
std::string eventLine(const Event& event);

}  // namespace session

#endif
