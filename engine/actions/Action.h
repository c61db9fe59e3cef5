#pragma once
#include <cstdint>

#include "engine/base/Ref.h"

namespace qm {

class Node;

// An action changes its target over time. The action manager steps it once a frame, from the
// frame after `runAction`, until it is done. Composite actions drive their children through
// startWithTarget / update / stop directly.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; the target is dropped.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // t in [0, 1]: the action's progress.
    virtual void update(double t) {}
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Bookkeeping of the action manager.
    uint64_t bornFrame = 0;

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// Actions that end: duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return float(duration_); }
    double durationExact() const { return duration_; }

protected:
    double duration_ = 0;
};

// Time-driven actions: progress = elapsed / duration, exactly 1 on the last step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    void setDuration(float d) { duration_ = d > 0 ? d : 0; }
    double elapsed_ = 0;
    bool firstTick_ = true;
};

// Zero-duration actions: they take effect on their first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(double t) override;
    bool isDone() const override { return done_; }

protected:
    virtual void execute() = 0;
    bool done_ = false;
};

}  // namespace qm
