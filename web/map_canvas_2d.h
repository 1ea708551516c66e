#ifndef AXISDRAG_WEB_MAP_CANVAS_2D_H
#define AXISDRAG_WEB_MAP_CANVAS_2D_H

#include <array>
#include <string>
#include <vector>

#include "common/decision_map/map_canvas.h"

namespace webpage {

// The map's canvas over a 2D context: of the page's canvas element with the
// given id, or of a canvas of the page's own outside the document (offscreen),
// kept under its name for the next Canvas2d of that name. The 2D context
// keeps a path after fill, stroke and clip, and cairo does not; each of
// those begins a new path here.
//
// The drawing is written down and handed over in one call on flush (and
// when the Canvas2d ends), to be drawn in a worker of the page's where it
// can (map_worker.js): each call from WebAssembly into the page's script has
// a cost of its own, and a map is a few hundred of them.
// The line width, the dash, the font and the text's alignment are handed
// over only when they change, the fill and the stroke colour each only when
// it is used and has changed, since the context parses every colour and font
// it is given; the extents of a text are measured once for each font, since
// measuring lays the text out.
class Canvas2d : public decisionMap::Canvas {
public:
    explicit Canvas2d(const std::string& elementId);
    ~Canvas2d() override;

    // An offscreen canvas of the given size in pixels, blank when it is new
    // or its size changed.
    static Canvas2d offscreen(const std::string& name, int width, int height);

    void save() override;
    void restore() override;
    void translate(double x, double y) override;
    void scale(double x, double y) override;
    void newPath() override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void arc(double x, double y, double radius, double from, double to) override;
    void arcNegative(double x, double y, double radius, double from, double to) override;
    void closePath() override;
    void rectangle(double x, double y, double width, double height) override;
    void setSourceRgb(double r, double g, double b) override;
    void setSourceRgba(double r, double g, double b, double alpha) override;
    void setLineWidth(double width) override;
    void setDash(const std::vector<double>& lengths) override;
    void setLineCap(decisionMap::LineCap cap) override;
    void paint() override;
    void fill() override;
    void stroke() override;
    void clip() override;
    void clipPreserve() override;
    void selectFont(double size, bool bold) override;
    decisionMap::TextExtents textExtents(const std::string& text) const override;
    void showText(double x, double y, const std::string& text,
                  decisionMap::TextAlign align) override;

    // Every pixel of source, as drawn so far, at the same place over this
    // canvas whatever its frame.
    void copyFrom(Canvas2d& source);

    // Hands what was drawn over, to be drawn on the canvas.
    void flush();

    // True while what was handed over earlier is still being drawn (in a
    // worker of the page's): what is drawn now would wait behind it.
    static bool busy();

    // Changes when the canvases are drawn somewhere else from then on (the
    // worker stopped): every canvas kept before is blank there.
    static int generation();

    // The canvas's size in its own pixels; 0 without a context.
    int width() const;
    int height() const;

private:
    explicit Canvas2d(int context);

    // What the context was last handed, as far as this Canvas2d knows (it
    // knows nothing of what an earlier one handed over), and the source.
    struct Known {
        struct Style {
            bool known = false;
            std::array<double, 4> rgba{};
        };
        // The source, red, green, blue and alpha from 0 to 1, which the
        // styles take when it is used; not the context's.
        std::array<double, 4> source{0, 0, 0, 1};
        Style fill;               // fillStyle
        Style stroke;             // strokeStyle
        double lineWidth = -1.0;  // none is negative
        bool dash = false;
        std::vector<double> lengths;
        std::string font;    // as CSS names it; empty when not known
        int textAlign = -1;  // its code in map_ops.def; none is negative
    };

    void add(std::initializer_list<double> words);
    // Hands the source over as the style given, fill or stroke, when it is
    // not that already.
    void useSource(Known::Style& style, double op);
    // Where the text starts in texts_, and its length in bytes.
    std::pair<double, double> keep(const std::string& text);

    int context_;               // the context's index in the page's list of them
    std::vector<double> ops_;   // the drawing not yet handed over, an operation a run
    std::string texts_;         // the texts the operations name, end to end
    Known known_;               // the context's state now, as the operations leave it
    std::vector<Known> saved_;  // the states save kept, the newest last
    bool begun_ = false;        // anything added, and the path begun before it
    bool pathEmpty_ = true;     // no part of a path since it was last begun
};

}  // namespace webpage

#endif
