#include "glwindow/shown_window.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <set>
#include <string>

namespace glwindow {

namespace {

// The windows whose display callback has run, by toolkit identifier.
std::set<int> drawn;

void noteDrawn()
{
    drawn.insert(glutGetWindow());
}

}  // namespace

void initToolkit(const char* name)
{
    int argc = 1;
    std::string own = name;
    char* argv[] = {own.data(), nullptr};
    glutInit(&argc, argv);
}

bool awaitShown(std::initializer_list<int> windows, std::chrono::milliseconds timeout)
{
    const int current = glutGetWindow();
    for (const int window : windows) {
        glutSetWindow(window);
        glutDisplayFunc(noteDrawn);
    }
    glutSetWindow(current);
    const auto allShown = [windows] {
        return std::all_of(windows.begin(), windows.end(),
                           [](int window) { return drawn.count(window) != 0; });
    };
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!allShown() && std::chrono::steady_clock::now() < deadline) {
        glutMainLoopEvent();
    }
    return allShown();
}

}  // namespace glwindow
