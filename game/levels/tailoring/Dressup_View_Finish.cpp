#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/ViewScale.h"
#include "game/app/demoClass.h"
#include "game/ui/EntryEffects.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/helpers/Tailor_Character.h"
#include "game/levels/tailoring/Dressup_View.h"
#include "game/app/Navigation.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace dressup;

void Dressup_View::zoom_open() {
    settingPanel->ShowSettingPanel();
    part(Part::DoneButton)->setPosition(kDoneParked);
    showSlots(false);
    stitchMode = true;
    customerLayer->setPosition(kOffStage);
    tailor->setPosition(kOffStage);
    closeUpLayer->setPosition(0, kCloseUpOpenY * unitY());
}

void Dressup_View::stitch(Vec2 at) {
    Sprite* pointer = part(Part::PointingHand);
    Sprite* right = part(Part::NeedleHandRight);
    Sprite* left = part(Part::NeedleHandLeft);
    auto blinkPointer = [pointer] {
        pointer->runAction(Sequence::create(Hide::create(), DelayTime::create(kPointerHidden),
                                            Show::create()));
    };

    if (right->boundingBox().containsPoint(at) && rightStitchCount < kStitchEnd) {
        blinkPointer();
        const int n = rightStitchCount++;
        if (n % 2 == 0) {
            playEffect(kNeedleUp);
            right->setTexture(kNeedleUpImage);
            moveBy(right, design(kRightNeedleUp));
            rightSeamBar->setPercentage(rightSeamBar->getPercentage() + kStitchFill);
            moveBy(pointer, {0, kPointerUp * unitY()});
        } else {
            playEffect(kNeedleDown);
            right->setTexture(kNeedleDownImage);
        }
        if (rightStitchCount > kStitchEnd - 1) {
            moveBy(pointer, {kPointerToLeftSeam.x * unitX(), kPointerToLeftSeam.y});
            right->setPosition(kNeedleParked);
            left->setPosition(design(kLeftNeedleAt));
        }
        return;
    }
    if (left->boundingBox().containsPoint(at) && leftStitchCount < kStitchEnd) {
        blinkPointer();
        const int n = leftStitchCount++;
        if (n % 2 == 1) {
            playEffect(kNeedleDown);
            left->setTexture(kNeedleDownImage);
        } else {
            playEffect(kNeedleUp);
            left->setTexture(kNeedleUpImage);
            moveBy(left, design(kLeftNeedleUp));
            leftSeamBar->setPercentage(leftSeamBar->getPercentage() + kStitchFill);
            moveBy(pointer, design(kPointerLeftUp));
        }
        if (leftStitchCount > kStitchEnd - 1) {
            pointer->stopAllActions();
            pointer->setVisible(false);
            left->setPosition(kNeedleParked);
            particles->ResetParticle(false, kSeamBurst, kBurstDelay);
            part(Part::Seam)->setVisible(true);
            scheduleOnce(&Dressup_View::zoom_close, kZoomCloseDelay);
        }
    }
}

void Dressup_View::zoom_close(float) {
    settingPanel->ShowSettingPanel();
    showDoneButton();
    clouds[3]->setVisible(true);
    askForAppreciation(kToolOrder.step(phase)->appreciation);
    showSlots(true);
    stitchMode = false;
    Random_vocal();
    tool_out();
    customerLayer->setPosition(0, 0);
    closeUpLayer->setPosition(kCloseUpParked);
    tailor->setPosition(design(kTailorAt));
}

void Dressup_View::level_redirect(float) {
    // Done may be tapped before this call comes, 1.5 s after the last tool.
    if (finished) return;
    Sprite* done = part(Part::DoneButton);
    showDoneButton();
    const float s = designScale();
    done->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kDonePulseTime, kDonePulseSmall * s), ScaleTo::create(kDonePulseTime, s))));
}

void Dressup_View::tapFinishButtons(Vec2 at) {
    // Each button is tested on its own: the done tap places the share and menu buttons, and
    // they are tested after it with the same point.
    if (part(Part::DoneButton)->boundingBox().containsPoint(at) &&
        slot(7)->getNumberOfRunningActions() == 0)
        tapDone();
    if (part(Part::ShareButton)->boundingBox().containsPoint(at) &&
        part(Part::ShareButton)->getNumberOfRunningActions() == 0)
        tapShare();
    if (part(Part::MenuButton)->boundingBox().containsPoint(at)) tapMenu();
}

void Dressup_View::tapDone() {
    finished = true;
    Sprite* done = part(Part::DoneButton);
    hint->HideHint();
    hint->HideRoundHint();
    EntryEffects::EntryAction(done, kTapFeedback, 0, JellySquash);
    playEffect(kDoneLine);
    part(Part::MenuButton)->setVisible(true);
    done->setVisible(false);
    settingPanel->HideSettingPanel();
    settingPanel->prevLevelButton->setVisible(true);
    done->setPosition(kDoneParked);
    toolHighlight->stopSystem();
    hideClouds();
    part(Part::MenuButton)->setPosition(design(kMenuButtonAt));
    part(Part::ShareButton)->setPosition(design(kShareButtonAt));
    playEffect(kButtonSound);
    done->stopAllActions();
    const float s = designScale();
    done->runAction(Sequence::create(
        ScaleTo::create(kDoneSquashStep, 1.1f * unitX(), 0.9f * unitY()),
        ScaleTo::create(kDoneSquashStep, 0.9f * unitX(), 1.1f * unitY()),
        ScaleTo::create(kDoneSquashStep, s)));
    scheduleOnce(&Dressup_View::Done_method, kDoneMethodDelay);
}

void Dressup_View::Done_method(float) {
    particles->ResetParticle(true, kFinalBurst, kFinalBurstDelay);
    tailor->setPosition(kTailorGone);
    part(Part::DoneButton)->setVisible(false);
    part(Part::ToolPanel)->setPosition(kPanelGone);
    part(Part::DropMarker)->setPosition(kMarkerGone);
    for (Sprite* s : slots) s->setPosition(kSlotGone);
    for (Sprite* t : ticks) t->setPosition(kTickGone);
}

void Dressup_View::tapShare() {
    Sprite* share = part(Part::ShareButton);
    Sprite* menu = part(Part::MenuButton);
    EntryEffects::EntryAction(share, kTapFeedback, 0, JellySquash);
    playEffect(kButtonSound);
    TextureCache::instance().removeAllTextures();

    RenderTexture* target = RenderTexture::create(int(1024 * unitX()), int(768 * unitY()));
    target->setPosition(512 * unitX(), 384 * unitY());

    setScaleY(1.0f);
    menu->setVisible(false);
    share->setVisible(false);
    settingPanel->prevLevelButton->setVisible(false);

    target->beginWithClear(0, 0, 0, 0);
    target->visitInto(getParent());
    target->end();

    applyHostViewScale(*this);
    IsScaleWithAnimation = false;

    menu->setVisible(true);
    share->setVisible(true);
    settingPanel->prevLevelButton->setVisible(true);

    // A picture that could not be written is not handed to the host.
    if (!target->saveToFile(kSavedPicture)) {
        log::warn("levels", "Dressup_View: the picture could not be saved, nothing to share");
        return;
    }
    log::printf("Image Captured Successfully");
    demoClass::Open_Share_Sheet();
}

void Dressup_View::tapMenu() {
    TouchOff();
    setKeypadEnabled(false);
    EntryEffects::EntryAction(part(Part::MenuButton), kTapFeedback, 0, JellySquash);
    playEffect(kButtonSound);
    if (Scene* next = levelSelectionScene())
        Director::instance().replaceScene(TransitionFade::create(kMenuFade, next));
}
