/*
 * Shows the four level previews and turns taps into scene changes. init starts the snow, the
 * layout table, the music and the timers; buildLayout keeps the sprites that are animated or
 * tapped later. touchesBegan tests the back button, the language button and then the windows, and
 * openLevel asks the navigation table for the chosen level. Before a scene change the keypad and
 * touches are switched off, so that a second input cannot start another one during the fade.
 */
#include "game/app/AssetNames.h"
#include "game/menus/LevelScreen.h"

#include <cstdint>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/app/demoClass.h"
#include "game/helpers/LayoutTable.h"
#include "game/helpers/ParticleSetup.h"
#include "game/app/Navigation.h"
#include "game/app/Snowfall.h"
#include "game/menus/LanguagePopup.h"
#include "game/ui/PressFeedback.h"

using namespace qm;

namespace {

// Names the pieces that buildLayout looks up after placing; rows marked Decoration or given no
// role are drawn and not fetched again.
enum class Role {
    Decoration,
    Background,
    Window1,
    Window2,
    Window3,
    Window4,
    SpaCharacter,
    MakeoverCharacter,
    HiddenCharacter,
    TailoringCharacter,
    BackButton,
    LanguageButton,
};

using Row = LayoutRow<Role>;

// In drawing order: the windows first (4 to 1), then what stands in them, then the building
// front with its openings over all of it.
constexpr Row kLayout[] = {
    {"bgipad.png", {512, 384}, Role::Background},
    {"lvl4_Bg.png", {659.806213f, 228.195053f}, Role::Window4},
    {"lvl3_Bg.png", {393.160217f, 249.167831f}, Role::Window3},
    {"lvl2_Bg.png", {656.806213f, 494.733368f}, Role::Window2},
    {"lvl1_Bg.png", {392.187469f, 495.705505f}, Role::Window1},
    {"Part.png", {1024, 0}, Role::Decoration, {0.85f, 0.1f}},
    {"lvl1_Ch1.png", {391.214691f, 472.706787f}, Role::SpaCharacter},
    {"lvl1_Mask.png", {391.214691f, 472.706787f}},
    {"lvl1_Brush.png", {453.147552f, 427.855591f}},
    {"lvl2_Ch1.png", {658.725769f, 466.708038f}, Role::MakeoverCharacter},
    {"lvl2_hairstyle1.png", {658.725769f, 466.708038f}},
    {"lvl2_comb.png", {639.756836f, 529.613708f}},
    {"lvl3_Ch1.png", {386.188721f, 221.223557f}, Role::HiddenCharacter},
    {"lvl4_Ch1.png", {651.754272f, 222.19632f}, Role::TailoringCharacter},
    {"Building.png", {528, 392}},
    {"Moon.png", {932.235596f, 682.396423f}},
    {"Tree1.png", {118.677643f, 237.193161f}},
    {"Tree1.png", {917.319824f, 257.134888f}},
    {"Sleigh.png", {934.343262f, 686.368591f}},
    {"Snowman.png", {75.713745f, 95.412285f}},
    {"pre.png", {56.582645f, 714.335632f}, Role::BackButton},
    {"Setting_multy.png", {156.453445f, 715.308411f}, Role::LanguageButton, {0.5f, 0.5f}, 3},
};

constexpr float kPreviewFrameTime = 1.0f;
constexpr float kMakeoverFrameTime = 0.9f;
// The makeover boy starts blinking somewhere in this window, so the four previews never run
// in step.
constexpr double kMakeoverStartMin = 0.5;
// Added to the minimum of 0.5 s, so the start falls between 0.5 and 2.5 s.
constexpr double kMakeoverStartSpread = 2.0;

constexpr float kBackButtonFade = 1.5f;
constexpr float kBackKeyFade = 1.0f;
constexpr float kLevelFade = 1.0f;

constexpr int kParticlesZ = 100;
// Snow falls over the building and the tap particles, but the language popup at 10,000,000 still
// covers it.
constexpr int kSnowZ = 100000;

const char* kHubMusic = "level screen  music.mp3";
const char* kButtonSound = kOtherButtonSound;

RepeatForever* endlessAnimation(const std::vector<std::string>& files, float perFrame) {
    return RepeatForever::create(Animate::create(Animation::create(files, perFrame)));
}

// A pulse takes 1.9 s, of which 1.5 s are rest. ScaleTo sets an absolute scale, so both targets
// carry the design scale; a plain 1.0 would resize the button on screens where that scale differs.
void pulse(Sprite* button) {
    const float s = designScale();
    button->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.5f), ScaleTo::create(0.2f, 1.1f * s), ScaleTo::create(0.2f, s))));
}

// The point must be in the coordinates of the node's parent, as the bounding box is; a null node
// is never hit.
bool hits(Node* node, Vec2 p) { return node && node->boundingBox().containsPoint(p); }

}  // namespace

bool LevelScreen::init() {
    busy = 0;
    isMainScreen = false;
    demoClass::WUXOPromotion_ShowHomeScreenPopup(false);
    // A new hub has no popup over it, and a flag left true would make touchesBegan drop the taps
    // on it.
    isMultiLanguagePopupOpen = false;
    beginScreen("Quillmere_LevelScreen", true);

    snow = ParticleSystem::create("New_Snow_Falling.plist");
    const Size win = My_ScreenSize;
    // The emitter sits in the middle of the top edge, at (512, 768) for a 1024 by 768 screen.
    snow->setPosition(win.width / 2, win.height);
    addChild(snow, kSnowZ);
    spreadSnowOverTheView(snow);

    particles = ParticleSetup::create();
    addChild(particles, kParticlesZ);

    buildLayout();

    Audio& audio = Audio::instance();
    audio.stopMusic();
    audio.playMusic(kHubMusic, SoundRepeat::Loop);

    scheduleOnce(&LevelScreen::showPopup, 1.0f);
    finishScreen(1.5f, true);
    return true;
}

void LevelScreen::buildLayout() {
    // The leading `::` picks the shared table helper, which this method's own name would otherwise
    // hide.
    const LayoutSprites<Role> placed = ::buildLayout(this, kLayout);
    background = placed[Role::Background];
    // Kept in level order, although the table draws the windows from 4 to 1; openLevel relies on
    // index level - 1.
    levelWindows = {placed[Role::Window1], placed[Role::Window2], placed[Role::Window3],
                    placed[Role::Window4]};
    spaCharacter = placed[Role::SpaCharacter];
    makeoverCharacter = placed[Role::MakeoverCharacter];
    hiddenCharacter = placed[Role::HiddenCharacter];
    tailoringCharacter = placed[Role::TailoringCharacter];
    backButton = placed[Role::BackButton];
    languageButton = placed[Role::LanguageButton];

    // The loops run on the characters and not on the windows behind them, because a window with a
    // running action does not take taps.
    spaCharacter->runAction(endlessAnimation({"lvl1_Ch1.png", "lvl1_Ch2.png"}, kPreviewFrameTime));
    hiddenCharacter->runAction(
        endlessAnimation({"lvl3_Ch1.png", "lvl3_Ch2.png", "lvl3_Ch3.png"}, kPreviewFrameTime));
    // The second picture is used again on the way back, so the loop runs 1, 2, 3, 2 and does not
    // jump from the last pose to the first.
    tailoringCharacter->runAction(endlessAnimation(
        {"lvl4_Ch1.png", "lvl4_Ch2.png", "lvl4_Ch3.png", "lvl4_Ch2.png"}, kPreviewFrameTime));

    // The remainder is at most 4294967294, so the fraction below stays under 1. A remainder of
    // about half that gives 0.5 + 2.0 * 0.5 = 1.5 s.
    const uint32_t r = random::next() % 4294967295u;
    const double delay = kMakeoverStartMin + kMakeoverStartSpread * double(r) / 4294967295.0;
    scheduleOnce(&LevelScreen::lvl2_char_rand_anim, float(delay));

    pulse(backButton);
    pulse(languageButton);
}

void LevelScreen::lvl2_char_rand_anim(float) {
    // The layout already shows lvl2_Ch1.png, so the loop begins with the other picture and the
    // change is seen at once.
    makeoverCharacter->runAction(
        endlessAnimation({"lvl2_Ch2.png", "lvl2_Ch1.png"}, kMakeoverFrameTime));
}

void LevelScreen::showPopup(float) {
    demoClass::WUXOPromotion_ShowMoreButton();
    demoClass::ShowFullScreenAd();
}

void LevelScreen::backToTitle(float fade) {
    if (Scene* title = titleScene())
        Director::instance().replaceScene(TransitionFade::create(fade, title));
}

// Takes a level from 1 to 4. The particles answer the tap in either case, but a level missing from
// the navigation table returns before anything is locked, so the hub stays usable.
void LevelScreen::openLevel(int level) {
    Sprite* window = levelWindows[std::size_t(level - 1)];
    if (!levelExists(level)) {
        particles->ResetParticle(false, window->getPosition(), 0);
        log::warn("screens", "LevelScreen: level " + std::to_string(level) +
                                 " cannot be opened yet");
        return;
    }
    // Together with the keypad switch this keeps the back key from starting a fade to the title
    // while the level fades in.
    busy = 1;
    setKeypadEnabled(false);
    demoClass::WUXOPromotion_HideMoreButton();
    particles->ResetParticle(false, window->getPosition(), 0);
    if (Scene* next = levelScene(level))
        Director::instance().replaceScene(TransitionFade::create(kLevelFade, next));
    TouchOff();
}

void LevelScreen::touchesBegan(const std::vector<Touch*>& touches) {
    GameScreen::touchesBegan(touches);
    // The popup is a child of this layer and the hub still gets its touches, so the flag has to
    // block the buttons and windows under it.
    if (touches.empty() || isMultiLanguagePopupOpen) return;
    const Vec2 p = location;

    // Both buttons are tested before the windows, and a hit returns, so one tap has one effect.
    if (hits(backButton, p)) {
        setKeypadEnabled(false);
        demoClass::WUXOPromotion_HideMoreButton();
        Audio::instance().playEffect(kButtonSound);
        pressFeedback(backButton);
        backToTitle(kBackButtonFade);
        TouchOff();
        return;
    }
    if (hits(languageButton, p)) {
        openLanguagePopup(this, languageButton);
        return;
    }
    for (int level = 1; level <= 4; ++level) {
        Sprite* window = levelWindows[std::size_t(level - 1)];
        if (hits(window, p) && window->getNumberOfRunningActions() == 0) {
            openLevel(level);
            return;
        }
    }
}

void LevelScreen::touchesEnded(const std::vector<Touch*>& touches) {
    GameScreen::touchesEnded(touches);
    logTouchPosition();
}

void LevelScreen::keyBackClicked() {
    // The first press closes an open popup and leaves the hub in place; it takes another to go
    // back to the title.
    if (isMultiLanguagePopupOpen) {
        closeLanguagePopup(this, false);
        return;
    }
    if (busy) return;
    Audio::instance().stopAllEffects();
    setKeypadEnabled(false);
    TouchOff();
    backToTitle(kBackKeyFade);
}
