#include "decision_words.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "src/interaction/classify.h"

namespace decisionWords {

std::string toleranceRadians()
{
    std::ostringstream text;
    text << std::setprecision(3) << angleTolerance();
    return text.str();
}

std::string toleranceDegrees()
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << angleTolerance() * 180.0 / againstPi();
    return text.str();
}

std::string axisOrder()
{
    return "X, Y, Z";
}

std::string wedgeWords()
{
    return "within " + toleranceRadians() + " rad of an axis (solid) or its opposite (dashed)";
}

std::string overlapWords()
{
    return "within two wedges, order " + axisOrder() + " decides";
}

std::string ruleWords()
{
    return "brackets are the wedges, " + wedgeWords() + "; the ring is hatched " + overlapWords();
}

}  // namespace decisionWords
