#include <algorithm>
#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/levels/spa/Spa_View.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

namespace {

constexpr int kHeldZ = 60;
constexpr int kCucumberHeldZ = 50;
constexpr int kSteamZ = 59;
constexpr int kCucumberOnFaceZ = 49;
constexpr int kMaskHidden = -10;

struct HeldTool {
    const char* file;
    Vec2 anchor;  // the part of the picture under the finger
};
const HeldTool kBrushes[3] = {{"phase1_Use_brush_1.png", {0.1f, 0}},
                              {"phase1_Use_brush_2.png", {0.9f, 0}},
                              {"phase1_Use_brush_3.png", {0.1f, 0}}};
const HeldTool kShower{"phase1_Use_shower.png", {0.4f, 0.8f}};
const HeldTool kShowerHitBox{"DummyForShower.png", {0.5f, 1}};
constexpr float kShowerHitBoxRotation = -35;
const HeldTool kTowel{"phase1_Use_towel.png", {0.5f, 0.1f}};
const HeldTool kTweezers{"phase1_Use_twizzer_1.png", {0.8f, 0}};
const HeldTool kPimpleRemover{"phase1_Use_pimpul_remover.png", {0.9f, 0}};
const HeldTool kUnderEyeRemover{"phase1_Use_EyeBlakege_Remove.png", {0.9f, 0}};
const HeldTool kCucumber{"phase1_Use_cucumber.png", {0.5f, 0.5f}};
const HeldTool kSteamer{"phase1_Use_steamer.png", {0.5f, 0.2f}};

// Panel items that are never picked up themselves: the mask pots and the plate.
constexpr int kNotPickedUp[] = {0, 3, 6, 12};
constexpr int kCucumberPageTowel = 14;

// Where the water leaves the shower, relative to the finger.
constexpr Vec2 kSpray{60, 150};
constexpr float kWashTick = 1.0f;
constexpr uint8_t kWashStep = 2;
constexpr uint8_t kWashedOff = 5;
constexpr float kWashedHandOver = 0.5f;
constexpr float kShowerHandOver = 2.0f;
// The towel's wiping area, relative to the finger.
constexpr float kTowelWipe = 120;
constexpr float kTowelScale = 4;
constexpr float kEraserScale = 2;
constexpr float kTowelSoundThrottle = 0.8f;

// The plate cucumber is picked up in this rectangle around it, in design units.
constexpr Rect kCucumberGrip{-25, -50, 70, 150};
constexpr float kCucumberWashedOff = 500;

struct WashStep {
    Spa_View::Milestone washed;
    int nextAppreciation;
};
// Tools 1, 4 and 7: the showers of the three mask pages.
constexpr WashStep kWashes[3] = {{Spa_View::mask1Washed, 2},
                                 {Spa_View::mask2Washed, 4},
                                 {Spa_View::mask3Washed, 3}};
// Towels 2, 5 and 8; 0 leaves the praise line to chance.
struct DryStep {
    Spa_View::Milestone dried;
    int nextAppreciation;
};
constexpr DryStep kDries[3] = {{Spa_View::mask1Dried, 0},
                               {Spa_View::mask2Dried, 0},
                               {Spa_View::mask3Dried, 6}};


bool isShower(int tool) { return tool == 1 || tool == 4 || tool == 7 || tool == 13; }
bool isMaskShower(int tool) { return tool == 1 || tool == 4 || tool == 7; }
bool isTowel(int tool) { return tool == 2 || tool == 5 || tool == 8 || tool == 14 || tool == 16; }
bool isBrush(int tool) { return tool == 0 || tool == 3 || tool == 6; }

}  // namespace

void Spa_View::setMovableTools() {
    auto held = [this](const HeldTool& t, int z) {
        Sprite* s = Sprite::create(t.file);
        s->setScale(designScale());
        s->setAnchorPoint(t.anchor);
        s->setPosition(kParked);
        contentLayer->addChild(s, z);
        return s;
    };
    for (int k = 0; k < 3; ++k) heldBrushes[std::size_t(k)] = held(kBrushes[k], kHeldZ);
    shower = held(kShower, kHeldZ);
    showerHitBox = held(kShowerHitBox, kHeldZ);
    showerHitBox->setVisible(false);
    showerHitBox->setRotation(kShowerHitBoxRotation);
    showerSpray = ParticleSystem::create("shower_view1_particle.plist");
    showerSpray->stopSystem();
    showerSpray->setPosition(kParked);
    contentLayer->addChild(showerSpray, kHeldZ);
    towel = held(kTowel, kHeldZ);
    tweezers = held(kTweezers, kHeldZ);
    pimpleRemover = held(kPimpleRemover, kHeldZ);
    underEyeRemover = held(kUnderEyeRemover, kHeldZ);
    for (Sprite*& cucumber : faceCucumbers) cucumber = held(kCucumber, kCucumberHeldZ);
    steamer = held(kSteamer, kHeldZ);
    steam = ParticleSystem::create("steamSp.plist");
    steam->setPosition(kParked);
    contentLayer->addChild(steam, kSteamZ);

    createPaintingTexture();
    selectedTool = kNoTool;
}

void Spa_View::touchesBegan(const std::vector<Touch*>& touches) {
    GameScreen::touchesBegan(touches);
    if (touches.empty() || isTouchLocked) return;
    const Vec2 at = location;
    const Vec2 panelPoint{at.x + float(pageIndex) * My_ScreenSize.width, at.y};
    pickUpFromPanel(panelPoint);
    for (int k = 0; k < 3; ++k)
        if (panelBrushes[std::size_t(k)]->boundingBox().containsPoint(panelPoint))
            pickUpBrush(k, at);
    for (int i = 0; i < 2; ++i) {
        Sprite* cucumber = panelCucumbers[std::size_t(i)];
        const float s = designScale();
        const Vec2 c = cucumber->getPosition();
        const Rect grip(c.x + kCucumberGrip.origin.x * unitX(), c.y + kCucumberGrip.origin.y * unitY(),
                        kCucumberGrip.size.width * s, kCucumberGrip.size.height * s);
        if (grip.containsPoint(panelPoint) && cucumber->getScale() > 0) {
            isTouchLocked = true;
            stopEyeBlink();
            Audio::instance().playEffect("tap button.mp3");
            cucumber->stopAllActions();
            cucumber->setScale(0);
            selectedTool = kCucumber1 + i;
            break;
        }
    }
    startTool(at);
}

void Spa_View::pickUpFromPanel(Vec2 panelPoint) {
    for (int i = 0; i < kPanelItems; ++i) {
        if (std::find(std::begin(kNotPickedUp), std::end(kNotPickedUp), i) != std::end(kNotPickedUp))
            continue;
        Sprite* item = panelItems[std::size_t(i)];
        if (!item->boundingBox().containsPoint(panelPoint) || item->getOpacity() != kAvailable)
            continue;
        isTouchLocked = true;
        selectedTool = i;
        Audio::instance().playEffect("tap button.mp3");
        item->setScale(0);
    }
}

void Spa_View::startTool(Vec2 at) {
    if (isShower(selectedTool)) {
        isTouchLocked = true;
        stopEyeBlink();
        loopSoundId = Audio::instance().playEffect("shower.mp3", SoundRepeat::Loop);
        shower->setPosition(at);
        showerSpray->resetSystem();
        showerSpray->setPosition(at.x + kSpray.x * unitX(), at.y + kSpray.y * unitY());
    } else if (isTowel(selectedTool)) {
        if (panelItems[std::size_t(selectedTool)]->getOpacity() == kAvailable) {
            stopEyeBlink();
            towel->setPosition(at);
            eraser->setScale(kTowelScale * designScale());
        } else {
            selectedTool = kNoTool;
        }
    } else if (selectedTool == 9) {
        pickUpTweezers(at);
    } else if (selectedTool == 10) {
        pickUpPimpleRemover(at);
    } else if (selectedTool == 11) {
        pickUpUnderEyeRemover(at);
    } else if (selectedTool == 15) {
        pickUpSteamer(at);
    } else if (selectedTool == kCucumber1 || selectedTool == kCucumber2) {
        pickUpCucumber(selectedTool - kCucumber1, at);
    }
}

Sprite* Spa_View::heldToolFor(int tool) const {
    if (isShower(tool)) return shower;
    if (isTowel(tool)) return towel;
    switch (tool) {
        case 9: return tweezers;
        case 10: return pimpleRemover;
        case 11: return underEyeRemover;
        case 15: return steamer;
        default: return nullptr;
    }
}

void Spa_View::touchesMoved(const std::vector<Touch*>& touches) {
    GameScreen::touchesMoved(touches);
    if (touches.empty()) return;
    const Vec2 at = location;
    const int tool = selectedTool;
    if (isBrush(tool)) {
        paint(tool / 3, *touches.front());
        return;
    }
    if (tool == kCucumber1 || tool == kCucumber2) {
        moveCucumber(tool - kCucumber1, at);
        return;
    }
    Sprite* held = heldToolFor(tool);
    if (!held) return;
    settingPanel->HideSettingPanel();
    if (tool != 15) hint->HideHint();
    held->setPosition(at);
    if (isShower(tool)) moveShower(at);
    else if (isTowel(tool)) moveTowel(at);
    else if (tool == 9) moveTweezers(at);
    else if (tool == 10) movePimpleRemover(at);
    else if (tool == 11) moveUnderEyeRemover(at);
    else moveSteamer(at);
}

void Spa_View::touchesEnded(const std::vector<Touch*>& touches) {
    GameScreen::touchesEnded(touches);
    touchEndAction();
    logTouchPosition();
}

void Spa_View::moveShower(Vec2 at) {
    const Vec2 spray{at.x + kSpray.x * unitX(), at.y + kSpray.y * unitY()};
    showerSpray->setPosition(spray);
    showerHitBox->setPosition(spray);
    const Rect water = showerHitBox->boundingBox();

    if (isMaskShower(selectedTool)) {
        bool overMask = false;
        for (Sprite* overlay : maskOverlays) overMask |= water.intersectsRect(overlay->boundingBox());
        // Every move over the mask adds one more wash timer, so scrubbing washes faster than
        // holding still.
        if (overMask && !isShowerDone)
            showerHitBox->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(kWashTick), CallFunc::create([this] { setShower(); }))));
        return;
    }

    for (Sprite* cucumber : faceCucumbers) {
        if (water.intersectsRect(cucumber->boundingBox())) {
            washCucumbersOff();
            return;
        }
    }
    if (water.intersectsRect(eyeRect(0)) || water.intersectsRect(eyeRect(1))) {
        isShowerDone = true;
        showerHitBox->stopAllActions();
        panelItems[kCucumberPageTowel]->setOpacity(kAvailable);
        setDropAnimation();
        clearRenderTexture();
        for (Sprite* overlay : {maskOverlays[0], maskOverlays[2]}) {
            overlay->setZOrder(kMaskHidden);
            overlay->setOpacity(255);
        }
        isMaskApplied = false;
        cucumberOnEye = {};
        cucumberPlaced = {};
        scheduleOnce(&Spa_View::touchEndAction, kShowerHandOver);
    }
}

void Spa_View::washCucumbersOff() {
    if (!isToolSoundPlaying) {
        isToolSoundPlaying = true;
        toolSoundId = Audio::instance().playEffect("Cucumber pick out.mp3");
    }
    for (int i = 0; i < 2; ++i) {
        eyePuffiness[std::size_t(i)]->setScale(0);
        panelCucumbers[std::size_t(i)]->runAction(
            Sequence::create(DelayTime::create(2.0f), ScaleTo::create(0, unitY())));
        faceCucumbers[std::size_t(i)]->runAction(Sequence::create(
            DelayTime::create(1.0f), MoveBy::create(0.7f, {0, -kCucumberWashedOff * unitY()}),
            Place::create(kParked)));
    }
    isShowerDone = false;
    if (!milestones[cucumbersWashed] && areCucumbersOn) {
        toolCompleteBurst(faceCentre(), 1.0f);
        milestones.earnOnce(cucumbersWashed);
        voice.praiseAfter(1.0f, 2);
    }
    showerHitBox->stopAllActions();
    panelItems[kCucumberPageTowel]->setOpacity(kAvailable);
    setDropAnimation();
    clearRenderTexture();
    resetMaskOverlays();
    isMaskApplied = false;
    cucumberOnEye = {};
    cucumberPlaced = {};
    scheduleOnce(&Spa_View::touchEndAction, kShowerHandOver);
}

void Spa_View::setShower() {
    if (isShowerDone || !isMaskShower(selectedTool)) {
        if (isShowerDone) showerHitBox->stopAllActions();
        return;
    }
    // Opacities are 8-bit and wrap like them.
    const uint8_t first = uint8_t(maskOverlays[0]->getOpacity() - kWashStep);
    maskOverlays[0]->setOpacity(first);
    maskOverlays[1]->setOpacity(uint8_t(first - kWashStep));
    maskOverlays[2]->setOpacity(uint8_t(first - kWashStep));
    bool washedOff = false;
    for (Sprite* overlay : maskOverlays) washedOff |= overlay->getOpacity() <= kWashedOff;
    if (!washedOff) return;

    resetMaskOverlays();
    const int mask = selectedTool / 3;
    if (isMaskApplied && !milestones[kWashes[mask].washed]) {
        milestones.earnOnce(kWashes[mask].washed);
        Sprite* dirt[3] = {dustLayer, dotsLayer, spotsLayer};
        dirt[mask]->setScale(0);
        toolCompleteBurst(faceCentre(), 0.2f);
        voice.praiseAfter(0.6f, kWashes[mask].nextAppreciation);
    }
    isShowerDone = true;
    showerHitBox->stopAllActions();
    panelItems[std::size_t(selectedTool + 1)]->setOpacity(kAvailable);
    clearRenderTexture();
    setDropAnimation();
    scheduleOnce(&Spa_View::touchEndAction, kWashedHandOver);
}

void Spa_View::moveTowel(Vec2 at) {
    eraser->setPosition(at.x, at.y + kTowelWipe * unitY());
    const Rect wipe = eraser->boundingBox();
    if (wipe.intersectsRect(maskOverlays[2]->boundingBox()) && !isToolSoundPlaying) {
        isToolSoundPlaying = true;
        toolSoundId = Audio::instance().playEffect("towel.mp3");
        scheduleOnce(&Spa_View::setIsSFX, kTowelSoundThrottle);
    }
    bool wet = false;
    for (Sprite* drop : waterDrops) {
        if (drop->boundingBox().intersectsRect(wipe)) {
            drop->stopAllActions();
            drop->setVisible(false);
        }
        wet |= drop->getNumberOfRunningActions() > 0;
    }
    if (wet) return;

    const int tool = selectedTool;
    panelItems[std::size_t(tool)]->setOpacity(kDimmed);
    if (isMaskApplied && isShowerDone) {
        isMaskApplied = false;
        isShowerDone = false;
        if (tool == 2 || tool == 5 || tool == 8) {
            const int mask = tool / 3;
            if (!milestones[kDries[mask].dried]) {
                milestones.earnOnce(kDries[mask].dried);
                toolCompleteBurst(faceCentre(), 0.2f);
                voice.praiseAfter(0.6f, kDries[mask].nextAppreciation);
                Sprite* dirt[3] = {dustLayer, dotsLayer, spotsLayer};
                dirt[mask]->setScale(0);
            }
        }
    }
    if (areCucumbersOn && isShowerDone) {
        areCucumbersOn = false;
        isShowerDone = false;
        if (tool == kCucumberPageTowel && eyePuffiness[0]->getScale() == 0 &&
            eyePuffiness[1]->getScale() == 0 && !milestones[cucumberFaceDried]) {
            milestones.earnOnce(cucumberFaceDried);
            voice.praiseAfter(0.6f);
            toolCompleteBurst(faceCentre(), 0.2f);
        }
    }
    if (tool == 16 && !milestones[steamFaceDried]) {
        milestones.earnOnce(steamFaceDried);
        toolCompleteBurst(faceCentre(), 0.2f);
        voice.praiseAfter(0.6f);
    }
    touchEndAction();
    resetMaskOverlays();
    isShowerDone = false;
    isMaskApplied = false;
}

void Spa_View::parkHeldTools() {
    for (Sprite* brush : heldBrushes) brush->setPosition(kParked);
    for (Sprite* tool : {shower, towel, tweezers, pimpleRemover, underEyeRemover, steamer})
        tool->setPosition(kParked);
    steam->setPosition(kParked);
    showerSpray->stopSystem();
    for (Sprite* cucumber : faceCucumbers) cucumber->setZOrder(kCucumberOnFaceZ);
}

void Spa_View::touchEndAction(float) {
    // A drop ends the tool's use for good: a hand-over still pending (a wash's or the cucumber
    // page's) would drop the next tool the child picks up, and a pending sound throttle would
    // cut that tool's sound, the steamer's loop included.
    unschedule(&Spa_View::touchEndAction);
    unschedule(&Spa_View::setIsSFX);
    settingPanel->ShowSettingPanel();
    setIsSFX();
    Audio::instance().stopEffect(toolSoundId);
    Audio::instance().stopEffect(loopSoundId);
    for (Sprite* ring : pimpleIndicators) ring->setVisible(false);
    for (Sprite* ring : eyebrowIndicators) ring->setVisible(false);
    for (Sprite* ring : darkCircleIndicators) ring->setVisible(false);
    showerHitBox->setPosition(kParked);
    showerHitBox->stopAllActions();
    eraser->setPosition(kParked);
    eraser->setScale(kEraserScale * designScale());
    parkHeldTools();
    isSteaming = false;
    unschedule(&Spa_View::steamComplete);

    if (!isMaskApplied && dustLayer->getScale() > 0 && pageIndex == 0) showHintToFace(0.5f);

    for (Sprite* brush : panelBrushes) brush->setScale(unitY());
    for (Sprite* item : panelItems) item->setScale(unitY());
    for (int i = 0; i < 2; ++i) {
        if (cucumberPlaced[std::size_t(i)]) continue;
        panelCucumbers[std::size_t(i)]->setScale(unitY());
        faceCucumbers[std::size_t(i)]->setPosition(kParked);
        if (!cucumberOnEye[0] && !cucumberOnEye[1]) setEyeBlink();
    }

    checkAllDone();
    selectedTool = kNoTool;
    if (isTouchLocked) scheduleOnce(&Spa_View::setIsTouch, 0.5f);
}

void Spa_View::setIsSFX(float) {
    isToolSoundPlaying = false;
    Audio::instance().stopEffect(toolSoundId);
}

void Spa_View::setIsTouch(float) { isTouchLocked = false; }
