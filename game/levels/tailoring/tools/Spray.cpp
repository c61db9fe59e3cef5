/*
 * Animates the spraying at the stage, then dresses the customer with the trims, the shoulder piece
 * and a sparkle.
 */
#include "game/levels/tailoring/tools/Spray.h"

#include "engine/actions/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/levels/tailoring/tools/Workshop.h"

namespace dressup {

void Spray::work(const WorkRow& row) {
    qm::Sprite* hand = shop_.sprite(Part::WorkHand);
    qm::Sprite* spray = shop_.sprite(Part::StageSpray);
    spray->setVisible(true);
    moveBy(spray, {0, kWorkLift * unitY()});
    // Cancels the lift from Tailor_Expression for the back view, while the spray itself is raised
    // by the same amount.
    moveBy(shop_.sprite(Part::BackView), {0, -kWorkLift * unitY()});
    hand->setScaleX(1);
    hand->setPosition(design(kSprayHandAt));
    hand->runAction(frames(row.frames, row.loops));
    shop_.endWorkAfter(row.nextStep);
}

void Spray::changeCustomer() {
    shop_.sprite(Part::UpperGoldenTrim)->setVisible(true);
    qm::ParticleSystem* sparkle = qm::ParticleSystem::create(kSparkleOnTrims);
    sparkle->setPosition(design(kSparkleOnTrimsAt));
    sparkle->setScale(1);
    // The sparkle becomes a child of the customer and no pointer to it is kept here, so it moves
    // and goes with the customer.
    shop_.customer()->addChild(sparkle, kSparkleOnTrimsZ);
    shop_.sprite(Part::ShoulderPiece)->setVisible(true);
    shop_.sprite(Part::GoldenTrim)->setVisible(true);
}

}  // namespace dressup
