#include "map_canvas_2d.h"

#include <emscripten/emscripten.h>

// Every call works on the one context the constructor looked up. The bodies
// are JavaScript, which clang-format would mangle; the compiler reads them as
// C++ tokens first, so they hold no template literals and quote with ".
// clang-format off
EM_JS(void, canvas2dOpen, (const char* id), {
    const element = document.getElementById(UTF8ToString(id));
    Module.mapContext = element ? element.getContext("2d") : null;
});
EM_JS(int, canvas2dWidth, (), { return Module.mapContext ? Module.mapContext.canvas.width : 0; });
EM_JS(int, canvas2dHeight, (), { return Module.mapContext ? Module.mapContext.canvas.height : 0; });
EM_JS(void, canvas2dSave, (), { Module.mapContext.save(); });
EM_JS(void, canvas2dRestore, (), { Module.mapContext.restore(); });
EM_JS(void, canvas2dTranslate, (double x, double y), { Module.mapContext.translate(x, y); });
EM_JS(void, canvas2dScale, (double x, double y), { Module.mapContext.scale(x, y); });
EM_JS(void, canvas2dBeginPath, (), { Module.mapContext.beginPath(); });
EM_JS(void, canvas2dMoveTo, (double x, double y), { Module.mapContext.moveTo(x, y); });
EM_JS(void, canvas2dLineTo, (double x, double y), { Module.mapContext.lineTo(x, y); });
EM_JS(void, canvas2dArc, (double x, double y, double r, double from, double to, int negative), {
    Module.mapContext.arc(x, y, r, from, to, negative !== 0);
});
EM_JS(void, canvas2dClosePath, (), { Module.mapContext.closePath(); });
EM_JS(void, canvas2dRect, (double x, double y, double w, double h), {
    Module.mapContext.rect(x, y, w, h);
});
EM_JS(void, canvas2dSetSource, (double r, double g, double b, double a), {
    const c = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
    const style = "rgba(" + c(r) + ", " + c(g) + ", " + c(b) + ", " + Math.min(1, Math.max(0, a)) + ")";
    Module.mapContext.fillStyle = style;
    Module.mapContext.strokeStyle = style;
});
EM_JS(void, canvas2dLineWidth, (double w), { Module.mapContext.lineWidth = w; });
EM_JS(void, canvas2dDash, (const double* lengths, int count), {
    Module.mapContext.setLineDash(Array.from(HEAPF64.subarray(lengths >> 3, (lengths >> 3) + count)));
});
EM_JS(void, canvas2dLineCap, (), { Module.mapContext.lineCap = "butt"; });
EM_JS(void, canvas2dPaint, (), {
    const ctx = Module.mapContext;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    ctx.restore();
});
EM_JS(void, canvas2dFill, (), { Module.mapContext.fill(); });
EM_JS(void, canvas2dStroke, (), { Module.mapContext.stroke(); });
EM_JS(void, canvas2dClip, (), { Module.mapContext.clip(); });
EM_JS(void, canvas2dFont, (double size, int bold, const char* family), {
    Module.mapContext.font = (bold ? "bold " : "") + size + "px \"" + UTF8ToString(family) + "\", sans-serif";
    Module.mapContext.textBaseline = "alphabetic";
});
EM_JS(void, canvas2dMeasure, (const char* text, double* out), {
    const m = Module.mapContext.measureText(UTF8ToString(text));
    const at = out >> 3;
    HEAPF64[at] = -m.actualBoundingBoxLeft;
    HEAPF64[at + 1] = -m.actualBoundingBoxAscent;
    HEAPF64[at + 2] = m.actualBoundingBoxLeft + m.actualBoundingBoxRight;
    HEAPF64[at + 3] = m.actualBoundingBoxAscent + m.actualBoundingBoxDescent;
    HEAPF64[at + 4] = m.width;
});
EM_JS(void, canvas2dFillText, (double x, double y, const char* text), {
    Module.mapContext.fillText(UTF8ToString(text), x, y);
});
// clang-format on

namespace webpage {

Canvas2d::Canvas2d(std::string elementId)
{
    canvas2dOpen(elementId.c_str());
    canvas2dBeginPath();
}

void Canvas2d::save()
{
    canvas2dSave();
}
void Canvas2d::restore()
{
    canvas2dRestore();
}
void Canvas2d::translate(double x, double y)
{
    canvas2dTranslate(x, y);
}
void Canvas2d::scale(double x, double y)
{
    canvas2dScale(x, y);
}
void Canvas2d::newPath()
{
    canvas2dBeginPath();
}
void Canvas2d::moveTo(double x, double y)
{
    canvas2dMoveTo(x, y);
}
void Canvas2d::lineTo(double x, double y)
{
    canvas2dLineTo(x, y);
}

void Canvas2d::arc(double x, double y, double radius, double from, double to)
{
    canvas2dArc(x, y, radius, from, to, 0);
}

void Canvas2d::arcNegative(double x, double y, double radius, double from, double to)
{
    canvas2dArc(x, y, radius, from, to, 1);
}

void Canvas2d::closePath()
{
    canvas2dClosePath();
}

void Canvas2d::rectangle(double x, double y, double width, double height)
{
    canvas2dRect(x, y, width, height);
}

void Canvas2d::setSourceRgb(double r, double g, double b)
{
    canvas2dSetSource(r, g, b, 1.0);
}

void Canvas2d::setSourceRgba(double r, double g, double b, double alpha)
{
    canvas2dSetSource(r, g, b, alpha);
}

void Canvas2d::setLineWidth(double width)
{
    canvas2dLineWidth(width);
}

void Canvas2d::setDash(const std::vector<double>& lengths)
{
    canvas2dDash(lengths.data(), static_cast<int>(lengths.size()));
}

void Canvas2d::setLineCap(decisionMap::LineCap cap)
{
    switch (cap) {
    case decisionMap::LineCap::Butt: canvas2dLineCap(); break;
    }
}

void Canvas2d::paint()
{
    canvas2dPaint();
}

void Canvas2d::fill()
{
    canvas2dFill();
    canvas2dBeginPath();
}

void Canvas2d::stroke()
{
    canvas2dStroke();
    canvas2dBeginPath();
}

void Canvas2d::clip()
{
    canvas2dClip();
    canvas2dBeginPath();
}

void Canvas2d::clipPreserve()
{
    canvas2dClip();
}

void Canvas2d::selectFont(double size, bool bold)
{
    canvas2dFont(size, bold ? 1 : 0, decisionMap::kFontFamily);
}

decisionMap::TextExtents Canvas2d::textExtents(const std::string& text) const
{
    double out[5] = {};
    canvas2dMeasure(text.c_str(), out);
    return {out[0], out[1], out[2], out[3], out[4]};
}

void Canvas2d::showText(double x, double y, const std::string& text)
{
    canvas2dFillText(x, y, text.c_str());
}

int Canvas2d::width() const
{
    return canvas2dWidth();
}
int Canvas2d::height() const
{
    return canvas2dHeight();
}

}  // namespace webpage
