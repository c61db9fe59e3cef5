/*
 * Combs the customer's back hair with the two hair hands in place of the usual work hand, then
 * puts fresh hair on the customer once the work is over.
 */
#include "game/levels/tailoring/tools/Comb.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/levels/tailoring/tools/Workshop.h"

namespace dressup {

void Comb::work(const WorkRow& row) {
    qm::Sprite* leftHand = shop_.sprite(Part::HairHandLeft);
    shop_.sprite(Part::WorkHand)->setVisible(false);
    leftHand->setVisible(true);
    shop_.sprite(Part::HairHandRight)->setVisible(true);
    shop_.sprite(Part::BackView)->setPosition(design(kHairBackAt));
    qm::Sprite* backHair = shop_.sprite(Part::BackHair);
    backHair->setVisible(true);
    moveBy(backHair, {kBackHairShift, 0});
    leftHand->runAction(frames(row.frames, row.loops));
    // Hand and hair run separate animations with their own loop counts; neither ends the work,
    // which is timed by the row's nextStep alone.
    backHair->runAction(frames(kCombedHairFrames, kCombedHairLoops));
    shop_.endWorkAfter(row.nextStep);
}

void Comb::changeCustomer() {
    // The combing left the old hair moved and on another frame; a fresh one takes its place.
    qm::Node* customer = shop_.customer();
    customer->removeChild(shop_.sprite(Part::BackHair));
    qm::Sprite* hair = qm::Sprite::create(kBackHairFile);
    hair->setScale(1);
    customer->addChild(hair, kBackHairZ);
    hair->setPosition(design(kBackHairAt));
    // Later lookups of BackHair must find the new sprite, as the old one has left the customer.
    // Nothing should look the part up between the removal and this line.
    shop_.replace(Part::BackHair, hair);
    shop_.sprite(Part::Cap)->setVisible(false);
    hair->setVisible(true);
    shop_.sprite(Part::FrontHair)->setVisible(true);
}

}  // namespace dressup
