#pragma once
#include <vector>

#include "game/app/GameScreen.h"

namespace qm {
class LayerColor;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace qm

class ParticleSetup;

// The title screen: the festive room, the skeletal character, the title card that drops in
// with the title voice, and the play, music, effects and language buttons.
class MainScreen : public GameScreen {
public:
    // The room around the design area on screens of another shape.
    static constexpr const char* kMarginArt = "margin-title";
    static qm::Scene* scene() { return sceneWith<MainScreen>(); }
    static MainScreen* create() { return createScreen<MainScreen>(); }
    bool init() override;
    const char* className() const override { return "MainScreen"; }

    void setBackgroundObject();
    void setButtons();
    void setTitle();
    // Queues the character's six talking and cheering animations after what it plays now.
    void common_animation(float dt = 0);
    // The title voice and the card's squash; also where a language choice's touch block ends.
    void EntrySound(float dt = 0);
    void showPopup(float dt = 0);
    // On to the level selection.
    void redirect(float dt = 0);

    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;
    void keyBackClicked() override;

    qm::Sprite* background = nullptr;
    qm::Sprite* wire = nullptr;
    qm::Sprite* tree = nullptr;
    qm::Sprite* gifts = nullptr;
    qm::SkeletonAnimation* character = nullptr;
    qm::Sprite* playButton = nullptr;
    qm::Sprite* musicButton = nullptr;
    qm::Sprite* languageButton = nullptr;
    qm::Sprite* effectsButton = nullptr;
    qm::LayerColor* titleCard = nullptr;
    qm::ParticleSystem* snow = nullptr;
    ParticleSetup* particles = nullptr;

private:
    void runSquash();
    void toggleMusic();
    void toggleEffects();
};
