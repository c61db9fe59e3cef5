/*
 * Takes the level into the sewing close-up and back, and through its ending. The close-up opens
 * and closes by moving layers, with stitchMode_ telling which state holds. At the end the done
 * button pulses until it is tapped; that tap sets finished_, brings out the menu and share buttons
 * and schedules the clearing of the stage. Sharing hands on only a picture that was written, and
 * the menu button fades to level selection.
 */
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/media/ParticleSystem.h"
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
#include "game/levels/tailoring/tools/Tool.h"
#include "game/app/Navigation.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace dressup;

// Things are moved off stage and not removed, so zoom_close() can bring them back by setting
// positions. Whatever is moved here has to be restored there.
void Dressup_View::zoom_open() {
    settingPanel->ShowSettingPanel();
    sprite(Part::DoneButton)->setPosition(kDoneParked);
    showSlots(false);
    stitchMode_ = true;
    customerLayer_->setPosition(kOffStage);
    tailor_->setPosition(kOffStage);
    closeUpLayer_->setPosition(0, kCloseUpOpenY * unitY());
}

void Dressup_View::closeCloseUpAfter(float seconds) {
    scheduleOnce(&Dressup_View::zoom_close, seconds);
}

// Reads phase_ for the cloud and the appreciation before it calls tool_out(). The phase must have
// a step in kToolOrder, since the result is dereferenced directly. `next` is a slot number: 4
// shows clouds_[3].
void Dressup_View::zoom_close(float) {
    settingPanel->ShowSettingPanel();
    showDoneButton();
    // The spray's cloud, which waited for the close-up to close.
    clouds_[std::size_t(kToolOrder.step(phase_)->next - 1)]->setVisible(true);
    askForAppreciation(kToolOrder.step(phase_)->appreciation);
    showSlots(true);
    stitchMode_ = false;
    Random_vocal();
    tool_out();
    customerLayer_->setPosition(0, 0);
    closeUpLayer_->setPosition(kCloseUpParked);
    tailor_->setPosition(design(kTailorAt));
}

void Dressup_View::level_redirect(float) {
    // Done may be tapped before this call comes, 1.5 s after the last tool.
    if (finished_) return;
    Sprite* done = sprite(Part::DoneButton);
    // Reached only before the done tap; afterwards this would undo the parking in tapDone().
    showDoneButton();
    const float s = designScale();
    done->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kDonePulseTime, kDonePulseSmall * s), ScaleTo::create(kDonePulseTime, s))));
}

// Only the boxes are tested, not visibility, so hiding a button does not switch it off; moving it
// away does. Done is ignored while an action runs on slot kDoneWaitsForSlot, and share while one
// runs on the share button itself.
void Dressup_View::tapFinishButtons(Vec2 at) {
    // Each button is tested on its own: the done tap places the share and menu buttons, and
    // they are tested after it with the same point.
    if (sprite(Part::DoneButton)->boundingBox().containsPoint(at) &&
        slot(kDoneWaitsForSlot)->getNumberOfRunningActions() == 0)
        tapDone();
    if (sprite(Part::ShareButton)->boundingBox().containsPoint(at) &&
        sprite(Part::ShareButton)->getNumberOfRunningActions() == 0)
        tapShare();
    if (sprite(Part::MenuButton)->boundingBox().containsPoint(at)) tapMenu();
}

void Dressup_View::tapDone() {
    finished_ = true;
    Sprite* done = sprite(Part::DoneButton);
    hint->HideHint();
    hint->HideRoundHint();
    EntryEffects::EntryAction(done, kTapFeedback, 0, JellySquash);
    voice.play(kDoneLine);
    sprite(Part::MenuButton)->setVisible(true);
    done->setVisible(false);
    settingPanel->HideSettingPanel();
    settingPanel->showPreviousArrow(true);
    done->setPosition(kDoneParked);
    toolHighlight_->stopSystem();
    hideClouds();
    sprite(Part::MenuButton)->setPosition(design(kMenuButtonAt));
    sprite(Part::ShareButton)->setPosition(design(kShareButtonAt));
    playEffect(kButtonSound);
    // Ends the endless pulse from level_redirect(), which would otherwise keep setting the scale
    // against the sequence below.
    done->stopAllActions();
    const float s = designScale();
    done->runAction(Sequence::create(
        ScaleTo::create(kDoneSquashStep, 1.1f * unitX(), 0.9f * unitY()),
        ScaleTo::create(kDoneSquashStep, 0.9f * unitX(), 1.1f * unitY()),
        ScaleTo::create(kDoneSquashStep, s)));
    scheduleOnce(&Dressup_View::Done_method, kDoneMethodDelay);
}

// The tailor, the panel and the slots stay in place until this delayed call. They are moved away
// and not removed, so the pointers that view() hands out remain usable.
void Dressup_View::Done_method(float) {
    particles->ResetParticle(true, kFinalBurst, kFinalBurstDelay);
    tailor_->setPosition(kTailorGone);
    sprite(Part::DoneButton)->setVisible(false);
    sprite(Part::ToolPanel)->setPosition(kPanelGone);
    sprite(Part::DropMarker)->setPosition(kMarkerGone);
    for (const auto& t : tools_) t->slotSprite()->setPosition(kSlotGone);
    // The ticks are children of the slots, so this position counts from the slot's origin, on top
    // of the slot's own move.
    for (Sprite* t : ticks_) t->setPosition(kTickGone);
}

// Draws the level's parent, so whatever lies beside the level in it is in the picture too. The
// buttons and the arrow are hidden for the draw and shown again before the save is checked, so a
// failed save still leaves them on screen.
void Dressup_View::tapShare() {
    Sprite* share = sprite(Part::ShareButton);
    Sprite* menu = sprite(Part::MenuButton);
    EntryEffects::EntryAction(share, kTapFeedback, 0, JellySquash);
    playEffect(kButtonSound);
    TextureCache::instance().removeAllTextures();

    // Covers the 1024 by 768 design area in screen units, centred on half of it: with unitX() at
    // 1.5 it is 1536 wide with its middle at 768.
    RenderTexture* target = RenderTexture::create(int(1024 * unitX()), int(768 * unitY()));
    target->setPosition(512 * unitX(), 384 * unitY());

    setScaleY(1.0f);
    menu->setVisible(false);
    share->setVisible(false);
    settingPanel->showPreviousArrow(false);

    target->beginWithClear(0, 0, 0, 0);
    target->visitInto(getParent());
    target->end();

    applyHostViewScale(*this);
    IsScaleWithAnimation = false;

    menu->setVisible(true);
    share->setVisible(true);
    settingPanel->showPreviousArrow(true);

    // A picture that could not be written is not handed to the host.
    if (!target->saveToFile(kSavedPicture)) {
        log::warn("levels", "Dressup_View: the picture could not be saved, nothing to share");
        return;
    }
    log::printf("Image Captured Successfully");
    demoClass::Open_Share_Sheet();
}

// Touches and keypad go off before the fade starts, so a second tap or key press cannot ask for
// another scene change while it runs.
void Dressup_View::tapMenu() {
    TouchOff();
    setKeypadEnabled(false);
    EntryEffects::EntryAction(sprite(Part::MenuButton), kTapFeedback, 0, JellySquash);
    playEffect(kButtonSound);
    if (Scene* next = levelSelectionScene())
        Director::instance().replaceScene(TransitionFade::create(kMenuFade, next));
}
