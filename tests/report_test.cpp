// The report reader against hand-written report text: the fields of whole
// blocks, and every way a block can be out of shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/report/report.h"

namespace {

// Feeds report text to the parser and checks both what it reads and what it refuses. One
// well-formed block serves as the base: most tests parse it whole, join copies of it, cut it short
// or change one piece of it through edited(). A good block must come back as fields plus its raw
// lines, a misshapen one must throw Malformed, and one that stops early must throw Truncated with
// the lines read so far. The tests share only these constants, so they can run in any order.
const std::string kStars(50, '*');

// The block of a step 6 right and 3 down in the starting view.
const std::string kBlock = "\n\n" + kStars +
                           "\n"
                           "mouse position, x=131 y=128\n"
                           "mouse motion, motionX=6 motionY=-3\n"
                           " windowID=1\n"
                           "\n\n"
                           "X axis unit vector=(0.866025, -0.5) \n"
                           "Y axis unit vector=(0, 1) \n"
                           "Z axis unit vector=(-0.866025, -0.5) \n"
                           " Degree between X axis and mouse motion=3.43495\n"
                           " Degree between Y axis and mouse motion=116.565\n"
                           " Degree between Z axis and mouse motion=123.435\n"
                           "Action= X_up\n"
                           "\n" +
                           kStars + "\n";

// kBlock with the first occurrence of from replaced by to.
std::string edited(const std::string& from, const std::string& to)
{
    std::string text = kBlock;
    const auto at = text.find(from);
    // A fatal ASSERT cannot be used in a function that returns a value. If from is missing, this
    // records the failure and replace() then throws std::out_of_range at npos, so a stale edit
    // cannot pass unnoticed.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(Report, ReadsEveryFieldOfAWholeBlock)
{
    const auto blocks = report::parse(kBlock);
    // Fatal, because blocks[0] below would be out of bounds on an empty result.
    ASSERT_EQ(blocks.size(), 1U);
    const report::Block& b = blocks[0];
    EXPECT_EQ(b.x, 131);
    EXPECT_EQ(b.y, 128);
    EXPECT_EQ(b.motionX, 6);
    // Motion counts upward as positive while y grows downward, so 3 down is y=128 but motionY=-3.
    EXPECT_EQ(b.motionY, -3);
    EXPECT_EQ(b.windowId, 1);
    ASSERT_TRUE(b.classified);
    EXPECT_DOUBLE_EQ(b.unit[report::X].x, 0.866025);
    EXPECT_DOUBLE_EQ(b.unit[report::X].y, -0.5);
    EXPECT_DOUBLE_EQ(b.unit[report::Y].x, 0.0);
    EXPECT_DOUBLE_EQ(b.unit[report::Y].y, 1.0);
    EXPECT_DOUBLE_EQ(b.unit[report::Z].x, -0.866025);
    // The step (6, -3) points at -26.565 degrees and the X axis at -30, hence 3.435 between them.
    // It is the smallest of the three angles, and the action is X_up.
    EXPECT_DOUBLE_EQ(b.degrees[report::X], 3.43495);
    EXPECT_DOUBLE_EQ(b.degrees[report::Y], 116.565);
    EXPECT_DOUBLE_EQ(b.degrees[report::Z], 123.435);
    EXPECT_EQ(b.action, "X_up");
    // Empty lines and both rows of asterisks count too, but the final newline does not start an
    // 18th line. Index 3 is therefore the position line, after two empty lines and the asterisks.
    EXPECT_EQ(b.lines.size(), 17U);
    EXPECT_EQ(b.lines[3], "mouse position, x=131 y=128");
}

TEST(Report, ReadsBlocksInOrderAndValuesAsTheStreamPrintsThem)
{
    const std::string second = edited(" Degree between Y axis and mouse motion=116.565",
                                      " Degree between Y axis and mouse motion=-nan");
    const std::string third = edited("mouse position, x=131 y=128", "mouse position, x=-4 y=-1");
    // Each block brings its own two leading empty lines, so copies join without a separator.
    const auto blocks = report::parse(kBlock + second + third);
    ASSERT_EQ(blocks.size(), 3U);
    // NaN is unequal even to itself, so an equality check could not confirm it.
    EXPECT_TRUE(std::isnan(blocks[1].degrees[report::Y]));
    EXPECT_EQ(blocks[2].x, -4);
    EXPECT_EQ(blocks[2].y, -1);
}

TEST(Report, ReadsABlockWhoseClassifierFoundNoDirection)
{
    const std::string text = "\n\n" + kStars +
                             "\n"
                             "mouse position, x=10 y=20\n"
                             "mouse motion, motionX=5 motionY=0\n"
                             " windowID=2\n"
                             "Action= UNKNOWN\n"
                             "\n" +
                             kStars + "\n";
    const auto blocks = report::parse(text);
    ASSERT_EQ(blocks.size(), 1U);
    // The window line is followed directly by the action here: the two empty lines and the six
    // vector and degree lines are absent together.
    EXPECT_FALSE(blocks[0].classified);
    EXPECT_EQ(blocks[0].action, "UNKNOWN");
    EXPECT_EQ(blocks[0].windowId, 2);
}

TEST(Report, RejectsEveryLineOutOfShape)
{
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    // Each edit breaks one rule and must match text in kBlock exactly. Only the first match
    // changes, so the asterisk cases alter the opening row and leave the closing one intact.
    const Case cases[] = {
        {"one empty line too few at the start", "\n\n" + kStars + "\nmouse",
         "\n" + kStars + "\nmouse"},
        {"49 asterisks", kStars + "\nmouse", std::string(49, '*') + "\nmouse"},
        {"a position that is not an integer", "x=131", "x=131.5"},
        {"no blank before the window line", " windowID=1", "windowID=1"},
        {"a level step printed as -0", "motionY=-3", "motionY=-0"},
        {"an integer with a plus sign", "x=131", "x=+131"},
        {"a unit vector line without its last blank", "(0, 1) \n", "(0, 1)\n"},
        {"the axes out of order", "Y axis unit vector=(0, 1)", "Z axis unit vector=(0, 1)"},
        {"a degree line without its number", "motion=3.43495", "motion="},
        {"an unknown action", "Action= X_up", "Action= X_UP"},
        {"no empty line after the action", "Action= X_up\n\n", "Action= X_up\n"},
        {"only one of the classifier's empty lines", " windowID=1\n\n\n", " windowID=1\n\n"},
        {"text after a line", "mouse motion, motionX=6 motionY=-3",
         "mouse motion, motionX=6 motionY=-3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(report::parse(edited(c.from, c.to)), report::Malformed);
    }
}

TEST(Report, SaysWhereTheInputEndedInsideABlock)
{
    // Cut after each of the block's first 16 lines, and right at its start.
    std::size_t end = 0;
    // Stops at 16 because the 17th line would complete the block and nothing would be thrown.
    for (int lines = 1; lines <= 16; ++lines) {
        // Searching from just past the previous newline moves the cut on by one line, empty lines
        // included: end is 1, then 2, then the end of the asterisk row.
        end = kBlock.find('\n', end) + 1;
        SCOPED_TRACE(lines);
        try {
            // The whole block in front shows that the lines in Truncated are those of the
            // unfinished block alone, not counted from the start of the input.
            report::parse(kBlock + kBlock.substr(0, end));
            ADD_FAILURE() << "no error";
        } catch (const report::Truncated& truncated) {
            EXPECT_EQ(truncated.lines.size(), static_cast<std::size_t>(lines));
        }
    }
}

TEST(Report, ReadsTheClassifierLinesAlone)
{
    // The 12 is the length of " windowID=1\n", so the text runs from the two empty lines through
    // the newline of the last degree line.
    const std::string text =
        kBlock.substr(kBlock.find(" windowID=1\n") + 12,
                      kBlock.find("Action=") - kBlock.find(" windowID=1\n") - 12);
    const report::Block b = report::parseClassification(text);
    EXPECT_DOUBLE_EQ(b.unit[report::Z].y, -0.5);
    EXPECT_DOUBLE_EQ(b.degrees[report::Z], 123.435);
    EXPECT_THROW(report::parseClassification(text + "Action= X_up\n"), report::Malformed);
    // Dropping the last character leaves the final degree line without its newline, which must be
    // refused even though its number is complete.
    EXPECT_THROW(report::parseClassification(text.substr(0, text.size() - 1)), report::Malformed);
}

}  // namespace
