#include "marks.h"

#include <cmath>

#include "include/camera_state.h"
#include "include/report_format.h"

namespace webpage {

namespace {

struct ViewMark {
    Mark mark;
    ViewKey view;
};

// The newest marks, the newest last.
constexpr std::size_t kMaxMarks = 200;
std::vector<ViewMark> marks;
std::size_t made = 0;

}  // namespace

void markStep(const report::Block& block)
{
    // Printed while the step is handled, so in the view on screen.
    if (marks.size() == kMaxMarks) {
        marks.erase(marks.begin());
    }
    marks.push_back(
        {{std::atan2(block.motionY, block.motionX), reportFormat::commandNamed(block.action),
          static_cast<double>(block.motionX), static_cast<double>(block.motionY)},
         viewNow()});
    ++made;
}

ViewKey viewNow()
{
    return {camera.eyeX, camera.eyeY, camera.eyeZ};
}

std::vector<Mark> marksOf(const ViewKey& view)
{
    std::vector<Mark> of;
    for (const ViewMark& m : marks) {
        if (m.view == view) {
            of.push_back(m.mark);
        }
    }
    return of;
}

std::size_t marksMade()
{
    return made;
}

}  // namespace webpage
