#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/cout_redirect.h"
#include "include/cube_state.h"
#include "model/report.h"
#include "src/app/graphics.h"
#include "src/camera/camera.h"
#include "src/interaction/motion.h"
#include "tests/support/glut_spy.h"

namespace {

// Read at run time because GLUT hands out the number; a literal would tie the expected text to the
// order in which windows are created.
std::string windowId()
{
    return std::to_string(glutGetWindow());
}

// The report block of one accepted step in the starting view, where the axis
// unit vectors are always the same; every number is given as it must print,
// the words are the tests' model's.
std::string startViewBlock(const char* x, const char* y, const char* motionX, const char* motionY,
                           const char* degreesX, const char* degreesY, const char* degreesZ,
                           const char* action)
{
    using namespace model::reportText;
    const char* const units[3][2] = {{"0.866025", "-0.5"}, {"0", "1"}, {"-0.866025", "-0.5"}};
    const char* const degrees[3] = {degreesX, degreesY, degreesZ};
    std::string block = "\n\n" + kStars + "\n" + kPositionX + x + kPositionY + y + "\n" + kMotionX +
                        motionX + kMotionY + motionY + "\n" + kWindowId + windowId() + "\n\n\n";
    for (int i = 0; i < 3; ++i) {
        block += std::string(kAxisNames[i]) + kUnitVector + units[i][0] + kUnitSeparator +
                 units[i][1] + kUnitEnd + "\n";
    }
    for (int i = 0; i < 3; ++i) {
        block += std::string(kDegreeBetween) + kAxisNames[i] + kDegreeEnd + degrees[i] + "\n";
    }
    return block + kAction + action + "\n\n" + kStars + "\n";
}

// Every test starts as the program does: starting view, cube at the origin,
// no reference position, nothing printed or requested yet.
class Motion : public ::testing::Test {
protected:
    // The reset comes last, so the redraw count starts at zero whatever the camera set-up did.
    void SetUp() override
    {
        initCamera();
        resetState();
    }

    // The cube and the reference position are globals that outlive the fixture; left alone, they
    // would carry over into the next test.
    void TearDown() override
    {
        resetState();
        initGraphics();
    }

    static void resetState()
    {
        cubeX = 0.0;
        cubeY = 0.0;
        cubeZ = 0.0;
        // Both coordinates at -1 together mean that there is no reference yet. One of them alone
        // is an ordinary position: from (-1, 40) to (4, 40) is a step of length 5.
        lastX = -1;
        lastY = -1;
        glutSpy::reset();
    }

    std::string takeOutput() { return output.take(); }

    // Being a member, it is in place before SetUp and lasts until after TearDown. Each test gets
    // its own fixture, and with it its own text.
    CoutRedirect output{CoutRedirect::Into::Text};
};

// A pointer position in window coordinates, where y grows downward: going from (100, 100) to (100,
// 90) is a drag upward.
struct Event {
    int x;
    int y;
};

// Compared exactly, without a tolerance. That works for one or two moves, since 0.1 + 0.1 equals
// 0.2 in double precision, but three moves would give 0.30000000000000004 and not match 0.3.
struct CubePosition {
    double x;
    double y;
    double z;
};

TEST_F(Motion, EventSequences)
{
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::string text;
        CubePosition cube;  // where the events leave the cube
        int redraws;
        Event reference;  // lastX, lastY afterwards
    };
    // The degree numbers come from the drag's screen angle against the axes'
    // in the starting view (X at -30, Y at 90, Z at 210 degrees), converted
    // with 3.14159 and cut to six significant digits.
    const Case cases[] = {
        {"the first event only records its position", {{100, 100}}, "", {0, 0, 0}, 0, {100, 100}},
        {"small steps add up from the same reference",
         {{100, 100}, {102, 100}, {104, 101}},
         startViewBlock("104", "101", "4", "-1", "15.9638", "104.036", "135.964", "X_up"),
         {0.1, 0, 0},
         1,
         {104, 101}},
        {"two accepted steps move the cube twice",
         {{100, 100}, {104, 101}, {108, 102}},
         startViewBlock("104", "101", "4", "-1", "15.9638", "104.036", "135.964", "X_up") +
             startViewBlock("108", "102", "4", "-1", "15.9638", "104.036", "135.964", "X_up"),
         {0.2, 0, 0},
         2,
         {108, 102}},
        {"length 4 is too small", {{100, 100}, {103, 99}}, "", {0, 0, 0}, 0, {100, 100}},
        {"length 5 is accepted; a level step prints motionY=0",
         {{100, 100}, {105, 100}},
         startViewBlock("105", "100", "5", "0", "30", "90.0001", "150", "UNKNOWN"),
         {0, 0, 0},
         1,
         {105, 100}},
        {"a level step to the left prints motionY=0",
         {{100, 100}, {95, 100}},
         startViewBlock("95", "100", "-5", "0", "150", "90.0001", "30", "UNKNOWN"),
         {0, 0, 0},
         1,
         {95, 100}},
        {"length 45 is accepted",
         {{100, 100}, {120, 125}},
         startViewBlock("120", "125", "20", "-25", "21.3402", "141.34", "98.6599", "X_up"),
         {0.1, 0, 0},
         1,
         {120, 125}},
        {"length 46 is a jump that moves the reference",
         {{100, 100}, {146, 100}, {151, 100}},
         startViewBlock("151", "100", "5", "0", "30", "90.0001", "150", "UNKNOWN"),
         {0, 0, 0},
         1,
         {151, 100}},
        {"three right and three down is accepted",
         {{100, 100}, {103, 103}},
         startViewBlock("103", "103", "3", "-3", "15", "135", "105", "X_up"),
         {0.1, 0, 0},
         1,
         {103, 103}},
        {"thirty right and thirty down is a jump",
         {{100, 100}, {130, 130}},
         "",
         {0, 0, 0},
         0,
         {130, 130}},
        {"straight up by 10",
         {{100, 100}, {100, 90}},
         startViewBlock("100", "90", "0", "10", "120", "0", "120", "Y_up"),
         {0, 0.1, 0},
         1,
         {100, 90}},
        {"straight down by 10",
         {{100, 100}, {100, 110}},
         startViewBlock("100", "110", "0", "-10", "60.0001", "180", "60.0001", "Y_down"),
         {0, -0.1, 0},
         1,
         {100, 110}},
        {"down and to the left along Z",
         {{100, 100}, {94, 104}},
         startViewBlock("94", "104", "-6", "-4", "116.31", "123.69", "3.69007", "Z_up"),
         {0, 0, 0.1},
         1,
         {94, 104}},
        {"up and to the right against Z",
         {{100, 100}, {106, 96}},
         startViewBlock("106", "96", "6", "4", "63.6901", "56.31", "176.31", "Z_down"),
         {0, 0, -0.1},
         1,
         {106, 96}},
        {"an accepted step to (-1, -1) makes the next event a first one",
         {{19, 21}, {-1, -1}, {50, 50}, {55, 50}},
         startViewBlock("-1", "-1", "-20", "22", "162.274", "42.2737", "77.7264", "X_down") +
             startViewBlock("55", "50", "5", "0", "30", "90.0001", "150", "UNKNOWN"),
         {-0.1, 0, 0},
         2,
         {55, 50}},
        {"a jump to (-1, -1) makes the next event a first one",
         {{100, 100}, {-1, -1}, {3, 3}, {8, 3}},
         startViewBlock("8", "3", "5", "0", "30", "90.0001", "150", "UNKNOWN"),
         {0, 0, 0},
         1,
         {8, 3}},
        {"only lastX at -1 is measured as usual",
         {{100, 40}, {-1, 40}, {4, 40}},
         startViewBlock("4", "40", "5", "0", "30", "90.0001", "150", "UNKNOWN"),
         {0, 0, 0},
         1,
         {4, 40}},
        {"only lastY at -1 is measured as usual",
         {{40, 100}, {40, -1}, {40, 4}},
         startViewBlock("40", "4", "0", "-5", "60.0001", "180", "60.0001", "Y_down"),
         {0, -0.1, 0},
         1,
         {40, 4}},
    };
    for (const Case& c : cases) {
        resetState();
        for (const Event& e : c.events) {
            mouseMotion(e.x, e.y);
        }
        SCOPED_TRACE(c.what);
        EXPECT_EQ(takeOutput(), c.text);
        EXPECT_EQ(cubeX, c.cube.x);
        EXPECT_EQ(cubeY, c.cube.y);
        EXPECT_EQ(cubeZ, c.cube.z);
        EXPECT_EQ(glutSpy::redisplayRequests(), c.redraws);
        EXPECT_EQ(lastX, c.reference.x);
        EXPECT_EQ(lastY, c.reference.y);
    }
}

TEST_F(Motion, AcceptedStepPrintsTheWholeBlock)
{
    lastX = 122;
    lastY = 117;
    mouseMotion(130, 112);
    const std::string expected =
        startViewBlock("130", "112", "8", "5", "62.0054", "57.9947", "177.995", "Z_down");
    EXPECT_EQ(takeOutput(), expected);
    EXPECT_EQ(cubeZ, -0.1);
    EXPECT_EQ(glutSpy::redisplayRequests(), 1);
}

TEST_F(Motion, OnlyAcceptedStepsRequestARedraw)
{
    struct Step {
        const char* what;
        Event event;
        int redraws;  // requested by this event
    };
    // The steps depend on their order, each starting from the reference the earlier ones left. The
    // event at (105, 100) is accepted only because (102, 100) did not move the reference from
    // (100, 100).
    const Step steps[] = {
        {"first event", {100, 100}, 0},       {"too small", {102, 100}, 0},
        {"accepted, no axis", {105, 100}, 1}, {"jump", {200, 200}, 0},
        {"accepted, Y_up", {200, 190}, 1},    {"too small after an accepted step", {201, 191}, 0},
        {"accepted, X_down", {192, 186}, 1},
    };
    for (const Step& s : steps) {
        // Clears the request count between events; the reference position must survive, so
        // resetState would be wrong here.
        glutSpy::reset();
        mouseMotion(s.event.x, s.event.y);
        EXPECT_EQ(glutSpy::redisplayRequests(), s.redraws) << s.what;
    }
    takeOutput();
}

TEST(MeasureStep, KindsAndMotion)
{
    struct Case {
        int refX;
        int refY;
        int x;
        int y;
        StepKind kind;
        double motionX;
        double motionY;
    };
    // The lengths sit on both sides of each limit: 4 and 5, then 45 and 46. Motion is filled in
    // for small steps and jumps too, with y turned so that upward is positive.
    const Case cases[] = {
        {100, 100, 104, 100, StepKind::TooSmall, 4, 0},
        {100, 100, 102, 103, StepKind::Accepted, 2, -3},
        {100, 100, 145, 100, StepKind::Accepted, 45, 0},
        {100, 100, 80, 125, StepKind::Accepted, -20, -25},
        {100, 100, 146, 100, StepKind::Jump, 46, 0},
        {100, 100, 70, 146, StepKind::Jump, -30, -46},
        {-1, 40, 4, 40, StepKind::Accepted, 5, 0},
        {40, -1, 40, 4, StepKind::Accepted, 0, -5},
    };
    for (const Case& c : cases) {
        const DragStep step = measureStep(c.refX, c.refY, c.x, c.y);
        SCOPED_TRACE("from (" + std::to_string(c.refX) + ", " + std::to_string(c.refY) + ") to (" +
                     std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.motionX, c.motionX);
        // This comparison cannot see the sign of zero, since -0.0 equals 0.0, so the sign bit is
        // tested separately; a negative zero would print as -0 in the report.
        EXPECT_EQ(step.motionY, c.motionY);
        // A level step is +0, never -0.
        EXPECT_FALSE(c.motionY == 0 && std::signbit(step.motionY));
    }
    // Taken as a real position, (-1, -1) would make this a jump of length 602. Only the kind is
    // checked for a first event.
    EXPECT_EQ(measureStep(-1, -1, 300, 300).kind, StepKind::First);
}

TEST(ActionText, EveryCommand)
{
    struct Case {
        MoveCommand command;
        const char* action;  // the name after the report's action label
    };
    const Case cases[] = {
        {kMoveXUp, "X_up"}, {kMoveXDown, "X_down"}, {kMoveYUp, "Y_up"}, {kMoveYDown, "Y_down"},
        {kMoveZUp, "Z_up"}, {kMoveZDown, "Z_down"}, {0, "UNKNOWN"},     {'K', "UNKNOWN"},
        {'x', "UNKNOWN"},   {'\xff', "UNKNOWN"},
    };
    for (const Case& c : cases) {
        std::ostringstream text;
        writeActionText(text, c.command);
        EXPECT_EQ(text.str(), model::reportText::kAction + std::string(c.action))
            << "command " << static_cast<int>(static_cast<unsigned char>(c.command));
    }
}

}  // namespace
