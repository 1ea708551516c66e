/*
 * Filters pointer events into drag steps and carries each accepted one through report,
 * classification, cube move and redraw request. measureStep sorts an event by its distance from
 * the reference in lastX and lastY, and mouseMotion decides from that kind whether the reference
 * moves and whether anything else happens.
 */
#include "interaction/motion.h"

#include <GL/freeglut.h>

#include <cmath>
#include <iostream>

#include "interaction/classify.h"
#include "interaction/cube.h"
#include "report_format.h"

int lastX = -1;
int lastY = -1;

namespace {

// Step lengths in pixels; both bounds belong to the accepted range.
constexpr double kMinStep = 5.0;
constexpr double kMaxStep = 45.0;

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
    // From (100, 100) to (103, 98) the motion is (3, 2) and the length 5, just enough to be
    // accepted.
    const double stepLength = std::fabs(motionX) + std::fabs(motionY);
    if (stepLength < kMinStep) {
        return {StepKind::TooSmall, motionX, motionY};
    }
    if (stepLength > kMaxStep) {
        return {StepKind::Jump, motionX, motionY};
    }
    return {StepKind::Accepted, motionX, motionY};
}

void writeActionText(std::ostream& out, MoveCommand command)
{
    out << reportFormat::kActionLabel << reportFormat::actionName(command);
}

void mouseMotion(int x, int y)
{
    const DragStep step = measureStep(lastX, lastY, x, y);
    if (step.kind == StepKind::TooSmall) {
        return;
    }
    // The reference moves before the kind is tested again, so after a first event or a jump the
    // next step is measured from here.
    lastX = x;
    lastY = y;
    if (step.kind != StepKind::Accepted) {
        return;
    }

    using namespace reportFormat;
    std::cout << std::endl << std::endl;
    std::cout << kStarLine << std::endl;
    std::cout << kPositionX << x << kPositionY << y << std::endl;
    std::cout << kMotionX << step.motionX << kMotionY << step.motionY << std::endl;
    std::cout << kWindowId << glutGetWindow() << std::endl;
    const MoveCommand command = classifyDrag(step.motionX, step.motionY);
    // kMoveNone leaves the cube in place, yet the action line and the redraw request still follow.
    moveCube(command);
    writeActionText(std::cout, command);
    std::cout << std::endl << std::endl;
    std::cout << kStarLine << std::endl;
    glutPostRedisplay();
}
