#ifndef AXISDRAG_MAP_MAP_LAYOUT_H
#define AXISDRAG_MAP_MAP_LAYOUT_H

// Where the decision map's picture puts things. Every length is designed for
// a picture 500 pixels wide and grows with the width; the constants here are
// in those design pixels, to be multiplied by Layout::scale.

namespace decisionMap {

// Where a picture of the given width puts things, pixels from the top-left
// corner with y downward.
struct Layout {
    int width;
    int height;
    double scale;    // width / 500: every length below grows with it
    double centreX;  // the centre of the directions
    double centreY;
    double ringInner;  // the coloured ring of directions, radii
    double ringOuter;
    // Runs against an axis are striped from ringInner out to patternOuter;
    // the runs' names lie between labelInner and ringOuter. Between the two
    // every run shows its plain colour.
    double patternOuter;
    double labelInner;
    double compareInner;  // the compared rule's ring inside it, radii
    double compareOuter;
};

Layout layoutFor(int width);

// Text sizes. The page draws the map 380 pixels wide on the desktop and some
// 366 on a 390-pixel phone, so 17 is 12.9 and 12.4 CSS pixels there: the
// least any of the map's text may be.
constexpr double kTextSize = 17.0;
constexpr double kLetterSize = 18.0;  // the axes' letters

// Lines of wrapped text, baseline to baseline.
constexpr double kLineStep = 21.0;

// The subtitle's and the legend's margins, left and right.
constexpr double kSideMargin = 14.0;

// The dashes of a wedge round an axis's opposite, on the picture and in the
// legend: on, then off.
constexpr double kWedgeDash[2] = {4.0, 2.5};

// The legend under the ring: a row for each axis, along it in the first
// column and against it in the second, then a row each for no axis, the
// hatching, the wedges and the arrows. Each row is a swatch and its words,
// set on a baseline.
namespace legend {

constexpr double kBelowRing = 65.0;            // the first baseline, below the ring's foot
constexpr double kRowStep = 26.0;              // from a row's last baseline to the next row's
constexpr double kColumns[2] = {16.0, 256.0};  // the swatches' left edges
constexpr double kWordsIndent = 44.0;          // from a swatch's left edge to its words
constexpr double kSwatchWidth = 36.0;          // also the samples' of the wedges and the arrow
constexpr double kSwatchHeight = 24.0;
constexpr double kSwatchRise = 17.0;   // from the baseline up to a swatch's top
constexpr double kNameDrop = 10.0;     // from a swatch's top to the middle of its name
constexpr double kStripeFirst = 1.0;   // a run against an axis: its first stripe above the foot
constexpr double kStripeStep = 2.0;    // the stripes apart
constexpr double kSampleRise = 5.0;    // the wedges' and the arrow's lines above the baseline
constexpr double kSolidEnd = 15.0;     // the solid wedge's end, from the swatch's left edge
constexpr double kDashedStart = 20.0;  // the dashed one's start
constexpr double kShaftEnd = 26.0;     // the arrow's shaft's end
constexpr double kHeadBase = 25.0;     // where its head begins
constexpr double kHeadHalf = 5.5;      // half the head's height

}  // namespace legend

}  // namespace decisionMap

#endif
