/*
 * Runs a two-step scale sequence that works from the design scale, not from the node's current
 * scale.
 */
#include "game/ui/PressFeedback.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "game/app/Globals.h"

namespace {
constexpr float kPressed = 0.95f;
constexpr float kPressStep = 0.1f;
}  // namespace

void pressFeedback(qm::Node* node) {
    // A design scale of 2 gives 1.9, then 2.
    const float s = designScale();
    node->runAction(qm::Sequence::create(qm::ScaleTo::create(kPressStep, kPressed * s),
                                         qm::ScaleTo::create(kPressStep, s)));
}
