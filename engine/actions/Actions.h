/*
 * Declares the concrete actions: instant ones, ones that run over a duration, composites, easing
 * wrappers and frame animation. Objects come from static create() functions, and start values are
 * captured in startWithTarget(), so one object can be started again after it stops. Composites and
 * wrappers hold their children in RefPtr and drive them through startWithTarget(), update() and
 * stop(); a child therefore must not be running on its own at the same time.
 */
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace qm {

class Texture;

// ---- Instant actions: they take effect on their first step.

class Show : public ActionInstant {
public:
    static Show* create();
protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
protected:
    void execute() override;
};

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
protected:
    void execute() override;
private:
    Vec2 position_;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
protected:
    void execute() override;
private:
    std::function<void()> fn_;
};

// ---- Interval actions.

class DelayTime : public ActionInterval {
public:
    // Adds nothing but a duration, which makes it a gap between the children of a Sequence.
    static DelayTime* create(float duration);
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    MoveBy* reverse() const;
protected:
    // Protected because MoveTo recomputes delta_ at each start and reuses update().
    Vec2 delta_, start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
private:
    Vec2 end_;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;
private:
    Vec2 delta_, start_;
    float height_ = 0;
    unsigned jumps_ = 1;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;
private:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;
private:
    float byX_ = 1, byY_ = 1, startX_ = 1, startY_ = 1;
};

// Takes the shorter way: the start angle is reduced into (-360, 360) and the difference into
// [-180, 180].
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
private:
    float end_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
private:
    // by_ is applied in full, without taking off whole turns: 720 spins the node twice.
    float by_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;
protected:
    uint8_t end_ = 255, start_ = 255;
};

class FadeIn : public FadeTo {
public:
    // The start value still comes from the node, so fading in a node already at 255 changes
    // nothing; it has to be made transparent beforehand.
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(double t) override;
private:
    Color3B end_, start_;
};

// ---- Composites. Children are driven by their parent's clock; leftover time of a finished
// child carries into the next one.

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        // The braces pick the initializer_list overload, even with a single child, so this does
        // not call itself.
        return create({first, rest...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // Start of each child in seconds, parallel to actions_: durations 1, 0 and 2 give 0, 1 and 1.
    // Null children get no entry.
    std::vector<double> starts_;
    // Equal to actions_.size() when all children are done or the sequence was stopped; update()
    // then has nothing to do.
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create({first, rest...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // Empty until the first start, then one flag per child; stop() sets them all so no child is
    // stopped twice.
    std::vector<bool> finished_;
};

// Runs its action `times` times (unsigned: 4294967295 is endless in practice).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    // A zero-length inner action makes the total duration zero as well, so the clock cannot tell
    // how many runs are left; the count decides then.
    bool isDone() const override;
private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    // Runs ended so far. Once started, a value below times_ means a run is open; at times_ the
    // inner action is already stopped.
    unsigned completed_ = 0;
};

// Derives from Action, not FiniteTimeAction, so it cannot be handed to Sequence, Spawn, Repeat or
// an easing wrapper, which need a duration.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
private:
    RefPtr<FiniteTimeAction> inner_;
    // Seconds into the current run, not since the start; step() takes off a run's length as it
    // ends.
    double elapsed_ = 0;
};

// ---- Easing: the inner action's progress passed through a curve.

class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    // Maps progress below 1 to the progress given to inner_; the result may lie outside 0 to 1.
    virtual double ease(double t) const = 0;
protected:
    bool initWith(FiniteTimeAction* inner);
    RefPtr<FiniteTimeAction> inner_;
};

class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(FiniteTimeAction* inner);
    double ease(double t) const override;
};

class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(FiniteTimeAction* inner);
    double ease(double t) const override;
};

class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(FiniteTimeAction* inner);
    double ease(double t) const override;
};

class EaseElasticOut : public EaseAction {
public:
    static EaseElasticOut* create(FiniteTimeAction* inner, float period = 0.3f);
    double ease(double t) const override;
private:
    // Length of one swing as a share of the duration, not in seconds; must not be 0, since the
    // curve divides by it.
    float period_ = 0.3f;
};

class EaseIn : public EaseAction {
public:
    static EaseIn* create(FiniteTimeAction* inner, float rate);
    double ease(double t) const override;
private:
    // Exponent: 2 turns 0.5 into 0.25, a slow start.
    float rate_ = 2;
};

class EaseOut : public EaseAction {
public:
    static EaseOut* create(FiniteTimeAction* inner, float rate);
    double ease(double t) const override;
private:
    // Used as 1 / rate_, so it must not be 0; 2 turns 0.5 into about 0.71, a quick start.
    float rate_ = 2;
};

// The curves themselves, for tests and for code that eases by hand.
namespace easing {
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double elasticOut(double t, double period);
}  // namespace easing

// ---- Frame animation.

// Image files shown in turn; frame k is shown from k x delay on.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<std::string>& files, float delayPerUnit,
                             unsigned loops = 1);
    void addSpriteFrameWithFileName(const std::string& file);
    void setDelayPerUnit(float d) { delay_ = d; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool on) { restore_ = on; }
    bool getRestoreOriginalFrame() const { return restore_; }
    const std::vector<std::string>& frames() const { return files_; }
    // Handed out mutable; its length must stay equal to that of frames(), because Animate uses one
    // index for both.
    std::vector<RefPtr<Texture>>& textures() { return textures_; }
    Animation() = default;

private:
    std::vector<std::string> files_;
    std::vector<RefPtr<Texture>> textures_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

class Animate : public ActionInterval {
public:
    // Fixes the duration here: 4 frames at 0.1 with 2 loops last 0.8 seconds. Later changes to the
    // animation's delay, loops or frames do not alter it, though update() reads loops and frames
    // afresh.
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Animation* getAnimation() const { return animation_.get(); }
private:
    RefPtr<Animation> animation_;
    RefPtr<Texture> original_;
    std::string originalFile_;
    // Frame last shown; -1 after a start, so that frame 0 also counts as a change and gets its
    // texture set.
    int shown_ = -1;
};

}  // namespace qm
