/*
 * Runs the cutting on the stage and, on a separate timer, swaps the customer's dress for the new
 * clothes.
 */
#include "game/levels/tailoring/tools/Scissors.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/levels/tailoring/tools/Workshop.h"

namespace dressup {

void Scissors::used() {
    // Counted from the drop, not from the end of the work, so the change falls independently of
    // the row's nextStep.
    after(kDressChangeDelay, "Dress_change", [this] { Dress_change(); });
    slotSprite()->setPosition(drag_.home());
    putAwayForTheTailor();
}

void Scissors::work(const WorkRow& row) {
    qm::Sprite* hand = shop_.sprite(Part::WorkHand);
    shop_.sprite(Part::StageScissors)->setVisible(true);
    hand->setScaleX(unitX());
    // Takes back the lift that Tailor_Expression gives the back view just before this work.
    moveBy(shop_.sprite(Part::BackView), {0, -kWorkLift * unitY()});
    hand->setPosition(design(kCutHandAt));
    hand->runAction(frames(row.frames, row.loops));
    shop_.endWorkAfter(row.nextStep);
}

void Scissors::Dress_change() {
    shop_.sprite(Part::PlainDress)->setVisible(false);
    shop_.sprite(Part::Trousers)->setVisible(true);
    shop_.sprite(Part::Shirt)->setVisible(true);
}

}  // namespace dressup
