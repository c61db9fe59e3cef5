#pragma once
#include <array>

#include "engine/base/Geometry.h"
#include "game/levels/makeover/ItemPicker.h"
#include "game/levels/makeover/Makeup_Layout.h"

namespace qm {
class MenuItemImage;
class Node;
class Ref;
class Sprite;
}  // namespace qm

// The choice of an item: a tapped picture puts its item on the boy (a copy flies from the
// picture onto his part, which changes as it lands, with sparkles) or takes the worn one off.
// The choice globals carry what he wears beyond the level.
class ItemChoice {
public:
    // What the choice asks of its level.
    class Level {
    public:
        // Where the flying copies stand and the sparkle sounds run: the level layer.
        virtual qm::Node* stage() = 0;
        virtual qm::Sprite* part(makeup::Part p) const = 0;
        // While an arrow is held, picture taps wait.
        virtual bool arrowHeld() const = 0;
        // A handled tap in category c: the level counts the category's first.
        virtual void categoryTapped(int c) = 0;
        // An item landed: the silent burst at the design point `at` after `delay`.
        virtual void landingBurst(qm::Vec2 at, float delay) = 0;
        // An item was put on: the level may praise it.
        virtual void itemPutOn() = 0;

    protected:
        ~Level() = default;
    };

    ItemChoice(Level& level, ItemPicker& picker) : level_(level), picker_(picker) {}

    // The list pictures' tap callbacks, one a category.
    void HairAction(qm::Ref* item);
    void EyeBallAction(qm::Ref* item);
    void BeardAction(qm::Ref* item);
    void EaringAction(qm::Ref* item);
    void GooglesAction(qm::Ref* item);

    // A copy's trip, and when its part changes.
    float actionTime() const { return actionTime_; }
    // Nullptr until the category's first handled tap; the eye colour's second copy is the
    // right eye's.
    const qm::Sprite* flyingCopy(int c) const { return flyingCopies_[std::size_t(c - 1)]; }
    const qm::Sprite* rightEyeCopy() const { return rightEyeCopy_; }

private:
    void choiceAction(int c, qm::MenuItemImage* item);
    void TapSound();
    void createFlyingCopies(int c);
    void putOn(int c, qm::MenuItemImage* item, int k);
    void takeOff(int c);
    void fly(qm::Sprite* copy, qm::Vec2 from, const qm::Sprite* target);

    Level& level_;
    ItemPicker& picker_;
    float actionTime_ = makeup::kActionTime;
    std::array<qm::Sprite*, makeup::kCategoryCount> flyingCopies_{};
    qm::Sprite* rightEyeCopy_ = nullptr;
};
