#include "map_animation.h"

#include <string>

#include "map_picture.h"
#include "src/camera/camera.h"
#include "tools/cli/cli.h"
#include "tools/pictures/animation.h"

namespace mapTool {

namespace {

const char* const kTool = "axisdrag-map";

// How long each frame of an animation is shown.
constexpr driver::Duration kFrameDelay{100};

}  // namespace

void animate(const Options& options, const MapChoice& choice)
{
    const decisionMap::Layout layout = decisionMap::layoutFor(options.size);
    pictures::Animation gif(options.animation, layout.width, layout.height);
    const int frames = (kOrbitStepsPerTurn + options.frameEvery - 1) / options.frameEvery;
    cli::ProgressLine progress(kTool, cli::chatty(options.quiet));
    initCamera();
    for (int step = 0; step < kOrbitStepsPerTurn; ++step) {
        if (step % options.frameEvery == 0) {
            progress.show(options.animation + ": frame " +
                          std::to_string(step / options.frameEvery + 1) + " of " +
                          std::to_string(frames));
            gif.add(mapTool::renderMap(pictureOfCurrentView({step, {}}, choice), options.size),
                    kFrameDelay);
        }
        stepOrbit(camera);
    }
    gif.finish();
    progress.clear();
    if (cli::chatty(options.quiet)) {
        cli::say(kTool, "wrote " + options.animation + ": " + std::to_string(gif.frames()) +
                            " frames over one orbit");
    }
}

}  // namespace mapTool
