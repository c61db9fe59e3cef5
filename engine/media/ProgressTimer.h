#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace qm {

// A bar-type progress display: shows the part of its sprite that the percentage uncovers.
// Along each axis the visible share is (1 - rate) + rate * percentage / 100 of the sprite,
// centred on the mid-point and pushed back inside the sprite where it would stick out. So
// mid-point (0, 0) with change rate (1, 0) fills from left to right, (0, 1) from the bottom
// upwards, and mid-point (0.5, 0.5) with rate (1, 1) grows from the centre.
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    using Node::init;
    bool init(Sprite* sprite);
    const char* className() const override { return "ProgressTimer"; }

    // Clamped to [0, 100].
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Both clamped to [0, 1] per axis.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    // The shown part in the sprite's normalised space (0..1, y up).
    Rect visibleFraction() const;

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

}  // namespace qm
