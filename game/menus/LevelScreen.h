#pragma once
#include <array>
#include <vector>

#include "game/app/GameScreen.h"

namespace qm {
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace qm

class ParticleSetup;

// The hub: a snowy street with a building whose four windows preview the four levels. A tap
// on a window opens its level; the back button and the back key return to the title.
class LevelScreen : public GameScreen {
public:
    // The room around the design area on screens of another shape.
    static constexpr const char* kMarginArt = "margin-hub";
    static qm::Scene* scene() { return sceneWith<LevelScreen>(); }
    static LevelScreen* create() { return createScreen<LevelScreen>(); }
    bool init() override;
    const char* className() const override { return "LevelScreen"; }

    void showPopup(float dt = 0);
    void lvl2_char_rand_anim(float dt = 0);

    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;
    void keyBackClicked() override;

    // Set once a level has been chosen; the back key is ignored from then on.
    int busy = 0;
    qm::Sprite* background = nullptr;
    // Window n (index n - 1) shows and opens level n.
    std::array<qm::Sprite*, 4> levelWindows{};
    qm::Sprite* spaCharacter = nullptr;
    qm::Sprite* makeoverCharacter = nullptr;
    qm::Sprite* hiddenCharacter = nullptr;
    qm::Sprite* tailoringCharacter = nullptr;
    qm::Sprite* backButton = nullptr;
    qm::Sprite* languageButton = nullptr;
    qm::ParticleSystem* snow = nullptr;
    ParticleSetup* particles = nullptr;

private:
    void buildLayout();
    void backToTitle(float fade);
    void openLevel(int level);
};
