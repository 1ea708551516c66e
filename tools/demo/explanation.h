#ifndef AXISDRAG_DEMO_EXPLANATION_H
#define AXISDRAG_DEMO_EXPLANATION_H

// What a report block's answer means, told from the block alone: its action
// line and the angles it printed, against the tolerance the program allows
// and the order X, Y, Z in which it tries the axes.

#include <string>

#include "common/report/report.h"
#include "include/report_format.h"

namespace demo {

// The axes' names, in the report's order.
using reportFormat::kAxisNames;

// The explanation of one answer: a sentence for the narration, and a short
// one for a caption.
struct Explanation {
    std::string text;
    std::string caption;
};

Explanation explain(const report::Block& block);

// A value as the report prints it: six significant digits.
std::string asReportPrints(double value);

// Degrees rounded to a tenth, never "-0.0".
std::string degreesToATenth(double value);

}  // namespace demo

#endif
