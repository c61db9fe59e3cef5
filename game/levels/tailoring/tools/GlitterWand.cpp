/*
 * Shows the wand on the stage and animates the work hand, then turns on the two star shines when
 * the work is done.
 */
#include "game/levels/tailoring/tools/GlitterWand.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/levels/tailoring/tools/Workshop.h"

namespace dressup {

void GlitterWand::work(const WorkRow& row) {
    qm::Sprite* hand = shop_.sprite(Part::WorkHand);
    shop_.sprite(Part::StageGlitter)->setVisible(true);
    // An absolute position, so the lift from Tailor_Expression has no effect on it.
    shop_.sprite(Part::BackView)->setPosition(design(kGlitterBackAt));
    hand->setScaleX(1);
    hand->setPosition(design(kSprayHandAt));
    hand->runAction(frames(row.frames, row.loops));
    shop_.endWorkAfter(row.nextStep);
}

void GlitterWand::changeCustomer() {
    shop_.sprite(Part::StarShine1)->setVisible(true);
    shop_.sprite(Part::StarShine2)->setVisible(true);
}

}  // namespace dressup
