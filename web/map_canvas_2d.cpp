#include "map_canvas_2d.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

// Where the drawing goes is map_worker.js's; the canvases are
// map_canvases.js's.
extern "C" {
int canvas2dKeep(const char* name, int width, int height);
int canvas2dWidth(int context);
int canvas2dHeight(int context);
void canvas2dRun(int context, const double* ops, int count, const char* texts, int textBytes);
int canvas2dBusy();
int canvas2dGeneration();
void canvas2dMeasure(const char* font, const char* text, double* out);
}

namespace webpage {

namespace {

// canvas2dKeep's width for an element of the page, whose size is its own.
constexpr int kElementSize = -1;

// The codes of the operations, as map_ops.js runs them: each a code and
// its operands. A text is named by where it starts in the texts and its
// length in bytes; a dash by its count of lengths, then the lengths.
enum Op : int {
#define AXISDRAG_MAP_OP(name, code, operands) k##name = (code),
#define AXISDRAG_MAP_TEXT_ALIGN(name, code, textAlign)
#include "map_ops.def"
#undef AXISDRAG_MAP_TEXT_ALIGN
#undef AXISDRAG_MAP_OP
};

// TextAlign's operand for an alignment, as map_ops.js reads it.
constexpr int textAlignCode(decisionMap::TextAlign align)
{
    switch (align) {
#define AXISDRAG_MAP_OP(name, code, operands)
#define AXISDRAG_MAP_TEXT_ALIGN(name, code, textAlign) \
    case decisionMap::TextAlign::name:                 \
        return (code);
#include "map_ops.def"
#undef AXISDRAG_MAP_TEXT_ALIGN
#undef AXISDRAG_MAP_OP
    }
    return -1;
}

// Measured extents by font and text, for every Canvas2d; emptied when it
// grows large (the titles of a long orbit).
constexpr std::size_t kMeasuredKept = 4096;
std::map<std::pair<std::string, std::string>, decisionMap::TextExtents> measured;

// The font as CSS names it, the family the map's with sans-serif after it.
// The size has the digits that give back the same double.
std::string cssFont(double size, bool bold)
{
    char pixels[32];
    std::snprintf(pixels, sizeof pixels, "%.17gpx", size);
    return std::string(bold ? "bold " : "") + pixels + " \"" + decisionMap::kFontFamily +
           "\", sans-serif";
}

}  // namespace

Canvas2d::Canvas2d(int context) : context_(context) {}

Canvas2d::Canvas2d(const std::string& elementId)
    : Canvas2d(canvas2dKeep(elementId.c_str(), kElementSize, kElementSize))
{}

Canvas2d::~Canvas2d()
{
    flush();
}

Canvas2d Canvas2d::offscreen(const std::string& name, int width, int height)
{
    return Canvas2d(canvas2dKeep(name.c_str(), width, height));
}

void Canvas2d::add(std::initializer_list<double> words)
{
    // The context may hold a path an earlier Canvas2d left; this one's
    // drawing starts with a new one (a Canvas2d that draws nothing hands
    // nothing over).
    if (!begun_) {
        begun_ = true;
        ops_.push_back(kBeginPath);
    }
    ops_.insert(ops_.end(), words);
}

std::pair<double, double> Canvas2d::keep(const std::string& text)
{
    const std::size_t at = texts_.size();
    texts_ += text;
    return {static_cast<double>(at), static_cast<double>(text.size())};
}

void Canvas2d::flush()
{
    if (context_ != 0 && !ops_.empty()) {
        canvas2dRun(context_, ops_.data(), static_cast<int>(ops_.size()), texts_.data(),
                    static_cast<int>(texts_.size()));
    }
    ops_.clear();
    texts_.clear();
}

void Canvas2d::save()
{
    add({kSave});
    saved_.push_back(known_);
}

void Canvas2d::restore()
{
    add({kRestore});
    if (saved_.empty()) {
        known_ = Known{};
    } else {
        known_ = std::move(saved_.back());
        saved_.pop_back();
    }
}

void Canvas2d::translate(double x, double y)
{
    add({kTranslate, x, y});
}

void Canvas2d::scale(double x, double y)
{
    add({kScale, x, y});
}

void Canvas2d::newPath()
{
    if (!pathEmpty_) {
        add({kBeginPath});
        pathEmpty_ = true;
    }
}

void Canvas2d::moveTo(double x, double y)
{
    add({kMoveTo, x, y});
    pathEmpty_ = false;
}

void Canvas2d::lineTo(double x, double y)
{
    add({kLineTo, x, y});
    pathEmpty_ = false;
}

void Canvas2d::arc(double x, double y, double radius, double from, double to)
{
    add({kArc, x, y, radius, from, to, 0});
    pathEmpty_ = false;
}

void Canvas2d::arcNegative(double x, double y, double radius, double from, double to)
{
    add({kArc, x, y, radius, from, to, 1});
    pathEmpty_ = false;
}

void Canvas2d::closePath()
{
    add({kClosePath});
}

void Canvas2d::rectangle(double x, double y, double width, double height)
{
    add({kRect, x, y, width, height});
    pathEmpty_ = false;
}

void Canvas2d::setSourceRgb(double r, double g, double b)
{
    setSourceRgba(r, g, b, 1.0);
}

void Canvas2d::setSourceRgba(double r, double g, double b, double alpha)
{
    known_.source = {r, g, b, alpha};
}

void Canvas2d::useSource(Known::Style& style, double op)
{
    if (style.known && style.rgba == known_.source) {
        return;
    }
    style = {true, known_.source};
    add({op, known_.source[0], known_.source[1], known_.source[2], known_.source[3]});
}

void Canvas2d::setLineWidth(double width)
{
    if (known_.lineWidth == width) {
        return;
    }
    known_.lineWidth = width;
    add({kLineWidth, width});
}

void Canvas2d::setDash(const std::vector<double>& lengths)
{
    if (known_.dash && known_.lengths == lengths) {
        return;
    }
    known_.dash = true;
    known_.lengths = lengths;
    add({kDash, static_cast<double>(lengths.size())});
    ops_.insert(ops_.end(), lengths.begin(), lengths.end());
}

void Canvas2d::setLineCap(decisionMap::LineCap cap)
{
    switch (cap) {
    case decisionMap::LineCap::Butt: add({kLineCapButt}); break;
    }
}

void Canvas2d::paint()
{
    useSource(known_.fill, kFillStyle);
    add({kPaint});
}

void Canvas2d::fill()
{
    useSource(known_.fill, kFillStyle);
    add({kFill});
    pathEmpty_ = true;
}

void Canvas2d::stroke()
{
    useSource(known_.stroke, kStrokeStyle);
    add({kStroke});
    pathEmpty_ = true;
}

void Canvas2d::clip()
{
    add({kClip});
    pathEmpty_ = true;
}

void Canvas2d::clipPreserve()
{
    add({kClipPreserve});
}

void Canvas2d::selectFont(double size, bool bold)
{
    std::string font = cssFont(size, bold);
    if (known_.font == font) {
        return;
    }
    const auto [at, length] = keep(font);
    known_.font = std::move(font);
    add({kFont, at, length});
}

decisionMap::TextExtents Canvas2d::textExtents(const std::string& text) const
{
    auto key = std::make_pair(known_.font, text);
    const auto found = measured.find(key);
    if (found != measured.end()) {
        return found->second;
    }
    double out[5] = {};
    canvas2dMeasure(known_.font.c_str(), text.c_str(), out);
    if (measured.size() >= kMeasuredKept) {
        measured.clear();
    }
    const decisionMap::TextExtents extents{out[0], out[1], out[2], out[3], out[4]};
    measured.emplace(std::move(key), extents);
    return extents;
}

void Canvas2d::showText(double x, double y, const std::string& text, decisionMap::TextAlign align)
{
    useSource(known_.fill, kFillStyle);
    const int textAlign = textAlignCode(align);
    if (known_.textAlign != textAlign) {
        known_.textAlign = textAlign;
        add({kTextAlign, static_cast<double>(textAlign)});
    }
    const auto [at, length] = keep(text);
    add({kText, x, y, at, length});
}

void Canvas2d::copyFrom(Canvas2d& source)
{
    source.flush();
    add({kCopy, static_cast<double>(source.context_)});
}

bool Canvas2d::busy()
{
    return canvas2dBusy() != 0;
}

int Canvas2d::generation()
{
    return canvas2dGeneration();
}

int Canvas2d::width() const
{
    return canvas2dWidth(context_);
}

int Canvas2d::height() const
{
    return canvas2dHeight(context_);
}

}  // namespace webpage
