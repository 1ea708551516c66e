// The program's own rule: its decideDrag, as the program calls it.
#include "common/decision_words.h"
#include "rule.h"

namespace rules {

extern const Rule kProgram;
const Rule kProgram = {"program",
                       "the program's own: the first of X, Y, Z along or against within " +
                           decisionWords::toleranceRadians() + " rad of the drag",
                       decideDrag};

}  // namespace rules
