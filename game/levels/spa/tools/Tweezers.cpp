/*
 * Plucks the brow hairs the tip touches, bursts once for each finished brow and closes the step
 * when both are bare. The constructor adds the hairs to hairs_ right brow first, and a hair's
 * index there is also its index in pluckPoints_. moved() passes the tip to hairs_, whose callback
 * shows the hair's burst and plays the pluck, and then looks for finished brows.
 */
#include "game/levels/spa/tools/Tweezers.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using namespace qm;

namespace spa {

Tweezers::Tweezers(SpaLevel& level, Sprite* picture, const std::array<Sprite*, kHairs>& hairs,
                   const std::array<Sprite*, 2>& browIndicators)
    : SpaTool(level, picture) {
    const float side = kPluckSide * designScale();
    for (int k = 0; k < kHairs; ++k) {
        const Vec2 p = design(kPluckPoints[k]);
        pluckPoints_[std::size_t(k)] = p;
        hairs_.add({hairs[std::size_t(k)], browIndicators[k < kRightHairs ? 0 : 1],
                    Rect(p.x - kPluckHalf * unitX(), p.y - kPluckHalf * unitY(), side, side)});
    }
}

void Tweezers::picked(Vec2 at) {
    hairs_.showIndicators();
    if (hairs_.anyPresent()) spa.stopEyeBlink();
    held->setPosition(at);
}

void Tweezers::released() { hairs_.hideIndicators(); }

void Tweezers::moved(const ToolTouch& t) {
    hairs_.touch(t.tip, {[this](std::size_t k) {
                             spa.faceBurst("eyebrow_pra.plist", pluckPoints_[k]);
                             setEyeBrowRemoverAnimation();
                         },
                         nullptr, nullptr});

    // The ranges leave out their end: with 7 right hairs of 12, indices 0 to 6 are the right brow
    // and 7 to 11 the left, the same split the constructor uses for the indicators.
    const bool right = hairs_.allGone(0, kRightHairs);
    const bool left = hairs_.allGone(kRightHairs, kHairs);
    if (right && !rightBrowDone_) {
        rightBrowDone_ = true;
        spa.burst(design(kRightBrowDone), 0);
    }
    if (left && !leftBrowDone_) {
        leftBrowDone_ = true;
        spa.burst(design(kLeftBrowDone), 0);
    }
    if (right && left && !spa.earned(browsPlucked)) {
        spa.touchEndAction();
        spa.earn(browsPlucked);
        spa.scheduleLateVocal(kBrowsLineDelay);
        spa.hideHint();
    }
}

void Tweezers::setEyeBrowRemoverAnimation() {
    spa.setIsSFX();
    spa.tray().playToolSound("plucker.mp3");
    // One remainder out of kHurtChance passes: with a chance of 4, a draw of 5 leaves 1 and the
    // line is said, while a draw of 6 leaves 2 and it is not.
    if (random::next() % kHurtChance == 1 && !hurtLineSaid_) {
        hurtLineSaid_ = true;
        spa.say("A AW IT HURTS .mp3");
    }
    held->runAction(Animate::create(Animation::create(
        {"phase1_Use_twizzer_2.png", "phase1_Use_twizzer_1.png"}, kTweezersFrame, 2)));
}

}  // namespace spa
