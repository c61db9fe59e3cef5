/*
 * Builds ready-made motions for nodes and menu items, and two timed actions that swap a picture or
 * play a sound inside a sequence. EntryAction reads the node's current position as its home,
 * chooses a motion by kind and runs it after the delay; the jelly effects animate button scale in
 * the same way. Scales settle on designScale, not on the scale the node had before, so the effects
 * suit nodes that rest at that scale.
 */
#include "game/ui/EntryEffects.h"

#include <algorithm>
#include <array>

#include "engine/actions/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"

using namespace qm;

namespace {

// The ease swings past home before it settles there; 1.0f is the period of that swing.
FiniteTimeAction* elasticBackTo(float duration, Vec2 home) {
    return EaseElasticOut::create(MoveTo::create(duration, home), 1.0f);
}

// The ease pulls back a little first, then speeds off to the target.
FiniteTimeAction* backInTo(float duration, Vec2 target) {
    return EaseBackIn::create(MoveTo::create(duration, target));
}

// The sixteen shake targets as offsets: x in unitX, y in unitY, except the fourth move whose
// y offset is H / 1024 points. The last move lands exactly on the start.
Sequence* shakeMoves(Vec2 p) {
    const float ux = unitX(), uy = unitY();
    const float h1024 = My_ScreenSize.height / 1024.0f;
    struct Offset { float x, y; };
    constexpr std::array<Offset, 15> offsets = {{{3, 3}, {0, -4}, {-5, 0}, {3, 0}, {3, 3},
                                                 {0, -5}, {-5, 0}, {3, 3}, {0, -4}, {-5, 0},
                                                 {3, 3}, {3, 3}, {0, -4}, {-5, 0}, {3, 3}}};
    std::vector<FiniteTimeAction*> moves;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // The fourth entry's 0 is never used: in a window 2048 high that move rises by 2 points,
        // whatever unitY is. Each target is measured from p, so the offsets do not add up from
        // move to move.
        float dy = i == 3 ? h1024 : offsets[i].y * uy;
        moves.push_back(MoveTo::create(0.03f, {p.x + offsets[i].x * ux, p.y + dy}));
    }
    moves.push_back(MoveTo::create(0.03f, p));
    return Sequence::create(moves);
}

}  // namespace

void EntryEffects::EntryAction(Node* node, float duration, float delay, int kind) {
    // The range check relies on JellySquash being the highest kind.
    if (!node || kind < 0 || kind > JellySquash) return;
    // Call this while the node stands at its resting place; during another move, the point it is
    // passing would become its home.
    const Vec2 p = node->getPosition();
    const float W = My_ScreenSize.width, H = My_ScreenSize.height;
    const float s = designScale();
    FiniteTimeAction* effect = nullptr;
    switch (kind) {
        case ElasticFromTop:
            // The node jumps a full window height away at once, before the delay, so it waits out
            // there and not at home.
            node->setPositionY(p.y + H);
            effect = elasticBackTo(duration, p);
            break;
        case ElasticFromBottom:
            node->setPositionY(p.y - H);
            effect = elasticBackTo(duration, p);
            break;
        case ElasticFromLeft:
            node->setPositionX(p.x - W);
            effect = elasticBackTo(duration, p);
            break;
        case ElasticFromRight:
            node->setPositionX(p.x + W);
            effect = elasticBackTo(duration, p);
            break;
        // Exits leave the node where it is during the delay and a full window away afterwards;
        // nothing here hides or removes it.
        case ExitToTop: effect = backInTo(duration, {p.x, p.y + H}); break;
        case ExitToBottom: effect = backInTo(duration, {p.x, p.y - H}); break;
        case ExitToLeft: effect = backInTo(duration, {p.x - W, p.y}); break;
        case ExitToRight: effect = backInTo(duration, {p.x + W, p.y}); break;
        // Each half of a pulse takes the full duration, so 0.2 gives 0.4 seconds in all.
        case PulseShrink:
            effect = Sequence::create(ScaleTo::create(duration, 0.8f * s), ScaleTo::create(duration, s));
            break;
        case PulseGrow:
            effect = Sequence::create(ScaleTo::create(duration, 1.1f * s), ScaleTo::create(duration, s));
            break;
        case Shake:
            // Moves still running would pull against the shake's own. The shake ignores duration:
            // sixteen moves of 0.03 take 0.48 seconds.
            node->stopAllActions();
            effect = shakeMoves(p);
            break;
        case JellySquash:
            // The squash ignores the delay and starts at once.
            node->runAction(Sequence::create(
                ScaleTo::create(duration, 1.2f * s, s), ScaleTo::create(duration, s, 1.2f * s),
                ScaleTo::create(duration, 1.2f * s, s), ScaleTo::create(duration, s, 1.2f * s),
                ScaleTo::create(duration, s)));
            // effect is still null for this kind, so it must not reach the shared sequence below.
            return;
    }
    node->runAction(Sequence::create(DelayTime::create(delay), effect));
}

// One round lasts the pause plus two pulses and repeats until the item's actions are stopped. A
// second call would add a second loop on the same scale.
void JellyEffects::Indication_Circle_Large(MenuItemImage* item, float pulse, float pause) {
    if (!item) return;
    item->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(pause), ScaleTo::create(pulse, 1.15f * unitX(), 1.15f * unitY()),
        ScaleTo::create(pulse, designScale()))));
}

// The stretch runs first although settle is the first of the two times.
void JellyEffects::ShakingJelly_Square_menu(MenuItem* item, float settle, float stretch) {
    if (!item) return;
    item->runAction(Sequence::create(ScaleTo::create(stretch, unitX(), 1.4f * unitY()),
                                     EaseBackOut::create(ScaleTo::create(settle, designScale()))));
}

ImageChangeAction* ImageChangeAction::create(const std::string& file, float delay) {
    return qm::createAutoreleased<ImageChangeAction>(file, delay);
}

bool ImageChangeAction::init(const std::string& file, float duration) {
    file_ = file;
    setDuration(duration);
    return true;
}

// Clearing both fields lets the same action run again, for instance inside a repeat.
void ImageChangeAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    swapped_ = false;
    progress_ = 0;
}

// The swap happens on the step where the delay runs out, in the same frame as whatever the
// caller's sequence does next (usually a show). Stopped earlier, the action leaves the rest of
// the wait and the swap on the target by themselves, so the swap still happens on time.
void ImageChangeAction::update(double t) {
    // Recorded before the early return, because stop works out the remaining wait from it.
    progress_ = t;
    if (t < 1 || swapped_ || !target_) return;
    swapped_ = true;
    showImage(target_);
}

void ImageChangeAction::stop() {
    if (!swapped_ && target_) {
        // A sequence drives its children by progress alone, so their elapsed time stays 0.
        const float left = float(std::max(0.0, durationExact() * (1 - progress_)));
        Animation* frame = Animation::create({file_}, 0.1f);
        // Otherwise the old picture would come back when the one-frame animation ends.
        frame->setRestoreOriginalFrame(false);
        target_->runAction(Sequence::create(DelayTime::create(left), Animate::create(frame)));
        // Keeps a second stop from queuing the swap again.
        swapped_ = true;
    }
    ActionInterval::stop();
}

// Targets that are not sprites are left unchanged.
void ImageChangeAction::showImage(Node* target) const {
    if (auto* sprite = dynamic_cast<Sprite*>(target)) sprite->setTexture(file_);
}

ImageChangeAction* ImageChangeAction::clone() const { return create(file_, getDuration()); }

// The duration is not taken from the sound: the sound is cut when the action stops, so it must be
// at least as long as the part to be heard.
SoundAction* SoundAction::create(const std::string& file, float duration) {
    return qm::createAutoreleased<SoundAction>(file, duration);
}

bool SoundAction::init(const std::string& file, float duration) {
    file_ = file;
    setDuration(duration);
    return true;
}

void SoundAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The id is kept so that stop ends this playing and not another of the same file.
    id_ = Audio::instance().playEffect(file_);
}

void SoundAction::stop() {
    ActionInterval::stop();
    Audio::instance().stopEffect(id_);
}

// A sound has no backward form, so the reverse plays it as usual.
SoundAction* SoundAction::reverse() const { return create(file_, getDuration()); }
SoundAction* SoundAction::clone() const { return create(file_, getDuration()); }
