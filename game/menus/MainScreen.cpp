/*
 * Builds the title screen, runs its entry show and leads on to the level selection. init places
 * the room, the buttons and the title card in that order, then starts the music and the timers for
 * the voice, the promotion and the character's animations. Running actions on the card double as
 * its lock: taps on it count once it has come to rest. Play locks all input and changes scene
 * after a short delay, while the sound buttons flip shared switches and then redraw themselves.
 */
#include "game/app/AssetNames.h"
#include "game/menus/MainScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/media/Label.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/app/MultiLanguage.h"
#include "game/app/demoClass.h"
#include "game/ui/EntryEffects.h"
#include "game/helpers/LayoutTable.h"
#include "game/helpers/ParticleSetup.h"
#include "game/app/Navigation.h"
#include "game/app/Snowfall.h"
#include "game/menus/LanguagePopup.h"
#include "game/ui/PressFeedback.h"
#include "game/ui/SoundSwitches.h"

using namespace qm;

namespace {

enum class Role { Decoration, Background, Wire, Tree, Play, Music, Language, Effects };

using Row = LayoutRow<Role>;

// Anchors a picture at the middle of its top edge, so its position tells where it hangs from.
constexpr Vec2 kTopMiddle{0.5f, 1.0f};

// The room behind the character, stretched to the screen.
constexpr Row kRoom[] = {
    {"Main_Bgipad.png", {512, 384}, Role::Background},
    {"Main_wire-animation1.png", {512, 783}, Role::Wire, kTopMiddle},
    {"Main_Tree1.png", {411.156433f, 491.734009f}, Role::Tree, kTopMiddle},
};
// In front of the tree, at the design scale.
constexpr Row kGifts{"Main_gifts.png", {391.214691f, 289.074097f}, Role::Decoration, kTopMiddle};

const Vec2 kCharacterAt{439.204559f, 1.540215f};
const Vec2 kPlayAt{370.300201f, 163.262817f};
const Vec2 kMusicAt{341.279297f, 332.037994f};
const Vec2 kLanguageAt{777.533264f, 725.360352f};
const Vec2 kEffectsAt{863.29895f, 725.360352f};
// Lies 616 units above the resting place and over the top of the 768 unit high design area, so the
// card drops in from outside.
const Vec2 kCardStart{31.777075f, 1000.891693f};
const Vec2 kCardRest{31.777075f, 384.891693f};
const Size kCardSize{500, 350};
// Alpha 0 makes the card itself invisible: what shows is its children, while its 500 by 350 area
// still serves for the hit test.
constexpr Color4B kCardColor{150, 0, 10, 0};

// The lights and the tree are 1.15 times as wide as the design units say.
constexpr float kWideStretch = 1.15f;

constexpr int kCardZ = 50;
constexpr int kParticlesZ = 100;
constexpr int kSnowZ = 100000;
constexpr int kTitleLabelZ = 2;
// A negative order draws the shadow behind the label it is a child of.
constexpr int kShadowZ = -2;

// In card coordinates, drawn in this order.
constexpr Row kCardDecorations[] = {
    {"main_title_back.png", {239.625086f, 192.689057f}},
    {"main_Hoy.png", {63.716274f, 104.410385f}},
    {"main_Tailorback.png", {265.403412f, 124.352119f}},
    {"main_SCiisor.png", {423.1539f, 148.347061f}},
};

// The title drawn as pictures, for the two languages the pictures are lettered in.
constexpr Row kTitleWordImages[] = {
    {"main_title_Quillmere.png", {202.497787f, 288.101318f}},
    {"main_title_Christmas.png", {125.649147f, 173.314758f}},
    {"main_title_Makeover.png", {319.392029f, 198.201401f}},
    {"main_title_Salon.png", {264.430664f, 117.380623f}},
};

// One line of the localised title: `key` is looked up in the current language, and `fontSize` is
// the size before the text is shrunk to fit `width`.
struct TitleWord {
    const char* key;
    float fontSize;
    Vec2 at;
    Color3B front;
    Color3B shadow;
    float width;
    float rotation;
    // Light letters get a dark outline, the red first word a light one: each reads on any
    // part of the card.
    Color3B outline;
};

// The title as localised text, one label per line of the card.
constexpr std::array<TitleWord, 3> kTitleWords = {{
    {"TitleWord1", 80, {202.497787f, 288.101318f}, {228, 19, 2}, {131, 10, 18}, 400, -10,
     {255, 250, 240}},
    {"TitleWord2", 60, {222.520588f, 213.314758f}, {243, 194, 44}, {118, 10, 0}, 330, -10,
     {92, 14, 8}},
    {"TitleWord3", 60, {264.430664f, 122.380623f}, {248, 228, 51}, {221, 0, 250}, 250, -15,
     {70, 8, 80}},
}};
constexpr const char* kTitleFont = "Arial Rounded MT Bold";
const Vec2 kShadowOffset{3, -4};
// The outline's thickness as a share of the font size.
constexpr float kOutlineShare = 0.06f;

constexpr std::array<const char*, 6> kCommonAnimations = {
    "Happy_Eb", "Idle_Eb", "Speech", "speech_Eb", "Animation_1_Eb", "Animation_1_Speech"};

// First and last LanguageID, both included, that get the picture title.
constexpr int kEnglishWordImagesFrom = 12;
constexpr int kEnglishWordImagesTo = 13;

// The play button rocks this many times after its spin: for all practical purposes forever.
constexpr unsigned kPlayRockCount = 3567587327u;

const char* kTitleMusic = "main screen  music.mp3";
const char* kTitleVoice = "QUILLMERE.mp3";
const char* kTitleEntrySound = "Title entry.mp3";
const char* kButtonSound = kOtherButtonSound;

// Numbers count from 1: a count of 5 with "Main_Tree" gives Main_Tree1.png to Main_Tree5.png.
std::vector<std::string> numberedFiles(const char* prefix, int count) {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) files.push_back(prefix + std::to_string(i) + ".png");
    return files;
}

RepeatForever* endlessAnimation(const std::vector<std::string>& files, float perFrame) {
    return RepeatForever::create(Animate::create(Animation::create(files, perFrame)));
}

const char* musicImage() { return music == 1 ? "main_SOundon.png" : "main_SOunondoff.png"; }

bool hits(Node* node, Vec2 p) { return node && node->boundingBox().containsPoint(p); }

// A title word as the card shows it: the front label shrunk to the word's width, outlined, over
// its drop shadow; the outline and the shadow are made after the shrink so that they match the
// front letter for letter.
Label* titleLabel(const std::string& text, const TitleWord& w) {
    Label* front = Label::create(text, kTitleFont, w.fontSize);
    front->setColor(w.front);
    front->setPosition(design(w.at));
    front->setRotation(w.rotation);
    front->setScale(designScale());
    front->wrapText({w.width, 0});

    // Read after wrapText, which may have made the letters smaller; the shadow must use this size
    // and not the one in the table.
    const float size = front->getFontSize();
    const Size f = front->getContentSize();
    // Size 80 gives 4.8, rounded to 5, and size 60 gives 4. The lower bound of 2 keeps an outline
    // on strongly shrunk text: size 20 would round to 1.
    front->setOutline(w.outline, std::max(2.0f, std::round(size * kOutlineShare)));
    Label* shadow = Label::create(text, kTitleFont, size);
    shadow->setColor(w.shadow);
    // As a child, the shadow is placed from the front label's own centre, 3 to the right and 4
    // down, and it takes on the label's rotation and scale without setting them again.
    shadow->setPosition(f.width / 2 + kShadowOffset.x, f.height / 2 + kShadowOffset.y);
    front->addChild(shadow, kShadowZ);
    return front;
}

// The small buttons breathe and hop in place, each loop after a pause of 2.5 s.
void breathe(Sprite* button) {
    // The two loops run side by side, the breathing every 4.1 s and the hop every 3.1 s, so they
    // drift apart. A jump by {0, 0} lands where it began, which keeps the button from wandering.
    const float s = designScale();
    button->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.5f), EaseBackIn::create(ScaleTo::create(0.8f, 1.1f * s)),
                         EaseBackInOut::create(ScaleTo::create(0.8f, s)))));
    button->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(2.5f), EaseBackIn::create(JumpBy::create(0.6f, {0, 0}, 15, 1)))));
}

}  // namespace

bool MainScreen::init() {
    isMainScreen = true;
    clearMakeoverChoices();
    beginScreen("Quillmere_MainScreen", true);

    snow = ParticleSystem::create("New_Snow_Falling.plist");
    const Size win = My_ScreenSize;
    snow->setPosition(win.width / 2, win.height);
    addChild(snow, kSnowZ);
    spreadSnowOverTheView(snow);

    // The order matters: common_animation needs the character made here, and pieces of equal
    // z-order are drawn in the order they are added.
    setBackgroundObject();
    setButtons();
    setTitle();
    common_animation();

    Audio& audio = Audio::instance();
    audio.stopMusic();
    audio.playMusic(kTitleMusic, SoundRepeat::Loop);

    scheduleOnce(&MainScreen::showPopup, 1.0f);
    // Comes on top of the direct call above, so the first set of animations is queued at once and
    // another every 7 s.
    schedule(&MainScreen::common_animation, 7.0f);
    scheduleOnce(&MainScreen::EntrySound, 1.5f);
    particles = ParticleSetup::create();
    addChild(particles, kParticlesZ);

    // Launch left the volume at 0, so this is where the title music becomes audible; with the
    // switch off it stays silent.
    if (music == 1) audio.setMusicVolume(1.0f);

    finishScreen(2.5f, false);
    return true;
}

void MainScreen::setBackgroundObject() {
    const LayoutSprites<Role> room = buildLayout(this, kRoom);
    background = room[Role::Background];
    wire = room[Role::Wire];
    tree = room[Role::Tree];
    // Must follow buildLayout, whose x scale it replaces; the height keeps the scale of the other
    // room pieces.
    for (Sprite* wide : {wire, tree}) wide->setScaleX(kWideStretch * unitX());
    // The lights repeat after 6 s and the tree after 5 s, so the pair shows the same combination
    // again only every 30 s.
    wire->runAction(endlessAnimation(numberedFiles("Main_wire-animation", 6), 1.0f));
    tree->runAction(endlessAnimation(numberedFiles("Main_Tree", 5), 1.0f));

    // Placed apart from the room table because it scales evenly instead of stretching with the
    // screen. Added after the tree and before the character, it stands between them.
    gifts = placeRow(this, kGifts.file, kGifts.at, kGifts.anchor, kGifts.z, LayoutScale::Uniform);

    character = SkeletonAnimation::createWithFile("Main.json", "Main.atlas", designScale());
    character->setPosition(design(kCharacterAt));
    character->setToSetupPose();
    // Uses track 1, the same one common_animation appends to, so Idle plays first and the others
    // queue behind it.
    character->setAnimation(1, "Idle", true);
    addChild(character);
}

void MainScreen::setButtons() {
    // The switches show how they stand, so these rows are made when the title is.
    const Row buttons[] = {
        {"main_Play.png", kPlayAt, Role::Play},
        {musicImage(), kMusicAt, Role::Music},
        {"Setting_multy.png", kLanguageAt, Role::Language},
        {effectsSwitchImage(), kEffectsAt, Role::Effects},
    };
    const LayoutSprites<Role> placed = buildLayout(this, buttons, LayoutScale::Uniform);
    playButton = placed[Role::Play];
    musicButton = placed[Role::Music];
    languageButton = placed[Role::Language];
    effectsButton = placed[Role::Effects];

    auto* rock = Sequence::create(RotateTo::create(1.0f, 10), RotateTo::create(1.0f, -10));
    // The spin starts after 2 s and makes two full turns, which brings the button back upright for
    // the rocking. One rock takes 2 s, so the repeat count lasts for more than 200 years.
    playButton->runAction(Sequence::create(DelayTime::create(2.0f),
                                           EaseBackInOut::create(RotateBy::create(1.0f, -720)),
                                           Repeat::create(rock, kPlayRockCount)));
    for (Sprite* b : {musicButton, effectsButton, languageButton}) breathe(b);
}

void MainScreen::setTitle() {
    titleCard = LayerColor::create(kCardColor, kCardSize.width, kCardSize.height);
    titleCard->setPosition(design(kCardStart));
    addChild(titleCard, kCardZ);

    buildLayout(titleCard, kCardDecorations, LayoutScale::Uniform);

    // Languages 12 and 13 take the pictures; 11 or 14, for example, get the three text labels.
    if (LanguageID >= kEnglishWordImagesFrom && LanguageID <= kEnglishWordImagesTo) {
        buildLayout(titleCard, kTitleWordImages, LayoutScale::Uniform);
    } else {
        for (const TitleWord& w : kTitleWords) {
            const std::string text = WuxoMultiLanguageString(w.key);
            titleCard->addChild(titleLabel(text, w), kTitleLabelZ);
        }
    }

    // The card waits 0.5 s and falls for 2 s, so the entry sound below, delayed by 2.5 s, starts
    // as it lands.
    titleCard->runAction(EaseBackIn::create(
        Sequence::create(DelayTime::create(0.5f), MoveTo::create(2.0f, design(kCardRest)))));
    titleCard->runAction(
        Sequence::create(DelayTime::create(2.5f), SoundAction::create(kTitleEntrySound, 1.0f)));
}

void MainScreen::common_animation(float) {
    if (!character) return;
    // Appends to the queue and does not interrupt the animation that is playing.
    for (const char* name : kCommonAnimations) character->addAnimation(1, name, true);
}

void MainScreen::runSquash() {
    // The scaling ends after 1.1 s. The closing turn to 0 does not move an upright card, but it
    // stretches the sequence to 2.3 s, during which touchesBegan does not replay the voice.
    titleCard->runAction(Sequence::create(ScaleTo::create(0.4f, 1.05f, 0.9f),
                                          ScaleTo::create(0.5f, 0.8f, 1.1f),
                                          ScaleTo::create(0.2f, 1.0f), RotateTo::create(1.2f, 0)));
}

void MainScreen::EntrySound(float) {
    Audio::instance().playEffect(kTitleVoice);
    // At 1.5 s the card is still falling; scaling and moving change different properties, so the
    // two sequences can overlap. This squash ends 3.8 s after the start, and the card takes no
    // taps before that.
    runSquash();
    // Ends the touch block a language choice leaves; a popup opened before the voice keeps
    // its block, or taps would reach the buttons under it.
    if (!languagePopupShown(this)) isMultiLanguagePopupOpen = false;
}

void MainScreen::showPopup(float) {
    demoClass::WUXOPromotion_ShowHomeScreenPopup(true);
    demoClass::WUXOPromotion_ShowMoreButton();
}

void MainScreen::redirect(float) {
    if (Scene* next = levelSelectionScene())
        Director::instance().replaceScene(TransitionFade::create(1.0f, next));
}

void MainScreen::toggleMusic() {
    Audio::instance().playEffect(kButtonSound);
    // The `::` in the next call selects the shared switch function; without it the method would
    // call itself without end. The picture is chosen afterwards, so it shows the new state.
    pressFeedback(musicButton);
    ::toggleMusic();
    musicButton->setTexture(musicImage());
}

void MainScreen::toggleEffects() {
    // The click is started before the switch changes, so it plays under the old setting.
    Audio::instance().playEffect(kButtonSound);
    pressFeedback(effectsButton);
    ::toggleEffects();
    effectsButton->setTexture(effectsSwitchImage());
}

void MainScreen::touchesBegan(const std::vector<Touch*>& touches) {
    GameScreen::touchesBegan(touches);
    if (touches.empty() || isMultiLanguagePopupOpen) return;
    const Vec2 p = location;

    // While the card is moving, the tap is not swallowed but goes on to the button tests below.
    if (hits(titleCard, p) && titleCard->getNumberOfRunningActions() == 0) {
        Audio::instance().playEffect(kTitleVoice);
        runSquash();
    } else if (hits(playButton, p)) {
        // Input is locked first, so that a second tap or the back key cannot act during the half
        // second before redirect, which leaves time for the press and the particles to be seen.
        TouchOff();
        setKeypadEnabled(false);
        pressFeedback(playButton);
        particles->ResetParticle(false, playButton->getPosition(), 0.1f);
        demoClass::WUXOPromotion_HideMoreButton();
        scheduleOnce(&MainScreen::redirect, 0.5f);
    } else if (hits(languageButton, p)) {
        openLanguagePopup(this, languageButton);
    } else if (hits(musicButton, p)) {
        toggleMusic();
    } else if (hits(effectsButton, p)) {
        toggleEffects();
    }
}

void MainScreen::touchesEnded(const std::vector<Touch*>& touches) {
    GameScreen::touchesEnded(touches);
    logTouchPosition();
}

void MainScreen::keyBackClicked() {
    // After a language choice the flag is true for 1.5 s with no popup open; a back press in that
    // time clears the flag and does not ask to exit.
    if (isMultiLanguagePopupOpen) {
        closeLanguagePopup(this, true);
        return;
    }
    Audio::instance().stopAllEffects();
    demoClass::ExitRequest();
}
