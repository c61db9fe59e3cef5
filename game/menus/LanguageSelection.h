#pragma once
#include <vector>

#include "game/app/GameScreen.h"

namespace qm {
class Sprite;
class Touch;
}  // namespace qm

class VEScrollView;

// The language popup the title and level selection screens open over themselves: a
// scrolling list of the 55 languages, one tinted box with flag, code and name each. Tapping a
// box makes it the game's language and rebuilds the title in it; the close button dismisses
// the popup.
class LanguageSelection : public GameScreen {
public:
    // The room around the design area on screens of another shape. In the game the popup is a
    // layer of the title's or the hub's scene, and their margins show under its backdrop; this
    // is for the popup shown as a scene of its own, with the hub's street behind it.
    static constexpr const char* kMarginArt = "margin-hub";
    static qm::Scene* scene() { return sceneWith<LanguageSelection>(); }
    static LanguageSelection* create() { return createScreen<LanguageSelection>(); }
    bool init() override;
    const char* className() const override { return "LanguageSelection"; }

    // The scroll view's tap callback, with the tapped language box.
    void scrollTouchHandler(qm::Node* cell);

    void touchesEnded(const std::vector<qm::Touch*>& touches) override;

    qm::Sprite* background = nullptr;
    qm::Sprite* closeButton = nullptr;
    VEScrollView* scrollView = nullptr;

private:
    void addLanguageCells();
    void close();
};
