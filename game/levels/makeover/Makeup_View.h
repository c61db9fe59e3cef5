#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/helpers/ItemPicker.h"
#include "game/helpers/LevelBase.h"
#include "game/levels/makeover/Makeup_Layout.h"

namespace qm {
class Layer;
class MenuItemImage;
class Ref;
class Sprite;
class Touch;
}  // namespace qm

// The makeover, level 2: the child picks hair, eye colour, beard, earring and goggles from five
// scrolling picture lists; a copy of each item flies onto the boy, and once all five
// categories have been used the level celebrates. The choices outlive the level in the
// Set... globals.
class Makeup_View : public LevelBase {
public:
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

    // Layout and character (Makeup_View.cpp).
    void setBackgroundObject();
    void setCharacter();
    void DoEyeRotation();
    void startingVocal(float dt = 0);
    void TapSound();
    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesMoved(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;

    // Panels, lists and scrolling (Makeup_View_Panels.cpp).
    void createPanels();
    void panelEntryEffect();
    void HideItems();
    void scrollDown();
    void scrollUp();
    void switchCategory(int c);

    // Choices, praise and completion (Makeup_View_Choices.cpp).
    void HairAction(qm::Ref* item);
    void EyeBallAction(qm::Ref* item);
    void BeardAction(qm::Ref* item);
    void EaringAction(qm::Ref* item);
    void GooglesAction(qm::Ref* item);
    void RandomVocal(float dt = 0);
    void RandomEnable(float dt = 0);
    void Leveldone(float dt = 0);

    float actionTime = 0;
    // How many categories have had their first handled tap.
    int usedCategories = 0;
    // True while a praise line is pending or within its window.
    bool praiseBusy = false;
    bool arrowHeld = false;
    ItemPicker picker;

    qm::Sprite* background = nullptr;
    qm::Sprite* lights = nullptr;
    qm::Sprite* upperBackground = nullptr;
    qm::Layer* characterLayer = nullptr;
    std::array<qm::Sprite*, makeup::kPartCount> parts{};
    qm::Sprite* part(makeup::Part p) const { return parts[std::size_t(p)]; }
    qm::Vec2 leftEyeRest;
    qm::Vec2 rightEyeRest;

    qm::Sprite* bottomBar = nullptr;
    qm::Sprite* listPanel = nullptr;
    // Per category; the eye colour's second copy is the right eye's.
    std::array<qm::Sprite*, makeup::kCategoryCount> flyingCopies{};
    qm::Sprite* rightEyeCopy = nullptr;

    // A design point in the current design units.
    static qm::Vec2 design(qm::Vec2 p);
    // An image name formed from its pattern with an item number.
    static std::string formed(const char* pattern, int k);

private:
    // One timer for every caller, so a pending one keeps its first time.
    void scheduleTouchOn(float delay);
    // The saved choice of a category, or 0 (logged) when it is not in the category's list.
    int savedChoice(int c, int& global);
    void choiceAction(int c, qm::MenuItemImage* item);
    void createFlyingCopies(int c);
    void putOn(int c, qm::MenuItemImage* item, int k);
    void takeOff(int c);
    void fly(qm::Sprite* copy, qm::Vec2 from, const qm::Sprite* target);
    static int& choiceGlobal(int c);
};
