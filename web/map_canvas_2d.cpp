#include "map_canvas_2d.h"

#include <emscripten/emscripten.h>

// The contexts are kept in Module.mapContexts, each call naming its own by
// index, each with what it was last given (colour, font, dash) and a stack of
// those for save and restore. Index 0 stands for no context: an element id
// the page does not have. The bodies are JavaScript, which clang-format would
// mangle; the compiler reads them as C++ tokens first, so they hold no
// template literals and quote with ".
// clang-format off
EM_JS(int, canvas2dKeep, (const char* name, int width, int height), {
    const key = UTF8ToString(name);
    const list = Module.mapContexts || (Module.mapContexts = [null]);
    let at = list.findIndex((c) => c !== null && c.axisdragName === key);
    if (at < 0) {
        const element = width < 0 ? document.getElementById(key) : document.createElement("canvas");
        if (!element) return 0;
        // Drawn by the CPU in the page's own process: without a GPU, as in
        // headless Chromium, a GPU canvas is drawn by SwiftShader, which
        // spends several times the whole frame's time on the map's paths.
        // Quoted, so that the minifier keeps the option's name.
        list.push(element.getContext("2d", { "willReadFrequently": true }));
        at = list.length - 1;
        list[at].axisdragName = key;
    }
    const ctx = list[at];
    if (width >= 0 && (ctx.canvas.width !== width || ctx.canvas.height !== height)) {
        ctx.canvas.width = width;
        ctx.canvas.height = height;
    }
    // A canvas whose size changed has started afresh, its context reset.
    const size = ctx.canvas.width + "x" + ctx.canvas.height;
    if (ctx.axisdragSize !== size) {
        ctx.axisdragSize = size;
        ctx.axisdragState = { style: null, font: null, dash: "" };
        ctx.axisdragSaved = [];
        ctx.textBaseline = "alphabetic";
    }
    return at;
});
EM_JS(int, canvas2dWidth, (int c), { return c ? Module.mapContexts[c].canvas.width : 0; });
EM_JS(int, canvas2dHeight, (int c), { return c ? Module.mapContexts[c].canvas.height : 0; });
EM_JS(void, canvas2dSave, (int c), {
    const ctx = Module.mapContexts[c];
    ctx.save();
    ctx.axisdragSaved.push(Object.assign({}, ctx.axisdragState));
});
EM_JS(void, canvas2dRestore, (int c), {
    const ctx = Module.mapContexts[c];
    ctx.restore();
    ctx.axisdragState = ctx.axisdragSaved.pop();
});
EM_JS(void, canvas2dTranslate, (int c, double x, double y), { Module.mapContexts[c].translate(x, y); });
EM_JS(void, canvas2dScale, (int c, double x, double y), { Module.mapContexts[c].scale(x, y); });
EM_JS(void, canvas2dBeginPath, (int c), { Module.mapContexts[c].beginPath(); });
EM_JS(void, canvas2dMoveTo, (int c, double x, double y), { Module.mapContexts[c].moveTo(x, y); });
EM_JS(void, canvas2dLineTo, (int c, double x, double y), { Module.mapContexts[c].lineTo(x, y); });
EM_JS(void, canvas2dArc, (int c, double x, double y, double r, double from, double to, int negative), {
    Module.mapContexts[c].arc(x, y, r, from, to, negative !== 0);
});
EM_JS(void, canvas2dClosePath, (int c), { Module.mapContexts[c].closePath(); });
EM_JS(void, canvas2dRect, (int c, double x, double y, double w, double h), {
    Module.mapContexts[c].rect(x, y, w, h);
});
EM_JS(void, canvas2dSetSource, (int c, double r, double g, double b, double a), {
    const ctx = Module.mapContexts[c];
    const v = (x) => Math.round(Math.min(1, Math.max(0, x)) * 255);
    const style = "rgba(" + v(r) + ", " + v(g) + ", " + v(b) + ", " + Math.min(1, Math.max(0, a)) + ")";
    if (ctx.axisdragState.style === style) return;
    ctx.axisdragState.style = style;
    ctx.fillStyle = style;
    ctx.strokeStyle = style;
});
EM_JS(void, canvas2dLineWidth, (int c, double w), { Module.mapContexts[c].lineWidth = w; });
EM_JS(void, canvas2dDash, (int c, const double* lengths, int count), {
    const ctx = Module.mapContexts[c];
    const dash = Array.from(HEAPF64.subarray(lengths >> 3, (lengths >> 3) + count));
    const key = dash.join(",");
    if (ctx.axisdragState.dash === key) return;
    ctx.axisdragState.dash = key;
    ctx.setLineDash(dash);
});
EM_JS(void, canvas2dLineCap, (int c), { Module.mapContexts[c].lineCap = "butt"; });
EM_JS(void, canvas2dPaint, (int c), {
    const ctx = Module.mapContexts[c];
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    ctx.restore();
});
EM_JS(void, canvas2dCopy, (int c, int from), {
    const ctx = Module.mapContexts[c];
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(Module.mapContexts[from].canvas, 0, 0);
    ctx.restore();
});
EM_JS(void, canvas2dFill, (int c), { Module.mapContexts[c].fill(); });
EM_JS(void, canvas2dStroke, (int c), { Module.mapContexts[c].stroke(); });
EM_JS(void, canvas2dClip, (int c), { Module.mapContexts[c].clip(); });
EM_JS(void, canvas2dFont, (int c, double size, int bold, const char* family), {
    const ctx = Module.mapContexts[c];
    const font = (bold ? "bold " : "") + size + "px \"" + UTF8ToString(family) + "\", sans-serif";
    if (ctx.axisdragState.font === font) return;
    ctx.axisdragState.font = font;
    ctx.font = font;
});
// The extents of text in the context's font, kept for the next time; the
// store is emptied when it grows large (the titles of a long orbit).
EM_JS(void, canvas2dMeasure, (int c, const char* text, double* out), {
    const ctx = Module.mapContexts[c];
    const s = UTF8ToString(text);
    const store = Module.mapTextExtents || (Module.mapTextExtents = new Map());
    const key = ctx.axisdragState.font + "\n" + s;
    let e = store.get(key);
    if (e === undefined) {
        const m = ctx.measureText(s);
        e = [-m.actualBoundingBoxLeft, -m.actualBoundingBoxAscent,
             m.actualBoundingBoxLeft + m.actualBoundingBoxRight,
             m.actualBoundingBoxAscent + m.actualBoundingBoxDescent, m.width];
        if (store.size >= 4096) store.clear();
        store.set(key, e);
    }
    HEAPF64.set(e, out >> 3);
});
EM_JS(void, canvas2dFillText, (int c, double x, double y, const char* text), {
    Module.mapContexts[c].fillText(UTF8ToString(text), x, y);
});
// clang-format on

namespace webpage {

namespace {

// canvas2dKeep's width for an element of the page, whose size is its own.
constexpr int kElementSize = -1;

}  // namespace

Canvas2d::Canvas2d(int context) : context_(context)
{
    newPath();
}

Canvas2d::Canvas2d(const std::string& elementId)
    : Canvas2d(canvas2dKeep(elementId.c_str(), kElementSize, kElementSize))
{}

Canvas2d Canvas2d::offscreen(const std::string& name, int width, int height)
{
    return Canvas2d(canvas2dKeep(name.c_str(), width, height));
}

void Canvas2d::save()
{
    canvas2dSave(context_);
}
void Canvas2d::restore()
{
    canvas2dRestore(context_);
}
void Canvas2d::translate(double x, double y)
{
    canvas2dTranslate(context_, x, y);
}
void Canvas2d::scale(double x, double y)
{
    canvas2dScale(context_, x, y);
}
void Canvas2d::newPath()
{
    canvas2dBeginPath(context_);
}
void Canvas2d::moveTo(double x, double y)
{
    canvas2dMoveTo(context_, x, y);
}
void Canvas2d::lineTo(double x, double y)
{
    canvas2dLineTo(context_, x, y);
}

void Canvas2d::arc(double x, double y, double radius, double from, double to)
{
    canvas2dArc(context_, x, y, radius, from, to, 0);
}

void Canvas2d::arcNegative(double x, double y, double radius, double from, double to)
{
    canvas2dArc(context_, x, y, radius, from, to, 1);
}

void Canvas2d::closePath()
{
    canvas2dClosePath(context_);
}

void Canvas2d::rectangle(double x, double y, double width, double height)
{
    canvas2dRect(context_, x, y, width, height);
}

void Canvas2d::setSourceRgb(double r, double g, double b)
{
    canvas2dSetSource(context_, r, g, b, 1.0);
}

void Canvas2d::setSourceRgba(double r, double g, double b, double alpha)
{
    canvas2dSetSource(context_, r, g, b, alpha);
}

void Canvas2d::setLineWidth(double width)
{
    canvas2dLineWidth(context_, width);
}

void Canvas2d::setDash(const std::vector<double>& lengths)
{
    canvas2dDash(context_, lengths.data(), static_cast<int>(lengths.size()));
}

void Canvas2d::setLineCap(decisionMap::LineCap cap)
{
    switch (cap) {
    case decisionMap::LineCap::Butt: canvas2dLineCap(context_); break;
    }
}

void Canvas2d::paint()
{
    canvas2dPaint(context_);
}

void Canvas2d::fill()
{
    canvas2dFill(context_);
    newPath();
}

void Canvas2d::stroke()
{
    canvas2dStroke(context_);
    newPath();
}

void Canvas2d::clip()
{
    canvas2dClip(context_);
    newPath();
}

void Canvas2d::clipPreserve()
{
    canvas2dClip(context_);
}

void Canvas2d::selectFont(double size, bool bold)
{
    canvas2dFont(context_, size, bold ? 1 : 0, decisionMap::kFontFamily);
}

decisionMap::TextExtents Canvas2d::textExtents(const std::string& text) const
{
    double out[5] = {};
    canvas2dMeasure(context_, text.c_str(), out);
    return {out[0], out[1], out[2], out[3], out[4]};
}

void Canvas2d::showText(double x, double y, const std::string& text)
{
    canvas2dFillText(context_, x, y, text.c_str());
}

void Canvas2d::copyFrom(const Canvas2d& source)
{
    canvas2dCopy(context_, source.context_);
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
