#ifndef AXISDRAG_APP_WINDOW_H
#define AXISDRAG_APP_WINDOW_H

// The program's one window, as main asks the toolkit for it. The tools that
// find and drive the window read these too.
constexpr const char* windowTitle = "Mouse-motion-event handler";
constexpr int windowWidth = 250;   // pixels
constexpr int windowHeight = 250;  // pixels
constexpr int windowX = 0;         // pixels from the screen's left edge
constexpr int windowY = 0;         // pixels from the screen's top edge

// Asks the toolkit, once glutInit has taken its options, for a window of the
// program's kind: RGB, double-buffered, titled windowTitle, of the given size
// at the given place, the program's own unless given. Size and place are set
// after glutInit, so no command line changes them. Returns the toolkit's id
// of the window, which is then the current one.
int createProgramWindow(int width = windowWidth, int height = windowHeight, int x = windowX,
                        int y = windowY);

#endif
