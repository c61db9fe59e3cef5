#pragma once
#include <array>
#include <vector>

#include "game/helpers/LevelBase.h"
#include "game/levels/spa/ToolTray.h"
#include "game/levels/spa/Spa_Layout.h"
#include "game/levels/spa/StrokeCoverage.h"
#include "game/levels/spa/tools/SpaLevel.h"

namespace qm {
class Layer;
class MenuItemImage;
class ParticleSystem;
class Ref;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace qm

namespace spa {
class Steamer;
class Tweezers;
}  // namespace spa

// The spa, level 1: three face masks painted on and washed off, towel, tweezers, pimple and
// dark-circle removers, cucumber slices and a steamer clean up the character's face. Tools come
// from a six-page panel at the bottom (the tool tray) and are dragged over the face; seventeen
// milestones decide when the level is done.
//
// The tools live in tools/, one class each, and work on the level through `spa::SpaLevel`,
// which the level implements privately. The level builds the face and the panel, turns the
// pages, hands touches to the tray and checks for completion.
//
// Hit tests and placements use the touch point unchanged as a content-layer point, although the
// content layer is squeezed to 0.85 wide about the screen centre; only the painting strokes
// convert the touch into the content layer.
class Spa_View : public LevelBase, private spa::SpaLevel {
public:
    // The room around the design area on screens of another shape.
    static constexpr const char* kMarginArt = "margin-spa";
    static qm::Scene* scene() { return sceneWith<Spa_View>(); }
    static Spa_View* create() { return createScreen<Spa_View>(); }
    bool init() override;
    const char* className() const override { return "Spa_View"; }

    using Milestone = spa::Milestone;
    using enum spa::Milestone;

    static constexpr int kNoTool = spa::kNoTool;
    static constexpr int kCucumber1 = spa::kCucumber1;
    static constexpr int kCucumber2 = spa::kCucumber2;
    static constexpr int kPanelItems = spa::kPanelItems;
    static constexpr int kCheckpoints = spa::kCheckpoints;
    static constexpr int kHairs = spa::kHairs;
    static constexpr int kPimples = spa::kPimples;
    static constexpr int kDrops = spa::kDrops;

    void touchesBegan(const std::vector<qm::Touch*>& touches) override;
    void touchesMoved(const std::vector<qm::Touch*>& touches) override;
    void touchesEnded(const std::vector<qm::Touch*>& touches) override;
    void touchesCancelled(const std::vector<qm::Touch*>& touches) override;

    // The tool in the finger by the level's numbers: the panel item (0, 3, 6 the brush in that
    // pot), kCucumber1 or kCucumber2, kNoTool.
    int selectedTool() const { return toolTray.heldId(kNoTool); }

    // The level's state as it stands, read-only; the pieces themselves are in the scene.
    struct View {
        int pageIndex;
        int selectedTool;
        spa::PageWork work;
        bool needsSnapshot;
        std::vector<bool> checkpointsCovered;
        bool isSteaming;
        bool hurtLineSaid;
        bool isAllDoneScheduled;
        bool isTrayLocked;
        bool isToolSoundPlaying;  // a throttled tool sound holds the next one back
    };
    View view() const;

private:
    // Layout and character (Spa_View.cpp).
    void setBackgroundObject();
    void setCharacter();
    void setEyeBlink() override;
    void stopEyeBlink() override;
    void setBottomPanel();
    void PanelEntryEffect();
    void onClickNextPrevious(qm::Ref* sender);
    void dimTowels();

    // Dirt, masks, drops and the painting texture (Spa_View_Face.cpp).
    void setAllDirts();
    void createPaintingTexture();
    void setRenderTexture() override;
    void clearRenderTexture() override;
    bool paintStroke(const qm::Touch& touch, qm::Vec2 offset) override;
    void setDropAnimation() override;
    void stopDrops() override;
    bool wipeDrops(const qm::Rect& area) override;
    void resetMaskOverlays() override;
    // The dirt mask 0, 1 or 2 takes away.
    qm::Sprite* dirtOf(int mask) const;

    // The held pictures, the tray, its tools and touches (Spa_View_Tools.cpp).
    void setMovableTools();
    void touchEndAction() override;
    void setIsSFX() override;
    // The level's part of every release.
    void afterRelease();

    // Progress, completion and voice (Spa_View_Progress.cpp).
    void checkAllDone();
    void allDone(float dt = 0);
    void start_Vocal(float dt = 0);
    void setInitVocal(float dt = 0);
    void lateVocal(float dt = 0);
    void showHintToFace(float delay);
    // Where the tool-complete bursts go: mask overlay 1 sits over the middle of the face.
    qm::Vec2 faceCentre() const;

    // The rest of what the tools ask of the level (Spa_View_Tools.cpp).
    ToolTray& tray() override { return toolTray; }
    spa::PageWork& work() override { return pageWork; }
    void hideHint() override;
    void say(const char* line) override;
    bool earned(Milestone m) const override { return milestones[m]; }
    bool earn(Milestone m) override { return milestones.earnOnce(m); }
    bool reward(Milestone m, float burstDelay) override;
    bool reward(Milestone m, float burstDelay, float praiseDelay, int line) override;
    void burst(qm::Vec2 at, float delay) override { toolCompleteBurst(at, delay); }
    void faceBurst(const char* file, qm::Vec2 at) override;
    void scheduleLateVocal(float delay) override;
    void startTimer(const char* key, float delay, std::function<void()> callback) override;
    void stopTimer(const char* key) override;
    qm::Sprite& maskOverlay(int mask) override { return *maskOverlays[std::size_t(mask)]; }
    void removeDirt(int mask) override;
    void setItemOpacity(int panelItem, uint8_t opacity) override;
    qm::Sprite& eraser() override { return *paintEraser; }

    // Level state.
    int pageIndex = 0;
    int previousPage = 0;
    spa::PageWork pageWork;
    bool needsSnapshot = true;
    bool isAllDoneScheduled = false;

    ToolTray toolTray;
    // The tools the view reads; the tray owns them.
    const spa::Tweezers* tweezers = nullptr;
    const spa::Steamer* steamer = nullptr;
    // The brush strokes over the 51 checkpoints of the face.
    StrokeCoverage coverage;

    // Character; characterParts[0] is part 1.
    std::array<qm::Sprite*, 8> characterParts{};
    qm::Sprite* closedEyes = nullptr;

    // The tool panel.
    qm::Layer* panelLayer = nullptr;
    std::array<qm::Sprite*, kPanelItems> panelItems{};
    std::array<qm::Sprite*, 3> panelBrushes{};
    std::array<qm::Sprite*, 2> panelCucumbers{};
    qm::MenuItemImage* prevButton = nullptr;
    qm::MenuItemImage* nextButton = nullptr;

    // Dirt on the face; a piece is present while its scale is above 0.
    qm::Sprite* dustLayer = nullptr;
    qm::Sprite* dotsLayer = nullptr;
    qm::Sprite* spotsLayer = nullptr;
    std::array<qm::Sprite*, 3> maskOverlays{};
    std::array<qm::Sprite*, 2> eyePuffiness{};
    std::array<qm::Sprite*, 2> darkCircles{};
    // Right hairs 1-7, then left hairs 1-5.
    std::array<qm::Sprite*, kHairs> eyebrowHairs{};
    std::array<qm::Sprite*, kPimples> pimples{};
    std::array<qm::Sprite*, kPimples> pimpleIndicators{};
    // Right, then left.
    std::array<qm::Sprite*, 2> eyebrowIndicators{};
    std::array<qm::Sprite*, 2> darkCircleIndicators{};
    std::array<qm::Sprite*, kDrops> waterDrops{};

    // The painting texture holds a snapshot of the dirty face; the eraser takes it away under
    // the brush so that the mask overlay below shows through.
    qm::RenderTexture* paintingTexture = nullptr;
    qm::Sprite* paintEraser = nullptr;

    // The cucumber slices laid on the face (parked far away when not).
    std::array<qm::Sprite*, 2> faceCucumbers{};
};
