// What the page adds around the unchanged program: the decision map of the
// view on screen, worked out by the map's code from the program's own
// classification, and the direction of every accepted drag step read back
// from the report as the program prints it. Called from the page's script.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "camera_state.h"
#include "decision_map.h"
#include "map_canvas_2d.h"
#include "map_painter.h"
#include "report.h"
#include "scene/scene.h"

namespace {

// A view, told apart by the eye's position: the orbit moves nothing else.
struct ViewKey {
    double eyeX;
    double eyeY;
    double eyeZ;
    bool operator==(const ViewKey& o) const
    {
        return eyeX == o.eyeX && eyeY == o.eyeY && eyeZ == o.eyeZ;
    }
};

// The direction of an accepted drag step, radians counter-clockwise from
// straight right, the action the program gave it and the view it was given in.
struct Mark {
    double angle;
    std::string action;
    ViewKey view;
};

// The newest marks, the newest last. Only those of the view on screen are
// shown, since each action belongs to the view it was given in.
constexpr std::size_t kMaxMarks = 200;
std::vector<Mark> marks;

bool haveMap = false;
ViewKey mapView{};
decisionMap::Map currentMap;

ViewKey viewNow()
{
    return {camera.eyeX, camera.eyeY, camera.eyeZ};
}

const decisionMap::Map& mapOfView()
{
    const ViewKey view = viewNow();
    if (!haveMap || !(view == mapView)) {
        currentMap = decisionMap::mapCurrentView();
        mapView = view;
        haveMap = true;
    }
    return currentMap;
}

MoveCommand commandNamed(const decisionMap::Map& map, const std::string& name)
{
    for (const decisionMap::AxisArrow& axis : map.axes) {
        if (decisionMap::actionName(axis.along) == name) {
            return axis.along;
        }
        if (decisionMap::actionName(axis.against) == name) {
            return axis.against;
        }
    }
    return 0;
}

// What the map on the page shows now.
bool drawn = false;
ViewKey drawnView{};
std::size_t drawnMarks = 0;  // marks made when it was drawn

void drawMap()
{
    const decisionMap::Map& map = mapOfView();
    decisionMap::Picture picture;
    picture.map = map;
    if (camera.eyeX == 20.0 && camera.eyeY == 20.0 && camera.eyeZ == 20.0) {
        picture.title = decisionMap::describeView(0, camera);
    } else {
        std::ostringstream title;
        title.precision(4);
        title << "orbit angle " << camera.orbitAngle << " rad";
        picture.title = title.str();
    }
    picture.subtitle = "the view on screen, now";
    for (const Mark& mark : marks) {
        if (mark.view == mapView) {
            picture.marks.push_back({mark.angle, commandNamed(map, mark.action)});
        }
    }
    webpage::Canvas2d canvas("map");
    decisionMap::paintMap(canvas, picture, decisionMap::layoutFor(canvas.width()));
}

std::size_t marksMade = 0;

void takeBlock(const std::string& text)
{
    std::vector<report::Block> blocks;
    try {
        blocks = report::parse(text);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "page: a report block could not be read: %s\n", error.what());
        return;
    }
    // Printed while the step is handled, so in the view on screen.
    for (const report::Block& block : blocks) {
        if (marks.size() == kMaxMarks) {
            marks.erase(marks.begin());
        }
        marks.push_back({std::atan2(block.motionY, block.motionX), block.action, viewNow()});
        ++marksMade;
    }
}

// Passes the program's standard output on unchanged and hands every whole
// report block, from the line after one block's closing stars to the next
// closing stars, to takeBlock.
class ReportTap : public std::streambuf {
public:
    explicit ReportTap(std::streambuf* console) : console_(console) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char ch = traits_type::to_char_type(c);
        take(ch);
        return console_->sputc(ch);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        for (std::streamsize i = 0; i < count; ++i) {
            take(text[i]);
        }
        return console_->sputn(text, count);
    }

    int sync() override { return console_->pubsync(); }

private:
    void take(char ch)
    {
        block_ += ch;
        if (ch != '\n') {
            line_ += ch;
            return;
        }
        if (line_ == report::kStars && ++stars_ % 2 == 0) {
            takeBlock(block_);
            block_.clear();
        }
        line_.clear();
    }

    std::streambuf* console_;
    std::string line_;
    std::string block_;
    long stars_ = 0;
};

ReportTap* tap = nullptr;

// Installed before main runs, so that the first block is seen.
struct TapInstaller {
    TapInstaller()
    {
        tap = new ReportTap(std::cout.rdbuf());
        std::cout.rdbuf(tap);
    }
};
const TapInstaller installer;

std::string mapJson(const decisionMap::Map& map)
{
    std::ostringstream out;
    out.precision(17);
    const auto arcs = [&out](const std::vector<decisionMap::Arc>& list) {
        out << '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            out << (i ? "," : "") << "{\"start\":" << list[i].start << ",\"end\":" << list[i].end
                << ",\"action\":\"" << decisionMap::actionName(list[i].command) << "\"}";
        }
        out << ']';
    };
    out << "{\"actions\":";
    arcs(map.actions);
    out << ",\"wedges\":";
    arcs(map.wedges);
    out << ",\"overlaps\":[";
    for (std::size_t i = 0; i < map.overlaps.size(); ++i) {
        const decisionMap::Overlap& o = map.overlaps[i];
        out << (i ? "," : "") << "{\"start\":" << o.start << ",\"end\":" << o.end
            << ",\"chosen\":\"" << decisionMap::actionName(o.chosen) << "\",\"passedOver\":\""
            << decisionMap::actionName(o.passedOver) << "\"}";
    }
    out << "],\"axes\":[";
    for (int i = 0; i < 3; ++i) {
        const decisionMap::AxisArrow& a = map.axes[i];
        out << (i ? "," : "") << "{\"letter\":\"" << a.letter
            << "\",\"projected\":" << (a.projected ? "true" : "false") << ",\"dx\":" << a.dx
            << ",\"dy\":" << a.dy << '}';
    }
    out << "],\"marks\":[";
    const char* separator = "";
    for (const Mark& mark : marks) {
        if (mark.view == mapView) {
            out << separator << "{\"angle\":" << mark.angle << ",\"action\":\"" << mark.action
                << "\"}";
            separator = ",";
        }
    }
    out << "]}";
    return out.str();
}

}  // namespace

extern "C" {

// The map of the view on screen with its marks, as JSON; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* axisdragMapJson()
{
    static std::string json;
    json = mapJson(mapOfView());
    return json.c_str();
}

// The action the program's classification gives a drag in the direction
// angle (radians) in the view on screen, by name.
EMSCRIPTEN_KEEPALIVE const char* axisdragClassify(double angle)
{
    static std::string name;
    name = decisionMap::actionName(decisionMap::classifyDirection(angle));
    return name.c_str();
}

// 1 while the orbit runs.
EMSCRIPTEN_KEEPALIVE int axisdragOrbiting()
{
    return orbiting ? 1 : 0;
}

// Draws the map of the view on screen, when the view or its marks changed.
EMSCRIPTEN_KEEPALIVE void axisdragDrawMap()
{
    const ViewKey view = viewNow();
    if (drawn && view == drawnView && drawnMarks == marksMade) {
        return;
    }
    drawMap();
    drawn = true;
    drawnView = view;
    drawnMarks = marksMade;
}

// Draws one frame as the toolkit's redisplay does, for the page's benchmarks.
EMSCRIPTEN_KEEPALIVE void axisdragDisplay()
{
    display();
}

// The camera's orbit angle, radians.
EMSCRIPTEN_KEEPALIVE double axisdragOrbitAngle()
{
    return camera.orbitAngle;
}

}  // extern "C"
