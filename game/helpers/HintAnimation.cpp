/*
 * Moves and blinks a hand sprite that waits far off the screen at opacity 0 until a hint is asked
 * for. Both hand hints share that sprite, so each one stops the other's actions before it starts.
 * The round mark is only created and hidden here; callers reach it through roundIndicator().
 */
#include "game/helpers/HintAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"

using namespace qm;

HintAnimation* HintAnimation::create() { return createAutoreleased<HintAnimation>(); }

bool HintAnimation::init() {
    Layer::init();
    setTouchEnabled(true);

    hand_ = Sprite::create("Indication_Hand.png");
    hand_->setScale(designScale());
    hand_->setPosition(1000000, 1000000);
    addChild(hand_);
    hand_->setOpacity(0);

    round_ = Sprite::create("round-indication.png");
    round_->setScale(designScale());
    round_->setPosition(1000000, 1000000);
    addChild(round_);
    round_->setColor({255, 0, 0});
    round_->setOpacity(0);
    return true;
}

void HintAnimation::OneWayHintAnimation(float delay, float startX, float startY, float endX,
                                        float endY, int repeatCount, int moveSeconds) {
    hand_->stopAllActions();
    const Vec2 start{startX + 50 * unitX(), startY};
    const Vec2 end{endX + 50 * unitX(), endY};
    hand_->setPosition(start);
    hand_->runAction(Sequence::create(DelayTime::create(delay), Show::create()));
    // The hand jumps back to the start while hidden, so the child sees movement in one direction
    // only.
    auto* cycle = Sequence::create(MoveTo::create(float(moveSeconds), end), Hide::create(),
                                   Place::create(start), DelayTime::create(0.2f), Show::create());
    // The zero-length fade makes the hand opaque after the delay, as init and HideHint leave it at
    // opacity 0.
    hand_->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0, 255),
                                      Repeat::create(cycle, unsigned(repeatCount))));
}

void HintAnimation::BlinkHint(Vec2 point, float delay) {
    hand_->setScale(0);
    hand_->stopAllActions();
    hand_->runAction(
        Sequence::create(DelayTime::create(delay), ScaleTo::create(0, unitX(), unitY())));
    // A glide stopped between its Hide and its Show leaves the hand invisible, so it is switched
    // on again here.
    hand_->setVisible(true);
    hand_->setPosition(point);
    // The loop starts at once and does not wait for the delay. One round takes 1.5 s, so after a
    // delay of 2 s the hand appears 0.5 s into the second round, fully faded in.
    hand_->runAction(RepeatForever::create(Sequence::create(
        FadeIn::create(0.5f), DelayTime::create(0.5f), FadeOut::create(0.3f), DelayTime::create(0.2f))));
}

void HintAnimation::HideHint() {
    hand_->stopAllActions();
    hand_->setPosition(10000, 100000);
    hand_->setOpacity(0);
}

void HintAnimation::HideRoundHint() {
    round_->stopAllActions();
    round_->setPosition(10000, 100000);
    round_->setOpacity(0);
}
