#include "game/levels/spa/tools/Cucumber.h"

#include "engine/scene/Sprite.h"

using namespace qm;

namespace spa {

void Cucumber::picked(Vec2 at) {
    spa.stopEyeBlink();
    spa.setItemOpacity(kCucumberPageTowel, kDimmed);
    spa.work().isShowerDone = false;
    spa.stopDrops();
    // A slice still sliding off the face from a page change follows the finger instead.
    held->stopAllActions();
    held->setZOrder(kCucumberPickedUpZ);
    held->setPosition(at.x, at.y + kCucumberPickedUp * unitY());
}

void Cucumber::released() {
    held->setZOrder(kCucumberOnFaceZ);
    const PageWork& work = spa.work();
    if (returnsToTray() && !work.cucumberOnEye[0] && !work.cucumberOnEye[1]) spa.setEyeBlink();
}

void Cucumber::moved(const ToolTouch& t) {
    PageWork& work = spa.work();
    for (int eye = 0; eye < 2; ++eye) {
        if (!eyeRect(eye).containsPoint(t.tip) || work.cucumberOnEye[std::size_t(eye)]) continue;
        work.cucumberOnEye[std::size_t(eye)] = true;
        held->setPosition(design(kCucumberRests[eye]));
        held->setZOrder(kCucumberOnFaceZ);
        work.cucumberPlaced[std::size_t(cucumber_)] = true;
        spa.stopEyeBlink();
        spa.touchEndAction();
        spa.setIsSFX();
        spa.tray().playToolSound("Cucumber put.mp3");
        // The eye rectangles overlap over the nose: a slice lands on the first eye only.
        break;
    }
    work.areCucumbersOn = work.cucumberOnEye[0] && work.cucumberOnEye[1];
    if (work.areCucumbersOn && spa.reward(cucumbersOn, kBurstDelay))
        spa.say("MASK FOR YOUR EYES .mp3");
}

}  // namespace spa
