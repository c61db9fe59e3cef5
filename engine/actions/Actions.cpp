/*
 * Implements actions that change a node over time, and those that combine or reshape other
 * actions. An interval leaf typically captures the node's state in startWithTarget() and then
 * computes an absolute value from that state and the progress t, so no error builds up from frame
 * to frame. Composites turn t into seconds of their own duration, give children their share, and
 * call startWithTarget(), update() and stop() on them in that order. A child's callback can stop
 * the whole tree, which is why target_ is tested again after such calls.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace qm {

namespace {
// Slack for rounding in t * duration_: without it a child whose end falls on this frame could
// finish one frame late. Time comparisons use it in seconds, Animate in frames.
constexpr double kEpsilon = 1e-6;
constexpr double kPi = 3.14159265358979323846;
// A repeat of a very short action catches up at most this many runs in one frame.
constexpr unsigned kMaxRunsPerStep = 1000;

// The last step hands exactly 1 and lands on the target value. An eased step may pass 1 on
// its way (back-out, elastic-out) and must overshoot rather than snap to the end early.
float lerp(float a, float b, double t) { return float(a + (b - a) * t); }
}  // namespace

// ---- Instant actions.

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::execute() { if (target_) target_->setVisible(true); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::execute() { if (target_) target_->setVisible(false); }

Place* Place::create(Vec2 position) {
    auto* a = createAutoreleased<Place>();
    a->position_ = position;
    return a;
}
void Place::execute() { if (target_) target_->setPosition(position_); }

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = createAutoreleased<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}
void CallFunc::execute() {
    if (!fn_) return;
    // The callback may stop this very action; keep the function alive for the call.
    auto fn = fn_;
    fn();
}

// ---- Interval actions.

DelayTime* DelayTime::create(float duration) {
    auto* a = createAutoreleased<DelayTime>();
    a->setDuration(duration);
    return a;
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* a = createAutoreleased<MoveBy>();
    a->setDuration(duration);
    a->delta_ = delta;
    return a;
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveBy::update(double t) {
    if (!target_) return;
    // t == 1 takes the sum directly, so the end has no rounding from lerp. Other values go through
    // unclamped: start 10, delta 100 and t = 1.1 give 120, the overshoot of an eased move.
    target_->setPosition(t == 1 ? start_ + delta_
                                : Vec2(lerp(start_.x, start_.x + delta_.x, t),
                                       lerp(start_.y, start_.y + delta_.y, t)));
}
// Only the delta is carried over, negated; the new action starts from wherever the node is by
// then.
MoveBy* MoveBy::reverse() const { return MoveBy::create(getDuration(), -delta_); }

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* a = createAutoreleased<MoveTo>();
    a->setDuration(duration);
    a->end_ = position;
    return a;
}
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is measured at start, not in create(), so a MoveTo later in a Sequence leaves
    // from where the earlier children put the node. MoveBy::update() does the rest.
    delta_ = end_ - start_;
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, unsigned jumps) {
    auto* a = createAutoreleased<JumpBy>();
    a->setDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps;
    return a;
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void JumpBy::update(double t) {
    if (!target_) return;
    if (t == 1) {
        target_->setPosition(start_ + delta_);
        return;
    }
    // frac is the progress within the current hop, and 4 * frac * (1 - frac) is a parabola from 0
    // through 1 at the middle back to 0. With height 50 and 2 jumps, t = 0.25 gives frac 0.5, so
    // the full 50 on top of a quarter of delta_.y. Zero jumps leave a straight line.
    double frac = std::fmod(t * jumps_, 1.0);
    double y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    target_->setPosition(start_ + Vec2(float(delta_.x * t), float(y)));
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = createAutoreleased<ScaleTo>();
    a->setDuration(duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(double t) {
    if (!target_) return;
    if (t == 1) target_->setScale(endX_, endY_);
    else target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = createAutoreleased<ScaleBy>();
    a->setDuration(duration);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleBy::update(double t) {
    if (!target_) return;
    // The factor runs from 1 to byX_ and multiplies the scale at start: start 2, by 1.5 and t =
    // 0.5 give 1.25 and a scale of 2.5.
    double fx = t == 1 ? byX_ : 1 + (byX_ - 1) * t;
    double fy = t == 1 ? byY_ : 1 + (byY_ - 1) * t;
    target_->setScale(float(startX_ * fx), float(startY_ * fy));
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = createAutoreleased<RotateTo>();
    a->setDuration(duration);
    a->end_ = degrees;
    return a;
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // From 350 to 10 the raw difference is -340, corrected to 20, so the node turns on to 370
    // instead of back through 340 degrees. One full turn is corrected, enough for raw differences
    // within 540 either way.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = end_ - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(double t) {
    if (!target_) return;
    target_->setRotation(t == 1 ? start_ + diff_ : lerp(start_, start_ + diff_, t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = createAutoreleased<RotateBy>();
    a->setDuration(duration);
    a->by_ = degrees;
    return a;
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(double t) {
    if (!target_) return;
    target_->setRotation(t == 1 ? start_ + by_ : lerp(start_, start_ + by_, t));
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = createAutoreleased<FadeTo>();
    a->setDuration(duration);
    a->end_ = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(double t) {
    if (!target_) return;
    // An eased t below 0 can push the value out of range: 0 to 255 at t = -0.1 gives -25.5. The
    // clamp must come before the cast, which is undefined for such a value. A t past 1 yields
    // end_, so a fade does not overshoot.
    double v = t >= 1 ? end_ : start_ + (double(end_) - start_) * t;
    target_->setOpacity(uint8_t(std::clamp(v, 0.0, 255.0)));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = createAutoreleased<FadeIn>();
    a->setDuration(duration);
    a->end_ = 255;
    return a;
}

FadeOut* FadeOut::create(float duration) {
    auto* a = createAutoreleased<FadeOut>();
    a->setDuration(duration);
    a->end_ = 0;
    return a;
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = createAutoreleased<TintTo>();
    a->setDuration(duration);
    a->end_ = {r, g, b};
    return a;
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(double t) {
    if (!target_) return;
    auto mix = [t](uint8_t a, uint8_t b) {
        return uint8_t(t >= 1 ? b : std::clamp(a + (double(b) - a) * t, 0.0, 255.0));
    };
    target_->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

// ---- Sequence.

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = createAutoreleased<Sequence>();
    double at = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        s->starts_.push_back(at);
        at += a->durationExact();
    }
    s->duration_ = at;
    return s;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    // The first child is not started here but in update(), like the others, so that a child reads
    // the node's state when its own turn comes.
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only a child that was started and not yet finished needs a stop. Moving current_ to the end
    // makes a later update() do nothing until the next start.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    current_ = actions_.size();
    ActionInterval::stop();
}

void Sequence::update(double t) {
    const double e = t >= 1 ? duration_ : t * duration_;
    // One call may finish several children. With durations 1, 0 and 2, t = 0.5 is 1.5 seconds: the
    // first two get update(1.0) and stop(), then the third starts and gets (1.5 - 1) / 2 = 0.25.
    // current_ moves forward only, so a t that falls back under an easing curve does not reopen
    // finished children.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        const double start = starts_[current_];
        const double d = a->durationExact();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        // t >= 1 finishes the rest regardless of rounding in the sums; an eased t that passes 1 on
        // its way has the same effect.
        if (t >= 1 || e + kEpsilon >= start + d) {
            a->update(1.0);
            // The child's callback may have stopped this sequence.
            if (!target_) return;
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        a->update(d > 0 ? (e - start) / d : 1.0);
        break;
    }
}

// ---- Spawn.

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = createAutoreleased<Spawn>();
    double longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        longest = std::max(longest, a->durationExact());
    }
    s->duration_ = longest;
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start before the first update, so none captures a state already changed by a
    // sibling's update().
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(double t) {
    const double e = t >= 1 ? duration_ : t * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const double d = a->durationExact();
        const bool done = t >= 1 || e + kEpsilon >= d;
        // With durations 1 and 2, t = 0.25 is 0.5 seconds: progress 0.5 and 0.25. A shorter child
        // is finished at its own end and flagged, so later calls leave it alone.
        a->update(done ? 1.0 : e / d);
        if (done && target_) {
            a->stop();
            finished_[i] = true;
        }
    }
}

// ---- Repeat.

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = createAutoreleased<Repeat>();
    r->inner_ = action;
    r->times_ = times;
    r->duration_ = action ? action->durationExact() * double(times) : 0;
    return r;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_ && completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

bool Repeat::isDone() const {
    if (!inner_ || times_ == 0) return true;
    if (inner_->durationExact() <= 0) return completed_ >= times_;
    return ActionInterval::isDone();
}

void Repeat::update(double t) {
    if (!inner_ || completed_ >= times_) return;
    const double d = inner_->durationExact();
    if (d <= 0) {
        // An instant action repeats once a frame.
        inner_->update(1.0);
        if (!target_) return;
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
        return;
    }
    const double e = t >= 1 ? duration_ : t * duration_;
    // runs is the number that should be over by now. Inner 0.5 seconds, 4 times, t = 0.6: e = 1.2
    // and runs = 2, so two runs are ended and the third gets (1.2 - 1.0) / 0.5 = 0.4.
    const double runs = std::floor((e + kEpsilon) / d);
    unsigned caught = 0;
    while (completed_ < times_ && double(completed_) < runs && caught++ < kMaxRunsPerStep) {
        inner_->update(1.0);
        if (!target_) return;
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
    // The clamp holds progress at 1 when the cap left runs behind.
    if (completed_ < times_) inner_->update(std::clamp((e - completed_ * d) / d, 0.0, 1.0));
}

// ---- RepeatForever.

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* r = createAutoreleased<RepeatForever>();
    r->inner_ = action;
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_ && target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    const double d = inner_->durationExact();
    // A zero length allows neither the division by d nor the catch-up loop, so it gets one run per
    // step.
    if (d <= 0) {
        inner_->update(1.0);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    elapsed_ += dt;
    unsigned caught = 0;
    while (elapsed_ + kEpsilon >= d && caught++ < kMaxRunsPerStep) {
        inner_->update(1.0);
        if (!target_) return;
        inner_->stop();
        // The remainder carries over: 0.4 elapsed plus dt 0.3 with d = 0.5 leaves 0.2, progress
        // 0.4. kEpsilon can end a run slightly early, and max() then keeps the remainder from
        // going negative.
        elapsed_ = std::max(0.0, elapsed_ - d);
        inner_->startWithTarget(target_);
    }
    inner_->update(elapsed_ / d);
}

// ---- Easing.

namespace easing {
double backIn(double t) {
    const double s = 1.70158;
    // Negative until t reaches s / (s + 1), about 0.63: backIn(0.5) is about -0.088, so the motion
    // first pulls back. At t = 1 the bracket is 1 and the curve ends on 1.
    return t * t * ((s + 1) * t - s);
}
double backOut(double t) {
    const double s = 1.70158;
    t -= 1;
    // Mirror of backIn, 1 - backIn(1 - t): 0.5 gives about 1.088, so the overshoot comes before
    // settling on 1.
    return t * t * ((s + 1) * t + s) + 1;
}
double backInOut(double t) {
    const double s = 1.70158 * 1.525;
    // Doubling t lets each half use its own curve at half the height; the two meet at 0.5 for an
    // original t of 0.5.
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}
double elasticOut(double t, double period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A quarter period of phase makes the sine start at -1, so the curve leaves from 0 and first
    // crosses 1 at t = s, 0.075 for a period of 0.3. The decay factor is still 2^-10 at t = 1,
    // hence the fixed ends above.
    const double s = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}
}  // namespace easing

bool EaseAction::initWith(FiniteTimeAction* inner) {
    inner_ = inner;
    duration_ = inner ? inner->durationExact() : 0;
    return inner != nullptr;
}
void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}
void EaseAction::stop() {
    // Inner first, while target_ is still set; a second stop() finds it cleared and leaves inner_
    // alone.
    if (inner_ && target_) inner_->stop();
    ActionInterval::stop();
}
void EaseAction::update(double t) {
    // The end is handed on as exactly 1, whatever rounding ease(1) has, because inner actions test
    // t == 1 to land on their target value.
    if (inner_) inner_->update(t >= 1 ? 1.0 : ease(t));
}

#define QM_EASE_CREATE(Type)                 \
    Type* Type::create(FiniteTimeAction* inner) { \
        auto* e = createAutoreleased<Type>();              \
        e->initWith(inner);                  \
        return e;                            \
    }
QM_EASE_CREATE(EaseBackIn)
QM_EASE_CREATE(EaseBackOut)
QM_EASE_CREATE(EaseBackInOut)
#undef QM_EASE_CREATE

double EaseBackIn::ease(double t) const { return easing::backIn(t); }
double EaseBackOut::ease(double t) const { return easing::backOut(t); }
double EaseBackInOut::ease(double t) const { return easing::backInOut(t); }

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* inner, float period) {
    auto* e = createAutoreleased<EaseElasticOut>();
    e->initWith(inner);
    e->period_ = period;
    return e;
}
double EaseElasticOut::ease(double t) const { return easing::elasticOut(t, period_); }

EaseIn* EaseIn::create(FiniteTimeAction* inner, float rate) {
    auto* e = createAutoreleased<EaseIn>();
    e->initWith(inner);
    e->rate_ = rate;
    return e;
}
double EaseIn::ease(double t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(FiniteTimeAction* inner, float rate) {
    auto* e = createAutoreleased<EaseOut>();
    e->initWith(inner);
    e->rate_ = rate;
    return e;
}
double EaseOut::ease(double t) const { return std::pow(t, 1.0 / rate_); }

// ---- Frame animation.

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::create(const std::vector<std::string>& files, float delayPerUnit,
                             unsigned loops) {
    Animation* a = create();
    for (auto& f : files) a->addSpriteFrameWithFileName(f);
    a->delay_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    files_.push_back(file);
    textures_.emplace_back(TextureCache::instance().addImage(file));
}

Animate* Animate::create(Animation* animation) {
    auto* a = createAutoreleased<Animate>();
    a->animation_ = animation;
    if (animation)
        a->duration_ = double(animation->frames().size()) * animation->getDelayPerUnit() *
                       animation->getLoops();
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    if (auto* s = dynamic_cast<Sprite*>(target)) original_ = s->getTexture();
}

void Animate::stop() {
    // Must run before the base stop(), since the sprite is reached through target_.
    if (animation_ && animation_->getRestoreOriginalFrame() && original_) {
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(original_.get());
    }
    ActionInterval::stop();
}

void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames().empty()) return;
    const std::size_t n = animation_->frames().size();
    const double total = double(n) * animation_->getLoops();
    // Counts frames across all loops: 4 frames and 2 loops make 8, so t = 0.7 gives 5 and shows
    // frame 1. At t = 1 the count would be 8; it is held at 7 so the last frame stays.
    double idx = std::floor(t * total + kEpsilon);
    if (idx >= total) idx = total - 1;
    int frame = int(std::fmod(idx, double(n)));
    if (frame == shown_) return;
    shown_ = frame;
    if (Texture* tex = animation_->textures()[std::size_t(frame)].get()) sprite->setTexture(tex);
}

}  // namespace qm
