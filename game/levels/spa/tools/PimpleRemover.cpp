/*
 * Pops pimples one by one as the tool's tip reaches them, and ends the step when none is left.
 * `SpotSet` finds and removes the spots; the handler adds burst and sound.
 */
#include "game/levels/spa/tools/PimpleRemover.h"

#include "engine/scene/Sprite.h"

using namespace qm;

namespace spa {

PimpleRemover::PimpleRemover(SpaLevel& level, Sprite* picture,
                             const std::array<Sprite*, kPimples>& pimples,
                             const std::array<Sprite*, kPimples>& indicators)
    : SpaTool(level, picture) {
    for (std::size_t i = 0; i < pimples.size(); ++i) {
        const Size size = pimples[i]->getContentSize();
        const Vec2 c = pimples[i]->getPosition();
        // The area is twice the sprite's size around its position: 10 by 20 at (100, 200) gives x
        // 90 to 110, y 180 to 220.
        pimples_.add({pimples[i], indicators[i],
                      Rect(c.x - size.width, c.y - size.height, 2 * size.width, 2 * size.height)});
    }
}

void PimpleRemover::picked(Vec2 at) {
    pimples_.showIndicators();
    held->setPosition(at);
}

void PimpleRemover::released() { pimples_.hideIndicators(); }

void PimpleRemover::moved(const ToolTouch& t) {
    pimples_.touch(t.tip, {[this](std::size_t i) {
                               Sprite* pimple = pimples_[i].sprite;
                               spa.faceBurst("New_pimple.plist", pimple->getPosition());
                               // Parked only after the burst has used its position.
                               pimple->setPosition(kParked);
                               spa.setIsSFX();
                               spa.tray().playToolSound("pimple remove.mp3");
                           },
                           nullptr, nullptr});
    // The milestone check keeps the ending from running again on later moves.
    if (pimples_.anyPresent() || spa.earned(pimplesRemoved)) return;
    spa.touchEndAction();
    // The release just cut the pop sound, so it is started again.
    spa.tray().playToolSound("pimple remove.mp3");
    spa.reward(pimplesRemoved, kBurstDelay);
    spa.say("HEY NO MORE PIMPLES ON YOUR FACE .mp3");
}

}  // namespace spa
