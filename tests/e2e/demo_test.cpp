// The demonstration, run whole against the real program: everything it says
// about a drag must follow from the report block that drag printed, and the
// picture and the animation it saves must be real files of the window.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/report/report.h"
#include "driver/driver.h"
#include "model/decision.h"
#include "model/facts.h"
#include "tools/pictures/pictures.h"

namespace {

// 0.5 radian in the report's degrees, and how far a degree value narrated to
// a tenth may lie from the printed one.
const double kToleranceDegrees = model::kTolerance * 180.0 / model::kReportPi;
// Rounding to a tenth moves a value by at most 0.05, and 1e-9 absorbs the binary error of the
// subtraction. For example 3.43495 is told as 3.4, which is 0.03495 away.
constexpr double kTenth = 0.05 + 1e-9;

// The printed unit vectors carry six significant digits.
constexpr double kUnitSlack = 2e-6;

// Between two lines of the demonstration's output.
constexpr driver::Duration kLineTimeout{30000};

// The positions agree with report::X to report::Z, so an index found here also selects from a
// block's degrees and unit vectors.
const char* const kAxisNames[3] = {"X", "Y", "Z"};

// A name that is not in the table gives 3, which is past the end of the arrays indexed with the
// result. Callers therefore pass just what a pattern captured as [XYZ].
int axisOf(const std::string& name)
{
    return static_cast<int>(std::find(std::begin(kAxisNames), std::end(kAxisNames), name) -
                            std::begin(kAxisNames));
}

// One thing the demonstration wrote: a narration line without its "demo: ",
// or a report block.
struct Event {
    // When this is set the event is a report block and the narration is empty; otherwise the event
    // is a narration line. checkNarration tells the two apart by this field alone.
    std::optional<report::Block> block;
    std::string narration;
};

// The decision's tests that the printed angles pass, in the order the
// program tries them; the report's degrees are turned back into radians with
// its own pi.
std::vector<model::Match> withinTolerance(const report::Block& block)
{
    double angle[3];
    for (int axis = report::X; axis <= report::Z; ++axis) {
        angle[axis] = block.degrees[axis] * model::kReportPi / 180.0;
    }
    return model::matches(angle);
}

// The least of the printed degrees between the drag and an axis or its
// opposite.
double nearestOffset(const report::Block& block)
{
    // An angle d to an axis is 180 - d to its opposite, so both are candidates. Degrees of 100, 95
    // and 150.04 give 29.96, from the opposite of Z.
    double nearest = 180.0;
    for (const double d : block.degrees) {
        nearest = std::min({nearest, d, 180.0 - d});
    }
    return nearest;
}

double printedOffset(const report::Block& block, int axis, bool against)
{
    return against ? 180.0 - block.degrees[axis] : block.degrees[axis];
}

// The angle in degrees between the block's drag and an axis (or its
// opposite), from the printed unit vector.
double angleToUnit(const report::Block& block, int axis, bool against)
{
    // Only the motion needs its length divided out, because the printed axis is already a unit
    // vector.
    const double length = std::hypot(block.motionX, block.motionY);
    const double sign = against ? -1.0 : 1.0;
    const double dot =
        sign * (block.unit[axis].x * block.motionX + block.unit[axis].y * block.motionY) / length;
    // Rounded digits can push the cosine slightly past 1 or -1, where acos would give NaN, hence
    // the clamp.
    return std::acos(std::clamp(dot, -1.0, 1.0)) * 180.0 / M_PI;
}

// The result lies between 0 and 180 degrees and does not tell which way the vector turned.
double turn(const report::Vector& a, const report::Vector& b)
{
    const double dot = (a.x * b.x + a.y * b.y) / (std::hypot(a.x, a.y) * std::hypot(b.x, b.y));
    return std::acos(std::clamp(dot, -1.0, 1.0)) * 180.0 / M_PI;
}

bool sameVector(const report::Vector& a, double x, double y)
{
    return std::fabs(a.x - x) <= kUnitSlack && std::fabs(a.y - y) <= kUnitSlack;
}

std::string describe(const report::Block& block)
{
    // The bars make trailing spaces visible in a failure message; some report lines end in one.
    std::string text;
    for (const auto& line : block.lines) {
        text += "  |" + line + "|\n";
    }
    return text;
}

// Checks what the demonstration says after a block ("answer ACTION: why")
// against that block.
void checkAnswer(const std::string& action, const std::string& why, const report::Block& block)
{
    SCOPED_TRACE("answer " + action + ": " + why + "\nto the block\n" + describe(block));
    EXPECT_EQ(action, block.action) << "the named action is not the printed one";
    // A failed ASSERT leaves just this function. checkNarration carries on with the next event, so
    // one bad answer does not hide later ones.
    ASSERT_TRUE(block.classified) << "an explanation by angles of a block that printed none";
    const std::vector<model::Match> within = withinTolerance(block);

    // The groups are the degrees, the optional "opposite of", the axis letter and whatever
    // follows. That last group is either empty or the clause about the order, which is matched
    // separately below.
    static const std::regex along(
        R"(the drag lies (\d+\.\d) degrees from (the opposite of )?the ([XYZ]) axis(.*))");
    static const std::regex order(
        R"(; the order X, Y, Z decided, as (.+) (lies|lie) within 0\.5 radian too)");
    static const std::regex other(R"((the opposite of )?the ([XYZ]) axis, (\d+\.\d) degrees off,)");
    static const std::regex none(
        R"(no axis lies within 0\.5 radian \(28\.6 degrees\) of the drag or of its opposite; )"
        R"(the nearest is (the opposite of )?the ([XYZ]) axis, (\d+\.\d) degrees off)");
    std::smatch m;
    if (std::regex_match(why, m, along)) {
        const double told = std::stod(m[1]);
        const bool against = m[2].matched;
        const int axis = axisOf(m[3]);
        EXPECT_EQ(action, std::string(kAxisNames[axis]) + (against ? "_down" : "_up"))
            << "the axis named does not give the action";
        EXPECT_NEAR(told, printedOffset(block, axis, against), kTenth) << "not the printed degrees";
        // The bound is about 28.6479 degrees, so an offset just inside it is told as 28.6 and
        // passes, while 28.7 fails.
        EXPECT_LT(told, kToleranceDegrees) << "a drag said to lie along, beyond 0.5 radian";
        // This check is independent of the printed degrees, as it works from the unit vector and
        // the motion. The slack is wider than a tenth's rounding because acos is steep near zero:
        // a cosine off by 1e-6 already reads as about 0.08 degrees.
        EXPECT_NEAR(told, angleToUnit(block, axis, against), 0.1)
            << "the printed unit vector and the drag are not that far apart";

        const std::string rest = m[4];
        ASSERT_FALSE(within.empty()) << "no axis within 0.5 radian by the printed degrees";
        // withinTolerance keeps the order in which the program tries the axes, so its first entry
        // has to be the axis that gave the action.
        EXPECT_EQ(within.front().axis, axis) << "the first match in the order X, Y, Z differs";
        EXPECT_EQ(within.front().against, against);
        std::smatch o;
        if (rest.empty()) {
            EXPECT_EQ(within.size(), 1U)
                << "more than one axis lies within 0.5 radian, and the narration does not say "
                   "that the order decided";
            return;
        }
        ASSERT_TRUE(std::regex_match(rest, o, order)) << "unrecognised: " << rest;
        // The regex iterator and its matches point into this string, so it needs a name and must
        // outlive the loop.
        const std::string list = std::string(o[1]) + ",";
        // The axes the narration names, with the degrees it gives.
        struct Offset {
            int axis;
            bool against;
            double degrees;
        };
        std::vector<Offset> named;
        for (auto it = std::sregex_iterator(list.begin(), list.end(), other);
             it != std::sregex_iterator(); ++it) {
            const std::smatch& item = *it;
            const Offset n{axisOf(item[2]), item[1].matched, std::stod(item[3])};
            EXPECT_NEAR(n.degrees, printedOffset(block, n.axis, n.against), kTenth)
                << "not the printed degrees of " << kAxisNames[n.axis];
            named.push_back(n);
        }
        // The extra one is the axis already named in the main clause. With printed degrees of 10,
        // 20 and 170, three matches lie within the bound and the clause must name two, Y and the
        // opposite of Z.
        ASSERT_EQ(named.size() + 1, within.size())
            << "the axes said to lie within 0.5 radian too are not all those that do";
        // The clause must also keep the order of the tests, so entry i is compared with match i +
        // 1, the first match being the deciding axis.
        for (std::size_t i = 0; i < named.size(); ++i) {
            EXPECT_EQ(named[i].axis, within[i + 1].axis);
            EXPECT_EQ(named[i].against, within[i + 1].against);
        }
        return;
    }
    if (std::regex_match(why, m, none)) {
        EXPECT_EQ(action, "UNKNOWN");
        EXPECT_TRUE(within.empty()) << "an axis lies within 0.5 radian by the printed degrees";
        const bool against = m[1].matched;
        const int axis = axisOf(m[2]);
        const double told = std::stod(m[3]);
        EXPECT_NEAR(told, printedOffset(block, axis, against), kTenth);
        // The told value must fit both the axis it names and the least offset of the block. In a
        // tie, such as 30 degrees from X and from the opposite of Z, naming either one passes.
        EXPECT_NEAR(told, nearestOffset(block), kTenth) << "not the nearest axis";
        return;
    }
    // The explanations that begin with "although" or "which the printed angles do not give" end up
    // here as failures. They are used when the action disagrees with the angles, which must not
    // happen with the real program.
    ADD_FAILURE() << "an answer the test cannot check";
}

// What one view of the demonstration showed: the probe's axes, and which
// axes a drag was said to follow or oppose.
struct View {
    // The axes come from the line that shows them on screen. Each drag is recorded as an axis
    // index and whether it went against that axis.
    std::array<report::Vector, 3> axes{};
    std::vector<std::pair<int, bool>> axisDrags;
};

// Walks the demonstration's output in order and checks every claim against
// the blocks around it.
void checkNarration(const std::vector<Event>& events, int orbitMs)
{
    static const std::regex drag(
        R"(drag \((-?\d+), (-?\d+)\) from \((\d+), (\d+)\) to \((\d+), (\d+)\): (.*))");
    static const std::regex axisClaim(
        R"((along|against) the ([XYZ]) axis as printed, \(([-+.0-9e]+), ([-+.0-9e]+)\))");
    static const std::regex answer(R"(answer (\S+): (.*))");
    static const std::regex axesShown(
        R"(the report shows the axes on screen as X \(([-+.0-9e]+), ([-+.0-9e]+)\), )"
        R"(Y \(([-+.0-9e]+), ([-+.0-9e]+)\), Z \(([-+.0-9e]+), ([-+.0-9e]+)\))");
    static const std::regex orbitRan(R"(the orbit ran for (\d+) ms .*)");
    static const std::regex turned(
        R"(since the starting view the X axis has turned (\d+\.\d) degrees on screen, )"
        R"(the Y axis (\d+\.\d) degrees and the Z axis (\d+\.\d) degrees)");

    // These variables hold the expected cycle: a drag line sets pendingDrag, its block clears that
    // and sets awaitingAnswer, and the answer clears that in turn. An event out of this order
    // stops the walk.
    std::optional<report::Block> last;
    std::optional<std::smatch> pendingDrag;
    std::string pendingText;
    bool awaitingAnswer = false;
    bool orbitDone = false;
    bool turnTold = false;
    // The starting view exists from the beginning; the orbit line adds the second, and claims are
    // recorded in whichever is last.
    std::vector<View> views(1);

    for (const Event& e : events) {
        if (e.block) {
            const report::Block& block = *e.block;
            ASSERT_TRUE(pendingDrag) << "a block no drag was narrated for:\n" << describe(block);
            ASSERT_FALSE(awaitingAnswer) << "two blocks for one drag";
            SCOPED_TRACE(pendingText + "\nwith the block\n" + describe(block));
            const std::smatch& d = *pendingDrag;
            const int dx = std::stoi(d[1]);
            const int dy = std::stoi(d[2]);
            EXPECT_EQ(block.motionX, dx) << "the named drag is not the printed motion";
            EXPECT_EQ(block.motionY, dy) << "the named drag is not the printed motion";
            EXPECT_EQ(block.x, std::stoi(d[5])) << "the step did not end where narrated";
            EXPECT_EQ(block.y, std::stoi(d[6])) << "the step did not end where narrated";
            // The narrated motion counts y upward while window positions count it downward, hence
            // the minus. A drag of (6, -3) from (100, 100) ends at (106, 103).
            EXPECT_EQ(std::stoi(d[5]), std::stoi(d[3]) + dx);
            EXPECT_EQ(std::stoi(d[6]), std::stoi(d[4]) - dy) << "window y grows downward";

            const std::string what = d[7];
            std::smatch a;
            // Drags described in other words are allowed here and skip the axis checks, but their
            // motion and end point were still compared above.
            if (std::regex_match(what, a, axisClaim)) {
                const bool against = a[1] == "against";
                const int axis = axisOf(a[2]);
                const double ux = std::stod(a[3]);
                const double uy = std::stod(a[4]);
                // At this point last is still the block before this drag, the one whose axes the
                // narration could have quoted.
                ASSERT_TRUE(last && last->classified) << "an axis as printed before any axes";
                EXPECT_TRUE(sameVector(last->unit[axis], ux, uy))
                    << "not the axis the last report printed";
                EXPECT_TRUE(sameVector(block.unit[axis], ux, uy))
                    << "not the axis this block prints";
                const double sign = against ? -1.0 : 1.0;
                // A drag along an axis is ten times its unit vector, rounded to whole pixels. For
                // (0.866025, -0.5) that is (9, -5), and against the axis (-9, 5).
                EXPECT_EQ(dx, std::lround(sign * 10.0 * ux)) << "not a drag along that axis";
                EXPECT_EQ(dy, std::lround(sign * 10.0 * uy)) << "not a drag along that axis";
                views.back().axisDrags.emplace_back(axis, against);
            }
            // Replaced only after the claim was compared with the previous block; done earlier,
            // the comparison with the last report would test this block against itself.
            last = block;
            pendingDrag.reset();
            awaitingAnswer = true;
            continue;
        }

        // This must stay a reference into events. The match kept in pendingDrag points into the
        // string and is read in the next turn of the loop, when a local copy would be gone.
        const std::string& text = e.narration;
        SCOPED_TRACE("demo: " + text);
        ASSERT_FALSE(pendingDrag) << "a drag that printed no block: " << pendingText;
        std::smatch m;
        if (std::regex_match(text, m, drag)) {
            ASSERT_FALSE(awaitingAnswer) << "a block left without an answer";
            pendingDrag = m;
            pendingText = "demo: " + text;
        } else if (std::regex_match(text, m, answer)) {
            ASSERT_TRUE(awaitingAnswer) << "an answer with no block before it";
            checkAnswer(m[1], m[2], *last);
            awaitingAnswer = false;
        } else if (std::regex_match(text, m, axesShown)) {
            ASSERT_TRUE(last && last->classified) << "axes shown before any block printed them";
            for (int axis = report::X; axis <= report::Z; ++axis) {
                // The pattern captures six numbers, two to an axis, so X is in groups 1 and 2, Y
                // in 3 and 4, and Z in 5 and 6.
                const double x = std::stod(m[1 + 2 * axis]);
                const double y = std::stod(m[2 + 2 * axis]);
                EXPECT_TRUE(sameVector(last->unit[axis], x, y))
                    << kAxisNames[axis] << " is not what the last block printed";
                views.back().axes[static_cast<std::size_t>(axis)] = {x, y};
            }
        } else if (std::regex_match(text, m, orbitRan)) {
            EXPECT_GE(std::stoi(m[1]), orbitMs) << "the orbit was stopped early";
            EXPECT_FALSE(orbitDone) << "a second orbit";
            orbitDone = true;
            // Axes and drags told from here on belong to the turned view. A second orbit would add
            // a third view and fail the count at the end.
            views.emplace_back();
        } else if (std::regex_match(text, m, turned)) {
            ASSERT_EQ(views.size(), 2U) << "a turn told before the turned view";
            for (int axis = report::X; axis <= report::Z; ++axis) {
                const auto i = static_cast<std::size_t>(axis);
                // The turn is recomputed from the axes told in each view, so both of those lines
                // must come before this one. The extra 1e-4 allows for the vectors having been
                // printed with six digits.
                EXPECT_NEAR(std::stod(m[1 + axis]), turn(views[0].axes[i], views[1].axes[i]),
                            kTenth + 1e-4)
                    << "the turn of " << kAxisNames[axis] << " between the two probes";
            }
            turnTold = true;
        } else {
            // Other narration passes unchecked, except that a line mentioning an answer must have
            // matched the pattern above. Otherwise a changed wording could slip by without its
            // claim being tested.
            EXPECT_EQ(text.find("answer"), std::string::npos)
                << "an answer in a form the test does not read";
        }
    }
    // Output that breaks off between a drag and its answer leaves one of these flags set, which
    // the loop alone would not notice.
    EXPECT_FALSE(pendingDrag) << "the output ended inside a drag";
    EXPECT_FALSE(awaitingAnswer) << "the last block was not answered";
    EXPECT_TRUE(orbitDone) << "no orbit narrated";
    EXPECT_TRUE(turnTold) << "the turn of the axes was not told";
    ASSERT_EQ(views.size(), 2U);
    for (const View& view : views) {
        // Sorting makes the order of the drags irrelevant: pairs compare by axis first, then false
        // before true. A missing drag and a repeated one both make the lists differ.
        std::vector<std::pair<int, bool>> done = view.axisDrags;
        std::sort(done.begin(), done.end());
        const std::vector<std::pair<int, bool>> every = {{0, false}, {0, true},  {1, false},
                                                         {1, true},  {2, false}, {2, true}};
        EXPECT_EQ(done, every) << "not one drag along and one against each axis as printed";
    }
    EXPECT_FALSE(sameVector(views[1].axes[report::X], views[0].axes[report::X].x,
                            views[0].axes[report::X].y))
        << "the orbit did not turn the X axis on screen";
}

// The PNG loads as an image of the window's size with something drawn.
void checkPng(const std::string& path)
{
    SCOPED_TRACE(path);
    driver::Image image;
    ASSERT_NO_THROW(image = pictures::readPng(path));
    EXPECT_EQ(image.width, model::kWindowSize);
    EXPECT_EQ(image.height, model::kWindowSize);
    const std::vector<bool> white = driver::whiteMask(image);
    EXPECT_GT(std::count(white.begin(), white.end(), true), 100)
        << "no cube and no circles in the picture";
}

// The GIF is a GIF89a animation of the window with a caption strip, with at
// least a frame for each drag, and frames that differ.
void checkGif(const std::string& path, int drags)
{
    SCOPED_TRACE(path);
    std::ifstream file(path, std::ios::binary);
    // A file shorter than six bytes leaves NUL characters in the string, so the comparison fails
    // cleanly.
    std::string magic(6, '\0');
    file.read(magic.data(), 6);
    EXPECT_EQ(magic, "GIF89a");
    EXPECT_LT(std::filesystem::file_size(path), 1536U * 1024U) << "too large to show";

    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    // Each ASSERT below can return early, so the handle is closed by a deleter and not by a call
    // at the end.
    const std::unique_ptr<GifFileType, void (*)(GifFileType*)> closer(gif, [](GifFileType* g) {
        int e = 0;
        DGifCloseFile(g, &e);
    });
    // Slurping decodes the whole file into SavedImages; the frame count, delays and pixels read
    // below are there only afterwards.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    EXPECT_EQ(gif->SWidth, model::kWindowSize);
    EXPECT_GT(gif->SHeight, model::kWindowSize) << "no room for captions";
    EXPECT_GT(gif->ImageCount, drags) << "fewer frames than drags";
    bool differ = false;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        // Fails for a frame without a graphics control extension, which is where the delay is
        // stored, in hundredths of a second.
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        EXPECT_GT(control.DelayTime, 0) << "frame " << i;
        const GifImageDesc& desc = gif->SavedImages[i].ImageDesc;
        ASSERT_EQ(desc.Width, gif->SWidth);
        ASSERT_EQ(desc.Height, gif->SHeight);
        // Raster data holds one byte for each pixel. The asserts above fix each frame to the
        // screen's size, so comparing this many bytes with frame 0 stays inside both buffers.
        const std::size_t size = static_cast<std::size_t>(desc.Width) * desc.Height;
        // Once a difference is found, later frames are no longer compared, though their delay and
        // size still are checked. The bytes compared are palette indices, not colours.
        differ = differ ||
                 !std::equal(gif->SavedImages[i].RasterBits, gif->SavedImages[i].RasterBits + size,
                             gif->SavedImages[0].RasterBits);
    }
    EXPECT_TRUE(differ) << "every frame the same";
}

struct DemoCase {
    const char* name;
    int orbitMs;
    bool ownDisplay;  // the demonstration starts its own Xvfb; else it gets one
    bool merged;      // its stderr into its stdout, in the order written
};

// The case's name, for the test list.
void PrintTo(const DemoCase& c, std::ostream* out)
{
    *out << c.name;
}

class Demonstration : public ::testing::TestWithParam<DemoCase> {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the pattern is a mutable string and is copied to
        // dir_ once the directory exists.
        std::string pattern = ::testing::TempDir() + "axisdrag-demo-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // The overload with an error code keeps a failed clean-up from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string dir_;
};

TEST_P(Demonstration, NarratesOnlyWhatTheReportShowsAndSavesThePictures)
{
    const DemoCase& c = GetParam();
    const std::string picture = dir_ + "/final.png";
    const std::string start = dir_ + "/start.png";
    const std::string animation = dir_ + "/session.gif";

    std::unique_ptr<driver::PrivateDisplay> display;
    if (!c.ownDisplay) {
        display = std::make_unique<driver::PrivateDisplay>();
    }
    driver::Process demo(
        {AXISDRAG_DEMO, "--orbit-ms", std::to_string(c.orbitMs), "--picture", picture,
         "--animation", animation, "--start-picture", start, AXISDRAG_BINARY},
        display ? display->name() : "",
        c.merged ? driver::Process::Stderr::IntoStdout : driver::Process::Stderr::Separate);
    std::vector<std::string> lines;
    while (auto line = demo.readLine(kLineTimeout)) {
        lines.push_back(*line);
    }
    ASSERT_TRUE(demo.stdoutClosed()) << "the demonstration stalled";
    const auto status = demo.waitExit();
    ASSERT_TRUE(status) << "the demonstration did not end";
    std::string narration;
    for (const auto& line : lines) {
        narration += line + "\n";
    }
    if (!c.merged) {
        narration += demo.stderrText();
    }
    SCOPED_TRACE("output:\n" + narration);
    EXPECT_TRUE(status->exited && status->code == 0) << "status " << status->code;

    const std::string prefix = "demo: ";
    std::vector<Event> events;
    if (c.merged) {
        // Report lines between two narration lines are whole blocks.
        std::string text;
        auto flush = [&] {
            std::vector<report::Block> blocks = report::parse(text);
            std::transform(blocks.begin(), blocks.end(), std::back_inserter(events),
                           [](report::Block& b) {
                               return Event{std::move(b), ""};
                           });
            text.clear();
        };
        for (const auto& line : lines) {
            if (line.rfind(prefix, 0) == 0) {
                ASSERT_NO_THROW(flush());
                events.push_back({std::nullopt, line.substr(prefix.size())});
            } else {
                text += line + "\n";
            }
        }
        ASSERT_NO_THROW(flush());
    } else {
        // Standard output holds the report and nothing else, and every
        // line of standard error is narration. Each block belongs to the
        // drag narrated before it.
        std::string text;
        for (const auto& line : lines) {
            text += line + "\n";
        }
        std::vector<report::Block> blocks;
        ASSERT_NO_THROW(blocks = report::parse(text));
        std::istringstream err(demo.stderrText());
        std::size_t next = 0;
        for (std::string line; std::getline(err, line);) {
            ASSERT_EQ(line.rfind(prefix, 0), 0U) << "not narration on stderr: " << line;
            events.push_back({std::nullopt, line.substr(prefix.size())});
            if (line.rfind(prefix + "drag ", 0) == 0 && next < blocks.size()) {
                events.push_back({blocks[next++], ""});
            }
        }
        EXPECT_EQ(next, blocks.size()) << "more blocks than drags";
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().narration, "the program ended with status 0");

    checkNarration(events, c.orbitMs);
    const int drags = static_cast<int>(
        std::count_if(events.begin(), events.end(), [](const Event& e) { return e.block; }));
    checkPng(picture);
    checkPng(start);
    checkGif(animation, drags);
}

// The cases cross a short, a middle and a long orbit with both ways of collecting the output. The
// names become part of the test names, so they hold just letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Orbits, Demonstration,
    ::testing::Values(DemoCase{"Orbit300msOwnXvfbMerged", 300, true, true},
                      DemoCase{"Orbit900msGivenDisplaySeparateStreams", 900, false, false},
                      DemoCase{"Orbit2000msOwnXvfbMerged", 2000, true, true}),
    [](const ::testing::TestParamInfo<DemoCase>& info) { return std::string(info.param.name); });

}  // namespace
