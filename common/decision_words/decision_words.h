#ifndef AXISDRAG_MAP_DECISION_WORDS_H
#define AXISDRAG_MAP_DECISION_WORDS_H

// The program's decision said in words, made from its own constants
// (angleTolerance, againstPi) and its order, for everything that explains it:
// the map's legend, the page's text beside the map, the demonstration's
// narration.

#include <string>

namespace decisionWords {

// The angle tolerance in radians, three significant digits: "0.5".
std::string toleranceRadians();

// The same in the report's degrees, which it converts with againstPi, to a
// tenth: "28.6".
std::string toleranceDegrees();

// The axes in the order the decision tries them: "X, Y, Z".
std::string axisOrder();

// What a wedge holds and what decides where two hold a drag, as the legend
// sets them after "wedges" and "hatched".
std::string wedgeWords();
std::string overlapWords();

// Both in one sentence, as the page says them beside the map: "brackets are
// the wedges, within ...; the ring is hatched within two wedges, ...".
std::string ruleWords();

}  // namespace decisionWords

#endif
