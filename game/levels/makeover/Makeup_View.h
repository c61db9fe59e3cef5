#pragma once
#include <array>
#include <vector>

#include "game/helpers/LevelBase.h"
#include "game/levels/makeover/ItemPicker.h"
#include "game/levels/makeover/Makeup_Layout.h"
#include "game/levels/makeover/tools/ItemChoice.h"
#include "game/levels/makeover/tools/ItemPanels.h"

namespace qm {
class Layer;
class Sprite;
class Touch;
}  // namespace qm

// The makeover, level 2: the child picks hair, eye colour, beard, earring and goggles from five
// scrolling picture lists; a copy of each item flies onto the boy, and once all five
// categories have been used the level celebrates. The choices outlive the level in the
// Set... globals.
//
// The level builds the room and the boy and keeps the score; its two tools, the item panels
// and the item choice, do the play and ask the level for what they need through their own
// Level interfaces.
class Makeup_View : public LevelBase, private ItemPanels::Level, private ItemChoice::Level {
public:
    // The room around the design area on screens of another shape.
    static constexpr const char* kMarginArt = "margin-makeover";
    static qm::Scene* scene() { return sceneWith<Makeup_View>(); }
    static Makeup_View* create() { return createScreen<Makeup_View>(); }
    bool init() override;
    const char* className() const override { return "Makeup_View"; }

    // A category's first handled tap; the level is done when all five are used.
    enum Milestone {
        hairUsed,
        eyeColourUsed,
        beardUsed,
        earringUsed,
        gogglesUsed,
        kMilestoneCount
    };

    // What the level shows and counts, to read only.
    struct View {
        const ItemPicker& picker;
        const qm::Sprite* background;
        const qm::Sprite* lights;
        const qm::Sprite* upperBackground;
        const qm::Layer* characterLayer;
        std::array<const qm::Sprite*, makeup::kPartCount> parts;
        const qm::Sprite* bottomBar;
        const qm::Sprite* listPanel;
        // Per category, nullptr before its first handled tap; the eye colour's second copy is
        // the right eye's.
        std::array<const qm::Sprite*, makeup::kCategoryCount> flyingCopies;
        const qm::Sprite* rightEyeCopy;
        float actionTime;
        // How many categories have had their first handled tap.
        int usedCategories;
        // True while a praise line is pending or within its window.
        bool praiseBusy;

        const qm::Sprite* part(makeup::Part p) const { return parts[std::size_t(p)]; }
    };
    View view() const;

    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesMoved(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;

private:
    // Creation (Makeup_View.cpp).
    void setBackgroundObject();
    void setCharacter();
    // The saved choice of a category, or 0 (logged) when it is not in the category's list.
    int savedChoice(int c, int& global);
    void DoEyeRotation();
    void startingVocal(float dt = 0);
    // One timer for every caller, so a pending one keeps its first time.
    void scheduleTouchOn(float delay);

    // Praise and completion (Makeup_View_Score.cpp).
    void RandomVocal(float dt = 0);
    void Leveldone(float dt = 0);

    // What the tools ask of the level.
    qm::Node* stage() override { return this; }
    void holdTouches(float seconds) override;
    qm::Sprite* part(makeup::Part p) const override { return parts_[std::size_t(p)]; }
    bool arrowHeld() const override { return panels_.arrowHeld(); }
    void categoryTapped(int c) override;
    void landingBurst(qm::Vec2 at, float delay) override;
    void itemPutOn() override;

    ItemPicker picker_;
    ItemPanels panels_{*this, picker_};
    ItemChoice choice_{*this, picker_};
    int usedCategories_ = 0;

    qm::Sprite* background_ = nullptr;
    qm::Sprite* lights_ = nullptr;
    qm::Sprite* upperBackground_ = nullptr;
    qm::Layer* characterLayer_ = nullptr;
    std::array<qm::Sprite*, makeup::kPartCount> parts_{};
    qm::Vec2 leftEyeRest_;
    qm::Vec2 rightEyeRest_;
};
