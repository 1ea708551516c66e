// Prints the report block the tests' model gives for one accepted drag step
// in the starting view, in the program's first window: scripts/lint compares
// it with the example in README.md.
//
// usage: axisdrag-model-report X Y MOTION_X MOTION_Y
//   the mouse position (window pixels, y downward) and the drag step
//   (pixels, motionY positive upward)
#include <cstdlib>
#include <iostream>
#include <string>

#include "model/orbit.h"
#include "model/report.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: axisdrag-model-report X Y MOTION_X MOTION_Y\n";
        return 2;
    }
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        const long value = std::strtol(argv[i + 1], &end, 10);
        if (end == argv[i + 1] || *end != '\0' || value < -100000 || value > 100000) {
            std::cerr << "axisdrag-model-report: not a whole number: " << argv[i + 1] << "\n";
            return 2;
        }
        values[i] = static_cast<int>(value);
    }
    std::cout << model::renderBlock(
        model::reportBlock(model::startView(), values[0], values[1], values[2], values[3]));
    return 0;
}
