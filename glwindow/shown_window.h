#ifndef AXISDRAG_GLWINDOW_SHOWN_WINDOW_H
#define AXISDRAG_GLWINDOW_SHOWN_WINDOW_H

// Toolkit windows that code drives itself, without the toolkit's main loop:
// the toolkit started, and a wait until the server has shown the windows.

#include <chrono>
#include <initializer_list>

namespace glwindow {

// Starts the toolkit for a process that calls itself name; the toolkit takes
// none of the process's own command-line arguments.
void initToolkit(const char* name);

// Gives each window a display callback that only notes that it was drawn,
// then pumps the toolkit's events until every one has been drawn once (the
// server has shown it and the toolkit has set its viewport from it), at most
// for timeout. Returns whether all were shown. The callbacks stay, so that
// pumping events later never runs anyone's display behind the caller's
// back; the current window is left as it was.
bool awaitShown(std::initializer_list<int> windows, std::chrono::milliseconds timeout);

}  // namespace glwindow

#endif
