#pragma once
#include <array>
#include <vector>

#include "game/helpers/LevelBase.h"
#include "game/helpers/SpotSet.h"
#include "game/helpers/StrokeCoverage.h"
#include "game/helpers/ToolTray.h"
#include "game/levels/spa/Spa_Layout.h"

namespace qm {
class Layer;
class MenuItemImage;
class ParticleSystem;
class Ref;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace qm

// The spa, level 1: three face masks painted on and washed off, towel, tweezers, pimple and
// dark-circle removers, cucumber slices and a steamer clean up the character's face. Tools come
// from a six-page panel at the bottom (the tool tray) and are dragged over the face; seventeen
// milestones decide when the level is done.
//
// Hit tests and placements use the touch point unchanged as a content-layer point, although the
// content layer is squeezed to 0.85 wide about the screen centre; only the painting strokes
// convert the touch into the content layer.
class Spa_View : public LevelBase {
public:
    static qm::Scene* scene() { return sceneWith<Spa_View>(); }
    static Spa_View* create() { return createScreen<Spa_View>(); }
    bool init() override;
    const char* className() const override { return "Spa_View"; }

    // What the child has achieved; completion needs all of them.
    enum Milestone {
        mask1Painted,
        mask1Washed,
        mask1Dried,
        mask2Painted,
        mask2Washed,
        mask2Dried,
        mask3Painted,
        mask3Washed,
        mask3Dried,
        browsPlucked,
        pimplesRemoved,
        darkCirclesRemoved,
        cucumbersOn,
        cucumbersWashed,
        cucumberFaceDried,
        steamDone,
        steamFaceDried,
        kMilestoneCount
    };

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
    int selectedTool() const { return tray.heldId(kNoTool); }

    // The view the level's tests read its state and pieces through, defined with them.
    class Probe;

private:
    // The tools are the level's own parts.
    friend class SpaTool;
    friend class BrushTool;
    friend class ShowerTool;
    friend class TowelTool;
    friend class TweezersTool;
    friend class PimpleRemoverTool;
    friend class UnderEyeRemoverTool;
    friend class CucumberTool;
    friend class SteamerTool;

    // Layout and character (Spa_View.cpp).
    void setBackgroundObject();
    void setCharacter();
    void setEyeBlink();
    void stopEyeBlink();
    void setBottomPanel();
    void PanelEntryEffect();
    void onClickNextPrevious(qm::Ref* sender);

    // Dirt, masks and the painting texture (Spa_View_Painting.cpp).
    void setAllDirts();
    void setRenderTexture();
    void clearRenderTexture();
    void setDropAnimation();
    void stopDrops();
    void resetMaskOverlays();

    // The tray and touches (Spa_View_Tools.cpp).
    void setMovableTools();
    void touchEndAction();
    void setIsSFX();

    // Progress, completion and voice (Spa_View_Progress.cpp).
    void checkAllDone();
    void allDone(float dt = 0);
    void start_Vocal(float dt = 0);
    void setInitVocal(float dt = 0);
    void lateVocal(float dt = 0);
    void showHintToFace(float delay);

    // Where the tool-complete bursts go: mask overlay 1 sits over the middle of the face.
    qm::Vec2 faceCentre() const;
    // A design point in the current design units.
    static qm::Vec2 design(qm::Vec2 p);
    // Eye A (0) or B (1): where a cucumber lands and where the shower washes the eyes.
    static qm::Rect eyeRect(int eye);
    // The dirt mask 0, 1 or 2 takes away.
    qm::Sprite* dirtOf(int mask) const;

    // Level state.
    int pageIndex = 0;
    int previousPage = 0;
    bool isMaskApplied = false;
    bool isShowerDone = false;
    bool needsSnapshot = true;
    // Per eye: A, then B.
    std::array<bool, 2> cucumberOnEye{};
    // Per cucumber: 1, then 2.
    std::array<bool, 2> cucumberPlaced{};
    bool areCucumbersOn = false;
    bool isSteaming = false;
    std::array<bool, 3> maskVocalSaid{};
    bool isAllDoneScheduled = false;
    bool rightBrowDone = false;
    bool leftBrowDone = false;
    bool hurtLineSaid = false;

    ToolTray tray;
    // The brush strokes over the 51 checkpoints of the face.
    StrokeCoverage coverage;
    std::array<qm::Vec2, kHairs> pluckPoints{};
    SpotSet hairs{SpotRule::Pluck};
    SpotSet pimpleSpots{SpotRule::Pluck};
    SpotSet darkCircleSpots{SpotRule::Rub, spa::kDarkCircleRub, spa::kDarkCircleGone};

    // Scenery and character; characterParts[0] is part 1.
    qm::Sprite* background = nullptr;
    qm::Sprite* lights = nullptr;
    qm::Sprite* upperBackground = nullptr;
    std::array<qm::Sprite*, 8> characterParts{};
    qm::Sprite* closedEyes = nullptr;
    qm::Sprite* panelBackground = nullptr;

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
    qm::Sprite* eraser = nullptr;

    // Held tools, parked far away when not in use.
    std::array<qm::Sprite*, 3> heldBrushes{};
    qm::Sprite* shower = nullptr;
    qm::Sprite* showerHitBox = nullptr;
    qm::ParticleSystem* showerSpray = nullptr;
    qm::Sprite* towel = nullptr;
    qm::Sprite* tweezers = nullptr;
    qm::Sprite* pimpleRemover = nullptr;
    qm::Sprite* underEyeRemover = nullptr;
    std::array<qm::Sprite*, 2> faceCucumbers{};
    qm::Sprite* steamer = nullptr;
    qm::ParticleSystem* steam = nullptr;

    void createPaintingTexture();
    void buildSpotSets();
    void addTools();
    void dimTowels();
    // The level's part of every release.
    void afterRelease();
};
