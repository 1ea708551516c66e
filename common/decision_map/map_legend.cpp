#include "map_legend.h"

#include <string>

#include "common/decision_words/decision_words.h"
#include "map_palette.h"
#include "map_pen.h"

namespace decisionMap {

namespace {

class Legend : Pen {
public:
    using Pen::Pen;

    void paint(const Map& map)
    {
        const double top = l_.centreY + l_.ringOuter + legend::kBelowRing * k_;
        const double row = legend::kRowStep * k_;
        const double columns[2] = {legend::kColumns[0] * k_, legend::kColumns[1] * k_};
        const double gap = legend::kWordsIndent * k_;
        const char* names[3] = {"X", "Y", "Z"};

        for (int i = 0; i < 3; ++i) {
            const AxisArrow& a = map.axes[i];
            const double y = top + i * row;
            const MoveCommand both[2] = {a.along, a.against};
            for (int side = 0; side < 2; ++side) {
                const double x = columns[side];
                swatch(map, x, y, both[side]);
                flow(actionName(both[side]),
                     std::string(side == 0 ? " along " : " against ") + names[i], x + gap, y,
                     x + gap);
            }
        }

        const double x = columns[0];
        const double indent = x + gap;
        double y = top + 3 * row;
        swatch(map, x, y, 0);
        y = flow(actionName(0), "  no axis within the tolerance", indent, y, indent);

        y += row;
        canvas_.save();
        canvas_.rectangle(x, y - legend::kSwatchRise * k_, legend::kSwatchWidth * k_,
                          legend::kSwatchHeight * k_);
        canvas_.clipPreserve();
        setColour(actionColour(map.axes[0].along));
        canvas_.fill();
        // The same slant as on the ring, whose frame has y upward, from the
        // swatch's foot.
        canvas_.translate(x, y + (legend::kSwatchHeight - legend::kSwatchRise) * k_);
        canvas_.scale(1.0, -1.0);
        hatchLines(0, 0, legend::kSwatchWidth * k_);
        canvas_.restore();
        y = flow("hatched", ": " + decisionWords::overlapWords(), indent, y, indent);

        y += row;
        canvas_.setLineWidth(2.0 * k_);
        setColour(axisColour(map, 0));
        canvas_.moveTo(x, y - legend::kSampleRise * k_);
        canvas_.lineTo(x + legend::kSolidEnd * k_, y - legend::kSampleRise * k_);
        canvas_.stroke();
        canvas_.setDash({kWedgeDash[0] * k_, kWedgeDash[1] * k_});
        canvas_.moveTo(x + legend::kDashedStart * k_, y - legend::kSampleRise * k_);
        canvas_.lineTo(x + legend::kSwatchWidth * k_, y - legend::kSampleRise * k_);
        canvas_.stroke();
        canvas_.setDash({});
        y = flow("wedges", ": " + decisionWords::wedgeWords(), indent, y, indent);

        y += row;
        setColour(kForeground);
        canvas_.setLineWidth(2.0 * k_);
        canvas_.moveTo(x, y - legend::kSampleRise * k_);
        canvas_.lineTo(x + legend::kShaftEnd * k_, y - legend::kSampleRise * k_);
        canvas_.stroke();
        canvas_.moveTo(x + legend::kSwatchWidth * k_, y - legend::kSampleRise * k_);
        canvas_.lineTo(x + legend::kHeadBase * k_,
                       y - (legend::kSampleRise + legend::kHeadHalf) * k_);
        canvas_.lineTo(x + legend::kHeadBase * k_,
                       y + (legend::kHeadHalf - legend::kSampleRise) * k_);
        canvas_.closePath();
        canvas_.fill();
        flow("arrows", ": one unit along each axis, as the program projects it", indent, y, indent);
    }

private:
    // A swatch of the ring: the action's colour with its short name, and
    // the stripes of a run against an axis.
    void swatch(const Map& map, double x, double y, MoveCommand command)
    {
        const double w = legend::kSwatchWidth * k_;
        const double h = legend::kSwatchHeight * k_;
        const double top = y - legend::kSwatchRise * k_;
        canvas_.rectangle(x, top, w, h);
        setColour(actionColour(command));
        canvas_.fill();
        if (isAgainst(map, command)) {
            // The ring's circles, as lines along the swatch's foot.
            setColour(axisColour(map, axisOf(command)));
            canvas_.setLineWidth(1.0 * k_);
            for (int i = 0; i < 3; ++i) {
                const double at = top + h - (legend::kStripeFirst + legend::kStripeStep * i) * k_;
                canvas_.moveTo(x, at);
                canvas_.lineTo(x + w, at);
            }
            canvas_.stroke();
        }
        centredText(shortName(map, command), x + w / 2, top + legend::kNameDrop * k_, kTextSize,
                    true, labelColour(command));
    }
};

}  // namespace

void paintLegend(Canvas& canvas, const Layout& layout, const Map& map)
{
    Legend(canvas, layout).paint(map);
}

}  // namespace decisionMap
