/*
 * Fades the dark circles under the tip and ends the step once both are gone. moved() builds three
 * handlers and passes them with the tip to darkCircles_, which decides what was touched. The
 * handlers add the rubbing sound, the burst on a circle taken away and the check for the end.
 */
#include "game/levels/spa/tools/UnderEyeRemover.h"

#include "engine/scene/Sprite.h"

using namespace qm;

namespace spa {

UnderEyeRemover::UnderEyeRemover(SpaLevel& level, Sprite* picture,
                                 const std::array<Sprite*, 2>& darkCircles,
                                 const std::array<Sprite*, 2>& indicators)
    : SpaTool(level, picture) {
    for (std::size_t i = 0; i < darkCircles.size(); ++i)
        darkCircles_.add({darkCircles[i], indicators[i], std::nullopt});
}

void UnderEyeRemover::picked(Vec2 at) {
    darkCircles_.showIndicators();
    held->setPosition(at);
}

void UnderEyeRemover::released() { darkCircles_.hideIndicators(); }

void UnderEyeRemover::moved(const ToolTouch& t) {
    SpotSet::Handlers on;
    on.rubbed = [this](std::size_t) {
        spa.tray().playThrottled("dark circle Remove.mp3", kDarkCircleSoundThrottle);
    };
    on.taken = [this](std::size_t i) {
        spa.burst(darkCircles_[i].sprite->getPosition(), kBurstDelay);
    };
    on.reached = [this](std::size_t) {
        // The earned() check keeps further moves over the finished circles from putting the tool
        // down and saying the line again.
        if (!darkCircles_.allGone() || spa.earned(darkCirclesRemoved)) return;
        spa.earn(darkCirclesRemoved);
        spa.touchEndAction();
        spa.say("ALL THE DARK CIRCLES ARE GONE .mp3");
    };
    darkCircles_.touch(t.tip, on);
}

}  // namespace spa
