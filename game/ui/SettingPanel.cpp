/*
 * Builds a level's menu of seven buttons and carries out what each tap asks for. The items share
 * one callback, which tells them apart by tag: an arrow schedules a level change, and the rest
 * fold or unfold the fan, leave for the level selection, flip a sound switch or write a picture
 * for sharing. `open` holds the fan's state, and its four buttons take taps only once the
 * unfolding has had its second. The current level and the sound switches are globals read while
 * the buttons are made, so the level number has to be set before create().
 */
#include "game/app/AssetNames.h"
#include "game/ui/SettingPanel.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Menu.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/app/ViewScale.h"
#include "game/app/demoClass.h"
#include "game/ui/EntryEffects.h"
#include "game/app/Navigation.h"
#include "game/ui/SoundSwitches.h"

using namespace qm;

namespace {

constexpr int kSettingsTag = 1000;
constexpr int kMenuTag = 1001;
constexpr int kMusicTag = 1002;
constexpr int kEffectsTag = 1003;
constexpr int kShareTag = 1004;
constexpr int kNextTag = 5000;
constexpr int kPrevTag = 5001;

// The settings button's place and the point the fan buttons fold back to. It is relative to the
// menu, so ReAlignPanel can move the whole set without touching it.
const Vec2 kFolded{199, 711};

// Level 2 arranges its arrows differently: its next arrow takes {199, 620}, the spot the previous
// arrow has on levels 3 and 4, and its previous arrow goes to x -544. Level 4 parks the next arrow
// and level 1 the previous one.
Vec2 nextArrowPosition(int level) {
    if (level == 2) return {199, 620};
    if (level == 4) return kParked;
    return {1124, 711};
}

Vec2 prevArrowPosition(int level) {
    if (level == 2) return {-544, 711};
    if (level == 1) return kParked;
    return {199, 620};
}

// Where an arrow leads: direction 1 is the next level, 0 the previous one.
int levelInDirection(int dir, int level) { return neighbourLevel(level, dir == 1 ? 1 : -1); }

// Reads the switch at the moment of the call, so after a toggle it has to be asked again.
const char* musicImage() { return music == 1 ? "Setting_sound-on.png" : "Setting_sound-off.png"; }

}  // namespace

SettingPanel* SettingPanel::create() { return createAutoreleased<SettingPanel>(); }

// Leaves the panel folded, on the left side and with the fan buttons disabled. A level that wants
// the right side calls setRightSide and then ReAlignPanel after create(), because the side is set
// to 0 here.
bool SettingPanel::init() {
    Layer::init();
    setTouchEnabled(true);
    isMultiLanguagePopupOpen = false;

    auto item = [this](const char* file, int tag, Vec2 at) {
        auto* i = MenuItemImage::create(file, file, [this](Ref* s) { ActionOnSettingPanel(s); });
        i->setTag(tag);
        i->setPosition(at);
        i->setScale(designScale());
        return i;
    };
    settingsButton = item("Setting_setting.png", kSettingsTag, kFolded);
    menuButton = item("Setting_menu.png", kMenuTag, kFolded);
    musicButton = item(musicImage(), kMusicTag, kFolded);
    effectsButton = item(effectsSwitchImage(), kEffectsTag, kFolded);
    shareButton = item("Setting_share.png", kShareTag, kFolded);
    nextLevelButton = item("Setting_next.png", kNextTag, nextArrowPosition(whichLevel));
    prevLevelButton = item("Setting_prev.png", kPrevTag, prevArrowPosition(whichLevel));

    // The settings button comes after the fan buttons so that it draws over them when folded.
    menu = Menu::create({menuButton, musicButton, effectsButton, shareButton, settingsButton,
                         nextLevelButton, prevLevelButton});
    addChild(menu, 0);
    isRightSide = 0;
    ReAlignPanel();

    DisabledPanel();
    open = 0;
    return true;
}

void SettingPanel::showMenu(bool shown) {
    menu->setEnabled(shown);
    menu->setVisible(shown);
}

void SettingPanel::showPreviousArrow(bool shown) { prevLevelButton->setVisible(shown); }

void SettingPanel::ReAlignPanel() {
    menu->setPosition(isRightSide == 1 ? Vec2(780.0f + I5_Width, 10) : Vec2(-150.0f + I5_Width, 10));
}

// Works on the single items, while showMenu works on the menu that holds them, so a menu hidden by
// showMenu stays hidden. It also brings back a previous arrow that showPreviousArrow had hidden.
void SettingPanel::ShowSettingPanel() {
    for (MenuItemImage* i : {settingsButton, menuButton, musicButton, effectsButton, shareButton,
                             nextLevelButton, prevLevelButton})
        i->setVisible(true);
}

void SettingPanel::HideSettingPanel() {
    for (MenuItemImage* i : {settingsButton, menuButton, musicButton, effectsButton, shareButton,
                             nextLevelButton, prevLevelButton})
        i->setVisible(false);
}

// The order is the order in the fan: toggleSettings gives the first button the slot next to the
// settings button and the last one the farthest.
std::vector<MenuItemImage*> SettingPanel::fanButtons() const {
    return {menuButton, musicButton, effectsButton, shareButton};
}

void SettingPanel::EnabledPanel(float) {
    for (MenuItemImage* i : fanButtons()) i->setEnabled(true);
}

void SettingPanel::DisabledPanel() {
    for (MenuItemImage* i : fanButtons()) i->setEnabled(false);
}

// Null until the panel has been added to a parent, and when that parent is not a Layer, so callers
// check it.
Layer* SettingPanel::owningLevel() const { return dynamic_cast<Layer*>(getParent()); }

// The previous click is stopped before the new one starts, so quick taps do not pile up sounds.
void SettingPanel::clickFeedback(MenuItemImage* item) {
    EntryEffects::EntryAction(item, 0.2f, 0, JellySquash);
    Audio::instance().stopEffect(lastClickSound);
    lastClickSound = Audio::instance().playEffect(kOtherButtonSound);
}

void SettingPanel::ActionOnSettingPanel(Ref* sender) {
    auto* item = dynamic_cast<MenuItemImage*>(sender);
    if (!item) return;
    const int tag = item->getTag();

    // The arrows come before the check for running actions below: a next arrow that is pulsing has
    // an action running and would otherwise ignore its taps.
    if (tag == kNextTag || tag == kPrevTag) {
        const int dir = tag == kNextTag ? 1 : 0;
        if (!levelExists(levelInDirection(dir, whichLevel))) {
            log::warn("levels", "SettingPanel: no level to go to from level " +
                                    std::to_string(whichLevel));
            return;
        }
        // One tap is enough: the menu goes deaf now, so that no other button can act during the
        // 0.2 s before the level changes.
        menu->setEnabled(false);
        if (Layer* level = owningLevel()) {
            level->setKeypadEnabled(false);
            level->setTouchEnabled(false);
        }
        // Silencing comes first, or it would cut off the click that clickFeedback starts.
        Audio::instance().stopAllEffects();
        clickFeedback(item);
        // Kept in a member because the scheduled call receives only a time. The delay equals the
        // length of the squash, so the arrow finishes it before the scene changes.
        direction = dir;
        scheduleOnce(&SettingPanel::ChangeLevel1, 0.2f);
        return;
    }

    // Any other button waits until its previous feedback or motion has finished.
    if (item->getNumberOfRunningActions() > 0) return;

    switch (tag) {
        case kSettingsTag: toggleSettings(); break;
        case kMenuTag: {
            item->stopAllActions();
            EntryEffects::EntryAction(item, 0.2f, 0, JellySquash);
            menu->setEnabled(false);
            DisabledPanel();
            if (Layer* level = owningLevel()) {
                level->setKeypadEnabled(false);
                level->setTouchEnabled(false);
            }
            Audio::instance().stopAllEffects();
            Audio::instance().playEffect(kOtherButtonSound);
            if (Scene* next = levelSelectionScene())
                Director::instance().replaceScene(TransitionFade::create(1.0f, next));
            break;
        }
        case kMusicTag:
            clickFeedback(item);
            // The switch flips before the pictures are chosen, since musicImage() looks at its
            // current state.
            toggleMusic();
            // Both pictures, so that the next press shows the state it changes.
            item->setNormalImage(musicImage());
            item->setSelectedImage(musicImage());
            break;
        case kEffectsTag:
            clickFeedback(item);
            toggleEffects();
            item->setNormalImage(effectsSwitchImage());
            item->setSelectedImage(effectsSwitchImage());
            break;
        case kShareTag:
            clickFeedback(item);
            shareCapture();
            break;
        default: break;
    }
}

// Unfolds or folds the fan in one second. The settings button's own squash blocks a second tap for
// 0.2 s, but after that the player can reverse a motion that is still under way.
void SettingPanel::toggleSettings() {
    const float s = designScale();
    auto resetScales = [&] {
        for (MenuItemImage* i : {settingsButton, menuButton, musicButton, effectsButton, shareButton})
            i->setScale(s);
    };
    clickFeedback(settingsButton);
    // Opening at 0 s plans EnabledPanel for 1.0 s. If the player closes again at 0.5 s, that call
    // would enable the buttons on their way back, so it is cancelled first.
    unschedule(&SettingPanel::EnabledPanel);
    if (open == 1) {
        open = 0;
        for (MenuItemImage* b : fanButtons()) {
            // Stopping a squash halfway leaves the button distorted, which is why the scales are
            // put back afterwards.
            b->stopAllActions();
            resetScales();
            b->setEnabled(false);
            b->runAction(MoveTo::create(1.0f, kFolded));
        }
        return;
    }
    open = 1;
    DisabledPanel();
    scheduleOnce(&SettingPanel::EnabledPanel, 1.0f);
    const Vec2 at = settingsButton->getPosition();
    int i = 1;
    for (MenuItemImage* b : fanButtons()) {
        b->stopAllActions();
        resetScales();
        // Measured after the scale is reset, because the bounding box grows and shrinks with it.
        // With a width of 100 the left-hand fan stands at x 304, 409, 514 and 619 from 199; the
        // right-hand fan has no gap of 5 and runs to 99, -1, -101 and -201.
        const float w = b->boundingBox().size.width;
        const Vec2 target = isRightSide == 0 ? Vec2(at.x + float(i) * (w + 5), at.y)
                                             : Vec2(at.x - float(i) * w, at.y);
        b->runAction(EaseBackOut::create(MoveTo::create(1.0f, target)));
        ++i;
    }
}

// Draws the level into an off-screen target of the window's size, without the menu and the nodes
// in keptOut_, and saves that. Those nodes are shown again afterwards whatever they were before.
void SettingPanel::shareCapture() {
    Layer* level = owningLevel();
    if (!level) return;
    level->setScaleY(1.0f);
    TextureCache::instance().removeAllTextures();

    const Size win = Director::instance().getWinSize();
    RenderTexture* target = RenderTexture::create(int(win.width), int(win.height));
    target->setPosition(win.width / 2, win.height / 2);

    menu->setVisible(false);
    for (Node* n : keptOut_) n->setVisible(false);

    target->beginWithClear(0, 0, 0, 0);
    target->visitInto(level);
    target->end();
    const bool saved = target->saveToFile("Image_Save.png");

    menu->setVisible(true);
    for (Node* n : keptOut_) n->setVisible(true);

    // Undoes the Y scale of 1 used for the picture. This and the visibility come back before the
    // save result is looked at, so a failed save restores the screen too.
    applyHostViewScale(*level);
    IsScaleWithAnimation = false;
    // A picture that could not be written is not handed to the host.
    if (!saved) {
        log::warn("levels", "SettingPanel: the picture could not be saved, nothing to share");
        return;
    }
    demoClass::Open_Share_Sheet();
}

// Works the target out again from the stored direction; a result of 0 means no level, and the
// scene stays.
void SettingPanel::ChangeLevel1(float) {
    const int to = levelInDirection(direction, whichLevel);
    Scene* next = to ? levelScene(to) : nullptr;
    if (next) Director::instance().replaceScene(TransitionFade::create(1.0f, next));
}

// The three touch handlers keep the first touch's position in the panel's own space; an empty set
// leaves the last one in place.
void SettingPanel::touchesBegan(const std::vector<Touch*>& t) {
    if (!t.empty()) location = convertTouchToNodeSpace(*t.front());
}
void SettingPanel::touchesMoved(const std::vector<Touch*>& t) {
    if (!t.empty()) location = convertTouchToNodeSpace(*t.front());
}
void SettingPanel::touchesEnded(const std::vector<Touch*>& t) {
    if (!t.empty()) location = convertTouchToNodeSpace(*t.front());
}
