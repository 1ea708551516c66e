// Drags through real X input: pointer motion with button 1 held, sent with
// XTest, read back as the program's console report and as its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "session.h"

namespace {

using model::Point;

// One pointer position of a drag and what the program should make of it.
// Motion and action are worked out by hand from the thresholds (5 and 45
// pixels, the sum of the magnitudes) and the on-screen axes of the start
// view; the rest of the report block comes from the projection in model.h.
struct Step {
    const char* what;
    int x, y;         // pointer position in the window, y downward
    bool reported;    // whether a report block follows
    int motionX = 0;  // expected drag vector, y upward
    int motionY = 0;
    const char* action = "";
    bool exact = false;  // every value printed exactly as the model prints it
};

// Sends the steps in order while the caller holds the button, and checks
// every report block line by line. The next block's first lines prove that
// the silent steps before it printed nothing.
void runSteps(e2e::Session& session, const std::vector<Step>& steps)
{
    const model::View view = model::startView();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        session.moveTo(step.x, step.y);
        if (!step.reported) {
            continue;
        }
        const auto expected = model::reportBlock(view, step.x, step.y, step.motionX, step.motionY);
        ASSERT_EQ(model::render(expected[expected.size() - 3]),
                  model::reportText::kAction + std::string(step.action))
            << "the hand-worked action and the projection disagree";
        std::vector<std::string> printed;
        ASSERT_NO_THROW(printed = session.nextReport().lines);
        EXPECT_TRUE(e2e::sameBlock(printed, expected, step.exact));
    }
}

TEST(Drag, ReportsEachAcceptedStepAndCarriesTheReferenceIntoTheNextDrag)
{
    e2e::Session session;
    // The first event lies within 45 pixels of (-1, -1), which marks "no
    // reference yet": measured from there it would be an accepted step.
    session.moveTo(0, 2);
    session.connection().pressButton();
    runSteps(session,
             {
                 {"first event: only the reference", 2, 2, false},
                 {"a jump", 100, 100, false},
                 {"two pixels: too small", 102, 100, false},
                 {"adds up with the step before, measured from the reference", 104, 101, true, 4,
                  -1, "X_up"},
                 {"three pixels: too small", 104, 104, false},
                 {"length five, the smallest accepted", 105, 105, true, 1, -4, "Y_down"},
                 {"length 46: a jump", 151, 105, false},
                 {"length 45, measured from where the jump went", 151, 150, true, 0, -45, "Y_down"},
                 {"against X", 143, 145, true, -8, 5, "X_down"},
                 {"along Z", 135, 150, true, -8, -5, "Z_up"},
                 {"against Z", 143, 145, true, 8, 5, "Z_down"},
                 {"straight right matches no axis", 151, 145, true, 8, 0, "UNKNOWN", true},
                 {"straight up", 151, 137, true, 0, 8, "Y_up", true},
             });
    session.connection().releaseButton();

    // Released, the pointer moves unseen; the new drag's first event is
    // measured from the reference the first drag left at (151, 137).
    session.moveTo(140, 130);
    session.connection().pressButton();
    runSteps(session, {
                          {"first event of the second drag", 141, 130, true, -10, 7, "X_down"},
                          {"and on from there", 141, 150, true, 0, -20, "Y_down"},
                      });
    session.connection().releaseButton();

    // An upward swipe pressed 24 pixels below where the last drag ended
    // starts with a step down.
    session.moveTo(141, 174);
    session.connection().pressButton();
    runSteps(session,
             {
                 {"first event, measured from the old end", 141, 166, true, 0, -16, "Y_down"},
                 {"then up", 141, 158, true, 0, 8, "Y_up", true},
             });
    session.connection().releaseButton();

    // A drag pressed more than 45 pixels from there loses its first step.
    session.moveTo(60, 60);
    session.connection().pressButton();
    runSteps(session, {
                          {"first event: a jump from the old end", 60, 52, false},
                          {"the next step counts", 60, 44, true, 0, 8, "Y_up", true},
                          {"straight left matches no axis", 52, 44, true, -8, 0, "UNKNOWN", true},
                      });
    session.connection().releaseButton();
}

TEST(Drag, TenStepsAlongXDrawTheCubeOneUnitFurtherAlongX)
{
    e2e::Session session;
    const model::View view = model::startView();
    const auto before = session.grab();

    session.moveTo(58, 60);
    session.connection().pressButton();
    session.moveTo(60, 60);
    for (int i = 1; i <= 10; ++i) {
        const int x = 60 + 8 * i;
        const int y = 60 + 5 * i;
        session.moveTo(x, y);
        const auto expected = model::reportBlock(view, x, y, 8, -5);
        ASSERT_EQ(model::render(expected[expected.size() - 3]),
                  model::reportText::kAction + std::string("X_up"));
        std::vector<std::string> printed;
        ASSERT_NO_THROW(printed = session.nextReport().lines);
        EXPECT_TRUE(e2e::sameBlock(printed, expected, false)) << "step " << i;
    }
    session.connection().releaseButton();

    // Ten moves of 0.1 put the centre at 1 (to within rounding: far below a pixel).
    const auto moved = model::cubeEdges(view, {1.0, 0.0, 0.0});
    const auto original = model::cubeEdges(view, {0.0, 0.0, 0.0});
    const auto newEdges = e2e::samplesAlong(moved);
    auto allWhite = [&](const driver::Image& image) {
        return std::all_of(newEdges.begin(), newEdges.end(),
                           [&](Point p) { return e2e::colourNear(image, p, model::kWhite); });
    };
    ASSERT_FALSE(allWhite(before)) << "the two places should differ on screen";
    driver::Image after;
    const bool redrawn = driver::waitUntil([&] {
        after = session.grab();
        return allWhite(after);
    });
    for (Point p : newEdges) {
        EXPECT_TRUE(e2e::colourNear(after, p, model::kWhite))
            << "no cube edge at " << e2e::describe(p);
    }
    EXPECT_TRUE(redrawn);

    // Where the edges used to be, well clear of the new ones, they are gone.
    int vacated = 0;
    for (Point p : e2e::samplesAlong(original)) {
        if (model::distance(p, moved) < 3.0) {
            continue;
        }
        ++vacated;
        EXPECT_FALSE(e2e::colourNear(after, p, model::kWhite))
            << "old cube edge still at " << e2e::describe(p);
    }
    EXPECT_GE(vacated, 20);
}

TEST(Drag, EveryReportedStepRedrawsTheColourCircles)
{
    // The colour circles take new colours at every frame, so a picture that
    // changes shows a redraw; the idle case is in window_test.cpp.
    e2e::Session session;
    const auto before = session.grab();
    session.moveTo(100, 100);
    session.connection().pressButton();
    session.moveTo(101, 100);
    session.moveTo(109, 100);  // straight right: UNKNOWN, the cube stays
    // Its report shows the step was handled before the picture is looked at.
    report::Block block;
    ASSERT_NO_THROW(block = session.nextReport());
    EXPECT_EQ(block.action, "UNKNOWN");
    session.connection().releaseButton();
    EXPECT_TRUE(session.changesWithin(before, driver::kDefaultTimeout));

    // The cube did not move: its edges are where they were.
    const auto after = session.grab();
    for (Point p : e2e::samplesAlong(model::cubeEdges(model::startView(), {0, 0, 0}))) {
        EXPECT_TRUE(e2e::colourNear(after, p, model::kWhite))
            << "no cube edge at " << e2e::describe(p);
    }
}

}  // namespace
