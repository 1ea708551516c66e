#ifndef AXISDRAG_DEMO_SCENARIO_H
#define AXISDRAG_DEMO_SCENARIO_H

// The demonstration's scenario, played against the real program. In the
// starting view a probe drag straight up makes the report print where the
// axes lie on screen; then one drag along and one against each of them, and
// one straight right. A key starts the camera's orbit and a second one stops
// it; in the turned view a new probe reads the turned axes, and the drags
// along and against each are made again. Every answer is told from the report
// block the drag printed.

#include <string>

#include "options.h"

namespace demo {

// A line of narration on standard error, beginning with "demo: ", unless
// narration is switched off.
void narrate(const std::string& text);
void setNarrated(bool narrated);

// Plays the whole scenario on display (empty: a private Xvfb); the exit
// status of the demonstration. Throws driver::Error when the program or
// the display fails it.
int playDemonstration(const Options& options, const std::string& display);

}  // namespace demo

#endif
