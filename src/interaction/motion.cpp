#include "interaction/motion.h"

#include <GL/freeglut.h>

#include <cmath>
#include <iostream>

#include "interaction/classify.h"
#include "interaction/cube.h"

int lastX = -1;
int lastY = -1;

namespace {

// Step lengths in pixels; both bounds belong to the accepted range.
constexpr double kMinStep = 5.0;
constexpr double kMaxStep = 45.0;

constexpr const char* kStarLine = "**************************************************";

}  // namespace

DragStep measureStep(int refX, int refY, int x, int y)
{
    if (refX == -1 && refY == -1) {
        return {StepKind::First, 0.0, 0.0};
    }
    // Negated in integer arithmetic, so a level step gives +0 and never prints -0.
    const int dx = x - refX;
    const int dy = -(y - refY);
    const double motionX = dx;
    const double motionY = dy;
    const double stepLength = std::fabs(motionX) + std::fabs(motionY);
    if (stepLength < kMinStep) {
        return {StepKind::TooSmall, motionX, motionY};
    }
    if (stepLength > kMaxStep) {
        return {StepKind::Jump, motionX, motionY};
    }
    return {StepKind::Accepted, motionX, motionY};
}

const char* actionText(MoveCommand command)
{
    switch (command) {
    case kMoveXUp: return "Action= X_up";
    case kMoveXDown: return "Action= X_down";
    case kMoveYUp: return "Action= Y_up";
    case kMoveYDown: return "Action= Y_down";
    case kMoveZUp: return "Action= Z_up";
    case kMoveZDown: return "Action= Z_down";
    default: return "Action= UNKNOWN";
    }
}

void mouseMotion(int x, int y)
{
    const DragStep step = measureStep(lastX, lastY, x, y);
    if (step.kind == StepKind::TooSmall) {
        return;
    }
    lastX = x;
    lastY = y;
    if (step.kind != StepKind::Accepted) {
        return;
    }

    std::cout << std::endl << std::endl;
    std::cout << kStarLine << std::endl;
    std::cout << "mouse position, x=" << x << " y=" << y << std::endl;
    std::cout << "mouse motion, motionX=" << step.motionX << " motionY=" << step.motionY
              << std::endl;
    std::cout << " windowID=" << glutGetWindow() << std::endl;
    const MoveCommand command = classifyDrag(step.motionX, step.motionY);
    moveCube(command);
    std::cout << actionText(command) << std::endl << std::endl;
    std::cout << kStarLine << std::endl;
    glutPostRedisplay();
}
