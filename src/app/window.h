#ifndef AXISDRAG_APP_WINDOW_H
#define AXISDRAG_APP_WINDOW_H

// The program's one window, as main asks the toolkit for it. The tools that
// find and drive the window read these too.
constexpr const char* windowTitle = "Mouse-motion-event handler";
constexpr int windowWidth = 250;   // pixels
constexpr int windowHeight = 250;  // pixels
constexpr int windowX = 0;         // pixels from the screen's left edge
constexpr int windowY = 0;         // pixels from the screen's top edge

#endif
