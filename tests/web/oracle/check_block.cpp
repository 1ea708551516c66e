// axisdrag-web-oracle check-block STEPS < BLOCK
//     checks one report block printed in the view after STEPS orbit steps
//     against the model's; prints the lines that differ, exit status 1 if any.
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "commands.h"
#include "common/report/report.h"
#include "model/decision.h"
#include "model/orbit.h"
#include "model/report.h"

namespace oracle {

int checkBlock(int steps)
{
    const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
    const std::vector<report::Block> blocks = report::parse(text);
    if (blocks.size() != 1) {
        complain() << blocks.size() << " blocks, not one\n";
        return 2;
    }
    const report::Block& block = blocks.front();
    const std::vector<model::Line> expected =
        model::reportBlock(model::orbitView(steps), block.x, block.y, block.motionX, block.motionY);
    int wrong = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string printed = i < block.lines.size() ? block.lines[i] : "(none)";
        if (!model::matches(printed, expected[i], false)) {
            std::cout << "line " << i + 1 << ": printed \"" << printed << "\", the model's \""
                      << model::render(expected[i]) << "\"\n";
            ++wrong;
        }
    }
    return wrong == 0 ? 0 : 1;
}

}  // namespace oracle
