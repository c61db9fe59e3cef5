#include <iterator>
#include <memory>

#include "engine/actions/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/levels/spa/Spa_Tools.h"
#include "game/levels/spa/Spa_View.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace spa;

namespace {

struct WashStep {
    Spa_View::Milestone washed;
    int praiseLine;
    int towel;
};
constexpr WashStep kWashes[3] = {{Spa_View::mask1Washed, 2, 2},
                                 {Spa_View::mask2Washed, 4, 5},
                                 {Spa_View::mask3Washed, 3, 8}};

// 0 leaves the praise line to chance.
struct DryStep {
    Spa_View::Milestone dried;
    int praiseLine;
};
constexpr DryStep kDries[3] = {{Spa_View::mask1Dried, 0},
                               {Spa_View::mask2Dried, 0},
                               {Spa_View::mask3Dried, 6}};

Sprite* heldPicture(Layer* content, const HeldPicture& p) {
    Sprite* s = Sprite::create(p.file);
    s->setScale(designScale());
    s->setAnchorPoint(p.anchor);
    s->setPosition(kParked);
    content->addChild(s, p.z);
    return s;
}

}  // namespace

Sprite* Spa_View::dirtOf(int mask) const {
    const std::array<Sprite*, 3> dirt = {dustLayer, dotsLayer, spotsLayer};
    return dirt[std::size_t(mask)];
}

void Spa_View::setMovableTools() {
    for (int k = 0; k < 3; ++k)
        heldBrushes[std::size_t(k)] = heldPicture(contentLayer, kBrushes[k]);
    shower = heldPicture(contentLayer, kShower);
    showerHitBox = heldPicture(contentLayer, kShowerHitBox);
    showerHitBox->setVisible(false);
    showerHitBox->setRotation(kShowerHitBoxRotation);
    showerSpray = ParticleSystem::create("shower_view1_particle.plist");
    showerSpray->stopSystem();
    showerSpray->setPosition(kParked);
    contentLayer->addChild(showerSpray, kHeldZ);
    towel = heldPicture(contentLayer, kTowel);
    tweezers = heldPicture(contentLayer, kTweezers);
    pimpleRemover = heldPicture(contentLayer, kPimpleRemover);
    underEyeRemover = heldPicture(contentLayer, kUnderEyeRemover);
    for (Sprite*& cucumber : faceCucumbers) cucumber = heldPicture(contentLayer, kCucumber);
    steamer = heldPicture(contentLayer, kSteamer);
    steam = ParticleSystem::create("steamSp.plist");
    steam->setPosition(kParked);
    contentLayer->addChild(steam, kSteamZ);

    createPaintingTexture();
    addTools();
}

void Spa_View::addTools() {
    tray.attach(this, settingPanel, hint, [this] { afterRelease(); });
    for (Sprite* item : panelItems) tray.addItem(item);
    for (Sprite* brush : panelBrushes) tray.addItem(brush);
    for (Sprite* cucumber : panelCucumbers) tray.addItem(cucumber);

    // In the order of ToolIndex.
    for (int mask = 0; mask < 3; ++mask) tray.addTool(std::make_unique<BrushTool>(*this, mask));
    for (int mask = 0; mask < 3; ++mask) tray.addTool(std::make_unique<ShowerTool>(*this, mask));
    tray.addTool(std::make_unique<ShowerTool>(*this, ShowerTool::kCucumberPage));
    using Page = TowelTool::Page;
    tray.addTool(std::make_unique<TowelTool>(*this, Page::Mask1, kTowels[0]));
    tray.addTool(std::make_unique<TowelTool>(*this, Page::Mask2, kTowels[1]));
    tray.addTool(std::make_unique<TowelTool>(*this, Page::Mask3, kTowels[2]));
    tray.addTool(std::make_unique<TowelTool>(*this, Page::Cucumbers, kTowels[3]));
    tray.addTool(std::make_unique<TowelTool>(*this, Page::Steam, kTowels[4]));
    tray.addTool(std::make_unique<TweezersTool>(*this));
    tray.addTool(std::make_unique<PimpleRemoverTool>(*this));
    tray.addTool(std::make_unique<UnderEyeRemoverTool>(*this));
    for (int i = 0; i < 2; ++i) tray.addTool(std::make_unique<CucumberTool>(*this, i));
    tray.addTool(std::make_unique<SteamerTool>(*this));
    tray.setRows(kTray, std::size(kTray));
}

void Spa_View::touchesBegan(const std::vector<Touch*>& touches) {
    GameScreen::touchesBegan(touches);
    if (touches.empty()) return;
    tray.touchBegan(*touches.front(), location,
                    {location.x + float(pageIndex) * My_ScreenSize.width, location.y});
}

// The held tool follows the finger that took it, wherever that finger stands in the set.
void Spa_View::touchesMoved(const std::vector<Touch*>& touches) {
    GameScreen::touchesMoved(touches);
    if (const Touch* finger = tray.holderIn(touches))
        tray.touchMoved(convertTouchToNodeSpace(*finger), *finger);
}

void Spa_View::touchesEnded(const std::vector<Touch*>& touches) {
    GameScreen::touchesEnded(touches);
    if (tray.endsHold(touches)) touchEndAction();
    logTouchPosition();
}

// The system took the finger away: nothing else would ever let its tool go.
void Spa_View::touchesCancelled(const std::vector<Touch*>& touches) {
    if (tray.holderIn(touches)) touchEndAction();
}

void Spa_View::touchEndAction() { tray.release(); }

void Spa_View::setIsSFX() { tray.cutToolSound(); }

void Spa_View::afterRelease() {
    eraser->setPosition(kParked);
    eraser->setScale(kEraserScale * designScale());
    if (!isMaskApplied && dustLayer->getScale() > 0 && pageIndex == 0)
        showHintToFace(kReleaseHintDelay);
    checkAllDone();
}

void ShowerTool::picked(Vec2 at) {
    spa.stopEyeBlink();
    held->setPosition(at);
    spa.showerSpray->resetSystem();
    spa.showerSpray->setPosition(at.x + kSpray.x * unitX(), at.y + kSpray.y * unitY());
}

void ShowerTool::released() {
    spa.showerHitBox->setPosition(kParked);
    spa.showerHitBox->stopAllActions();
    spa.showerSpray->stopSystem();
}

void ShowerTool::moved(const ToolTouch& t) {
    spa.showerSpray->setPosition(t.tip);
    spa.showerHitBox->setPosition(t.tip);
    const Rect water = spa.showerHitBox->boundingBox();

    if (mask_ != kCucumberPage) {
        bool overMask = false;
        for (Sprite* overlay : spa.maskOverlays)
            overMask |= water.intersectsRect(overlay->boundingBox());
        // Every move over the mask adds one more wash timer, so scrubbing washes faster than
        // holding still.
        if (overMask && !spa.isShowerDone)
            spa.showerHitBox->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(kWashTick), CallFunc::create([this] { setShower(); }))));
        return;
    }

    for (Sprite* cucumber : spa.faceCucumbers) {
        if (water.intersectsRect(cucumber->boundingBox())) {
            washCucumbersOff();
            return;
        }
    }
    if (water.intersectsRect(Spa_View::eyeRect(0)) || water.intersectsRect(Spa_View::eyeRect(1)))
        washEyes();
}

void ShowerTool::washCucumbersOff() {
    spa.tray.playThrottled("Cucumber pick out.mp3", 0);
    for (int i = 0; i < 2; ++i) {
        spa.eyePuffiness[std::size_t(i)]->setScale(0);
        spa.panelCucumbers[std::size_t(i)]->runAction(Sequence::create(
            DelayTime::create(kWashedCucumberBackOnPlate), ScaleTo::create(0, unitY())));
        spa.faceCucumbers[std::size_t(i)]->runAction(Sequence::create(
            DelayTime::create(kWashedCucumberWait),
            MoveBy::create(kWashedCucumberSlide, {0, -kCucumberWashedOff * unitY()}),
            Place::create(kParked)));
    }
    spa.isShowerDone = false;
    if (spa.areCucumbersOn)
        spa.earnOnce(Spa_View::cucumbersWashed, spa.faceCentre(), kCucumbersWashedReward,
                     kCucumbersWashedReward, 2);
    spa.showerHitBox->stopAllActions();
    spa.panelItems[kCucumberPageTowel]->setOpacity(kAvailable);
    spa.setDropAnimation();
    spa.clearRenderTexture();
    spa.resetMaskOverlays();
    spa.isMaskApplied = false;
    spa.cucumberOnEye = {};
    spa.cucumberPlaced = {};
    spa.tray.releaseAfter(kShowerHandOver);
}

void ShowerTool::washEyes() {
    spa.isShowerDone = true;
    spa.showerHitBox->stopAllActions();
    spa.panelItems[kCucumberPageTowel]->setOpacity(kAvailable);
    spa.setDropAnimation();
    spa.clearRenderTexture();
    for (Sprite* overlay : {spa.maskOverlays[0], spa.maskOverlays[2]}) {
        overlay->setZOrder(kMaskHiddenZ);
        overlay->setOpacity(255);
    }
    spa.isMaskApplied = false;
    spa.cucumberOnEye = {};
    spa.cucumberPlaced = {};
    spa.tray.releaseAfter(kShowerHandOver);
}

void ShowerTool::setShower() {
    if (spa.isShowerDone || !spa.tray.isHolding(this)) {
        if (spa.isShowerDone) spa.showerHitBox->stopAllActions();
        return;
    }
    // Opacities are 8-bit and wrap like them.
    const uint8_t first = uint8_t(spa.maskOverlays[0]->getOpacity() - kWashStep);
    spa.maskOverlays[0]->setOpacity(first);
    spa.maskOverlays[1]->setOpacity(uint8_t(first - kWashStep));
    spa.maskOverlays[2]->setOpacity(uint8_t(first - kWashStep));
    bool washedOff = false;
    for (Sprite* overlay : spa.maskOverlays) washedOff |= overlay->getOpacity() <= kWashedOff;
    if (!washedOff) return;

    spa.resetMaskOverlays();
    const WashStep& wash = kWashes[mask_];
    if (spa.isMaskApplied &&
        spa.earnOnce(wash.washed, spa.faceCentre(), kBurstDelay, kPraiseDelay, wash.praiseLine))
        spa.dirtOf(mask_)->setScale(0);
    spa.isShowerDone = true;
    spa.showerHitBox->stopAllActions();
    spa.panelItems[std::size_t(wash.towel)]->setOpacity(kAvailable);
    spa.clearRenderTexture();
    spa.setDropAnimation();
    spa.tray.releaseAfter(kWashedHandOver);
}

void TowelTool::picked(Vec2 at) {
    spa.stopEyeBlink();
    held->setPosition(at);
    spa.eraser->setScale(kTowelScale * designScale());
}

void TowelTool::moved(const ToolTouch& t) {
    spa.eraser->setPosition(t.tip);
    const Rect wipe = spa.eraser->boundingBox();
    if (wipe.intersectsRect(spa.maskOverlays[2]->boundingBox()))
        spa.tray.playThrottled("towel.mp3", kTowelSoundThrottle);
    bool wet = false;
    for (Sprite* drop : spa.waterDrops) {
        if (drop->boundingBox().intersectsRect(wipe)) {
            drop->stopAllActions();
            drop->setVisible(false);
        }
        wet |= drop->getNumberOfRunningActions() > 0;
    }
    if (!wet) dried();
}

void TowelTool::dried() {
    spa.panelItems[std::size_t(item_)]->setOpacity(kDimmed);
    if (spa.isMaskApplied && spa.isShowerDone) {
        spa.isMaskApplied = false;
        spa.isShowerDone = false;
        if (page_ == Page::Mask1 || page_ == Page::Mask2 || page_ == Page::Mask3) {
            const int mask = int(page_);
            if (spa.earnOnce(kDries[mask].dried, spa.faceCentre(), kBurstDelay, kPraiseDelay,
                             kDries[mask].praiseLine))
                spa.dirtOf(mask)->setScale(0);
        }
    }
    if (spa.areCucumbersOn && spa.isShowerDone) {
        spa.areCucumbersOn = false;
        spa.isShowerDone = false;
        if (page_ == Page::Cucumbers && spa.eyePuffiness[0]->getScale() == 0 &&
            spa.eyePuffiness[1]->getScale() == 0)
            spa.earnOnce(Spa_View::cucumberFaceDried, spa.faceCentre(), kBurstDelay,
                         kPraiseDelay, 0);
    }
    if (page_ == Page::Steam)
        spa.earnOnce(Spa_View::steamFaceDried, spa.faceCentre(), kBurstDelay, kPraiseDelay, 0);
    spa.touchEndAction();
    spa.resetMaskOverlays();
    spa.isShowerDone = false;
    spa.isMaskApplied = false;
}
