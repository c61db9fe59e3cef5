/*
 * Animates the left hair hand while two independent sequences raise the dust and remove the
 * moustache. All three start together, and their delays count from the start of the work.
 */
#include "game/levels/tailoring/tools/HairTrimmer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/levels/tailoring/tools/Workshop.h"

namespace dressup {

void HairTrimmer::work(const WorkRow& row) {
    qm::Sprite* back = shop_.sprite(Part::BackView);
    qm::Sprite* leftHand = shop_.sprite(Part::HairHandLeft);
    shop_.sprite(Part::WorkHand)->setVisible(false);
    leftHand->setVisible(true);
    shop_.sprite(Part::HairHandRight)->setVisible(true);
    back->setPosition(design(kHairBackAt));
    // A shift from where the hand stands, not a fixed place, so running it again would move the
    // hand further.
    moveBy(leftHand, design(kTrimmerHandShift));
    // Behind the tailor's back, and it stays there for the comb.
    shop_.stage()->reorderChild(leftHand, back->getZOrder() - 1);
    leftHand->runAction(frames(row.frames, row.loops));
    // Show and Hide frame the animation, so the dust is seen only while its frames play.
    shop_.sprite(Part::ShavingDust)
        ->runAction(qm::Sequence::create(qm::DelayTime::create(kShavingDustDelay),
                                         qm::Show::create(),
                                         frames(kShavingDustFrames, kShavingDustLoops),
                                         qm::Hide::create()));
    // The moustache goes on its own delay, so changing the dust's timing does not move this moment
    // along with it.
    shop_.sprite(Part::Moustache)
        ->runAction(qm::Sequence::create(qm::DelayTime::create(kMoustacheGoneDelay),
                                         qm::Hide::create()));
    shop_.endWorkAfter(row.nextStep);
}

}  // namespace dressup
