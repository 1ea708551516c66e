// The keyboard's orbit and the window manager's close request, through real
// X key events and a real WM_DELETE_WINDOW client message.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "session.h"

namespace {

bool viewMovesWithin(e2e::Session& session, const driver::Image& from, driver::Duration timeout)
{
    const auto mask = driver::whiteMask(from);
    return driver::waitUntil([&] { return driver::whiteMask(session.grab()) != mask; }, timeout,
                             driver::Duration{20});
}

TEST(Orbit, AnyCharacterKeyTogglesItArrowKeysDoNothingAndEscapeDoesNotQuit)
{
    e2e::Session session;
    const auto start = session.grab();

    session.connection().tapKey(XK_Left);
    EXPECT_FALSE(session.changesWithin(start, e2e::kQuietPeriod)) << "an arrow key redrew";

    session.connection().tapKey(XK_a);
    ASSERT_TRUE(viewMovesWithin(session, start, driver::kDefaultTimeout)) << "no orbit after a key";
    const auto moving = session.grab();
    EXPECT_TRUE(viewMovesWithin(session, moving, driver::kDefaultTimeout))
        << "the orbit stopped by itself";

    session.connection().tapKey(XK_a);
    const auto held = session.settled();
    EXPECT_FALSE(session.changesWithin(held, e2e::kQuietPeriod))
        << "the second key did not stop it";

    session.connection().tapKey(XK_Right);
    EXPECT_FALSE(session.changesWithin(held, e2e::kQuietPeriod))
        << "an arrow key started the orbit";

    session.connection().tapKey(XK_Escape);
    EXPECT_TRUE(viewMovesWithin(session, held, driver::kDefaultTimeout)) << "Escape did not toggle";
    session.connection().tapKey(XK_Escape);
    session.settled();
    EXPECT_TRUE(session.program().running()) << "Escape ended the program";
    EXPECT_EQ(session.program().readLine(driver::Duration{100}), std::nullopt)
        << "keys printed something";
}

// The orbit angle of an eye on the orbit circle (radius 20 at height 20) that
// sees the X and Z axes as printed, and how far off the best fit still is.
struct Fit {
    double angle;
    double error;
};

Fit fitOrbitAngle(model::Point unitX, model::Point unitZ)
{
    auto error = [&](double angle) {
        const model::View view{{20 * std::cos(angle), 20, 20 * std::sin(angle)}};
        const model::Classification c = model::classify(view, 0, 8);
        return std::fmax(model::length(c.unit[0] - unitX), model::length(c.unit[2] - unitZ));
    };
    Fit best{0, 1e9};
    constexpr double kStep = 1e-3;
    for (int i = 0; i * kStep < 2 * M_PI; ++i) {
        const double angle = i * kStep;
        const double e = error(angle);
        if (e < best.error) {
            best = {angle, e};
        }
    }
    // Narrow down around the coarse minimum.
    double low = best.angle - 1e-3;
    double high = best.angle + 1e-3;
    for (int i = 0; i < 100; ++i) {
        const double a = low + (high - low) / 3;
        const double b = high - (high - low) / 3;
        (error(a) < error(b) ? high : low) = (error(a) < error(b) ? b : a);
    }
    best.angle = (low + high) / 2;
    best.error = error(best.angle);
    return best;
}

// Turns the view by an orbit, then drags straight up, until the view is one
// where the Y axis wins (X and Z both more than 0.5 radian from vertical on
// screen). Every report on the way must match the projection from an eye on
// the orbit circle, whichever axis it names.
TEST(Orbit, ADragStraightUpIsClassifiedAgainstTheTurnedViewUntilYWins)
{
    e2e::Session session;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool yWon = false;
    bool low = true;
    int drags = 0;
    while (!yWon && std::chrono::steady_clock::now() < deadline) {
        const auto before = session.grab();
        session.connection().tapKey(XK_space);
        ASSERT_TRUE(viewMovesWithin(session, before, driver::kDefaultTimeout));
        session.connection().tapKey(XK_space);
        session.settled();

        // A jump first (more than 45 pixels), then eight pixels up.
        const int from = low ? 200 : 130;
        low = !low;
        session.connection().pressButton();
        session.moveTo(120, from);
        session.moveTo(120, from - 8);
        report::Block block;
        ASSERT_NO_THROW(block = session.nextReport());
        session.connection().releaseButton();
        ++drags;

        // The orbit turned the view: X and Z no longer lie where they did.
        ASSERT_TRUE(block.classified);
        EXPECT_NE(block.lines[8], "X axis unit vector=(0.866025, -0.5) ");
        EXPECT_NE(block.lines[10], "Z axis unit vector=(-0.866025, -0.5) ");
        const Fit fit = fitOrbitAngle({block.unit[report::X].x, block.unit[report::X].y},
                                      {block.unit[report::Z].x, block.unit[report::Z].y});
        ASSERT_LT(fit.error, 1e-5) << "the printed axes fit no eye on the orbit circle";

        const model::View view{{20 * std::cos(fit.angle), 20, 20 * std::sin(fit.angle)}};
        const auto expected = model::reportBlock(view, 120, from - 8, 0, 8);
        EXPECT_TRUE(e2e::sameBlock(block.lines, expected, false)) << "orbit angle " << fit.angle;
        yWon = block.action == "Y_up";
    }
    EXPECT_TRUE(yWon) << "no view with Y winning in " << drags << " orbits";
}

TEST(Close, AWindowManagerCloseEndsTheProgramWithStatusZeroAndNoFurtherOutput)
{
    e2e::Session session;
    // One accepted step first, so the pipe demonstrably carries the report.
    session.moveTo(100, 100);
    session.connection().pressButton();
    session.moveTo(101, 100);
    session.moveTo(101, 92);
    report::Block block;
    ASSERT_NO_THROW(block = session.nextReport());
    EXPECT_EQ(block.action, "Y_up");
    session.connection().releaseButton();

    session.connection().sendDeleteWindow(session.window());
    const auto status = session.program().waitExit();
    ASSERT_TRUE(status.has_value()) << "still running after the close request";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(session.program().readLine(driver::Duration{1000}), std::nullopt);
    EXPECT_TRUE(session.program().stdoutClosed());
    EXPECT_EQ(session.program().stderrText(), "");
}

}  // namespace
