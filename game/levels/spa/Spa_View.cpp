#include "game/levels/spa/Spa_View.h"

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/EntryEffects.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

namespace {

// Praise lines by index; a random pick takes 1 to 5, so "GOOD .mp3" only comes when asked for.
constexpr const char* kPraise[7] = {nullptr,
                                    "YOU WILL LOVE IT .mp3",
                                    "VERY REFRESHING .mp3",
                                    "SO REFRESHING .mp3",
                                    "THAT'S BETTER .mp3",
                                    "HOPE YOU LOVED IT .mp3",
                                    "GOOD .mp3"};

// The content layer is squeezed to 0.85 wide; the backgrounds are stretched 1.2 wide so that
// they still cover the screen.
constexpr LevelDescription kSpa{
    /*level*/ 1,
    /*analyticsName*/ "Quillmere_Spa_View",
    /*hintZ*/ 50,
    /*panelZ*/ 1000,
    /*contentLayer*/ true,
    /*contentWidth*/ 0.85f,
    /*contentZ*/ 10,
    /*snowZ*/ 100000,
    /*particlesZ*/ 100,
    /*praise*/ {kPraise, 7, 5},
    /*milestoneCount*/ Spa_View::kMilestoneCount,
    /*completedKey*/ "Completlevel",
    /*backKeyDelay*/ 1.5f,
};
constexpr float kBackgroundWidth = 1.2f;

struct CharacterPart {
    Vec2 at;
    int z;
};
// "phase1_Character_1.png" to "_8.png". Part 6 is the closed eyes of the blink; parts 1 and 2
// also go into the dirt snapshot.
constexpr CharacterPart kCharacter[8] = {
    {{514.92f, 517.67f}, 1},  {{511.03f, 386.92f}, 1},  {{514.92f, 517.67f}, 40},
    {{537.94f, 647.46f}, 40}, {{511.03f, 386.92f}, 40}, {{511.03f, 386.92f}, 40},
    {{541.02f, 361.95f}, 50}, {{511.03f, 386.92f}, 0},
};
constexpr int kClosedEyesPart = 5;

constexpr float kBlinkClosed = 0.4f;
constexpr float kBlinkEvery = 5.0f;

struct PanelItem {
    int page;
    const char* file;
    Vec2 at;  // before adding page x W, and before the panel-wide shift down
    uint8_t opacity;
};
constexpr PanelItem kPanel[Spa_View::kPanelItems] = {
    {0, "phase1_Panel_mask_1.png", {256.49f, 144.29f}, 255},
    {0, "phase1_Panel_shower.png", {539.08f, 83.41f}, 255},
    {0, "phase1_Panel_towel.png", {794.59f, 127.35f}, 150},
    {1, "phase1_Panel_mask_2.png", {256.49f, 144.29f}, 255},
    {1, "phase1_Panel_shower.png", {539.08f, 83.41f}, 255},
    {1, "phase1_Panel_towel.png", {794.59f, 127.35f}, 150},
    {2, "phase1_Panel_mask_3.png", {256.49f, 144.29f}, 255},
    {2, "phase1_Panel_shower.png", {539.08f, 83.41f}, 255},
    {2, "phase1_Panel_towel.png", {794.59f, 127.35f}, 150},
    {3, "phase1_Panel_twizzer.png", {275.46f, 122.41f}, 255},
    {3, "phase1_Panel_pimpul_remover.png", {531.94f, 123.38f}, 255},
    {3, "phase1_Panel_undereye_remover.png", {778.7f, 121.35f}, 255},
    {4, "phase1_Panel_plate.png", {290.37f, 121.35f}, 255},
    {4, "phase1_Panel_shower.png", {539.08f, 83.41f}, 255},
    {4, "phase1_Panel_towel.png", {794.59f, 127.35f}, 150},
    {5, "phase1_Panel_steam.png", {375.33f, 161.32f}, 255},
    {5, "phase1_Panel_towel.png", {641.86f, 127.35f}, 150},
};
constexpr float kPanelShiftDown = 30;
constexpr int kMaskPots[3] = {0, 3, 6};
constexpr int kPlate = 12;
constexpr int kTowels[5] = {2, 5, 8, 14, 16};
// Brushes stand in their pots, cucumbers lie on the plate.
constexpr Vec2 kBrushInPot{50, 20};
constexpr float kCucumberOnPlate = 30;
constexpr int kLastPage = 5;

constexpr int kPrevTag = 1000;
constexpr int kNextTag = 1001;
constexpr Vec2 kPrevButton{40, 100};
constexpr float kNextButtonFromRight = 40;

constexpr float kPanelEntry = 1.0f;
constexpr float kPanelEntryDelay = 2.0f;
constexpr float kPageSlide = 0.5f;
constexpr float kFirstHintDelay = 4.0f;
constexpr float kPageHintDelay = 2.5f;
constexpr float kCucumberOffFace = 500;


}  // namespace

Vec2 Spa_View::design(Vec2 p) { return {p.x * unitX(), p.y * unitY()}; }

Vec2 Spa_View::faceCentre() const { return maskOverlays[0]->getPosition(); }

bool Spa_View::init() {
    beginLevel(kSpa);
    clearMakeoverChoices();
    scheduleOnce(&Spa_View::start_Vocal, 0.9f);

    const float W = My_ScreenSize.width;

    setBackgroundObject();
    setCharacter();

    panelBackground = Sprite::create("phase1_Panel_panel.png");
    panelBackground->setAnchorPoint({0.5f, 0});
    panelBackground->setPosition(W / 2, 0);
    panelBackground->setScale(kBackgroundWidth * unitX(), unitY());
    contentLayer->addChild(panelBackground, 50);

    setAllDirts();
    setBottomPanel();
    setMovableTools();

    finishLevel();
    return true;
}

void Spa_View::setBackgroundObject() {
    const float W = My_ScreenSize.width, H = My_ScreenSize.height;
    background = Sprite::create("Ph1_i-pad.png");
    background->setPosition(W / 2, H / 2);
    background->setScale(kBackgroundWidth * unitX(), unitY());
    contentLayer->addChild(background, 0);

    lights = Sprite::create("Ph1_Light_1.png");
    lights->setAnchorPoint({0.5f, 1});
    lights->setPosition(W / 2, H);
    lights->setScale(kBackgroundWidth * unitX(), unitY());
    contentLayer->addChild(lights, 0);
    lights->runAction(RepeatForever::create(Animate::create(Animation::create(
        {"Ph1_Light_1.png", "Ph1_Light_2.png", "Ph1_Light_3.png"}, 1.0f))));

    upperBackground = Sprite::create("Ph1_Bg-up.png");
    upperBackground->setAnchorPoint({0.5f, 1});
    upperBackground->setPosition(W / 2, H);
    upperBackground->setScale(kBackgroundWidth * unitX(), unitY());
    contentLayer->addChild(upperBackground, 0);
}

void Spa_View::setCharacter() {
    for (int i = 0; i < 8; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "phase1_Character_%d.png", i + 1);
        Sprite* part = Sprite::create(file);
        part->setScale(designScale());
        part->setPosition(design(kCharacter[i].at));
        contentLayer->addChild(part, kCharacter[i].z);
        characterParts[std::size_t(i)] = part;
    }
    closedEyes = characterParts[kClosedEyesPart];
    closedEyes->setOpacity(0);
    setEyeBlink();
}

void Spa_View::setEyeBlink() {
    closedEyes->stopAllActions();
    closedEyes->runAction(Sequence::create(FadeTo::create(0, 255), DelayTime::create(kBlinkClosed),
                                           FadeTo::create(0, 0)));
    // The blink timer lives on the content layer: no actions there means no blinking.
    contentLayer->stopAllActions();
    contentLayer->runAction(Sequence::create(DelayTime::create(kBlinkEvery),
                                             CallFunc::create([this] { setEyeBlink(); })));
}

void Spa_View::stopEyeBlink() {
    closedEyes->stopAllActions();
    closedEyes->setOpacity(255);
    contentLayer->stopAllActions();
}

void Spa_View::setBottomPanel() {
    const float W = My_ScreenSize.width;
    panelLayer = Layer::create();
    contentLayer->addChild(panelLayer, 50);

    for (int i = 0; i < kPanelItems; ++i) {
        const PanelItem& row = kPanel[i];
        Sprite* item = Sprite::create(row.file);
        item->setScale(unitX(), unitY());
        Vec2 at = design(row.at);
        item->setPosition(at.x + float(row.page) * W, at.y - kPanelShiftDown * unitY());
        item->setOpacity(row.opacity);
        panelLayer->addChild(item);
        panelItems[std::size_t(i)] = item;
    }
    for (int k = 0; k < 3; ++k) {
        char file[32];
        std::snprintf(file, sizeof file, "phase1_Panel_brush_%d.png", k + 1);
        Sprite* brush = Sprite::create(file);
        brush->setScale(unitY());
        const Vec2 pot = panelItems[std::size_t(kMaskPots[k])]->getPosition();
        brush->setPosition(pot.x + kBrushInPot.x * unitX(), pot.y + kBrushInPot.y * unitY());
        panelLayer->addChild(brush);
        panelBrushes[std::size_t(k)] = brush;
    }
    const Vec2 plate = panelItems[kPlate]->getPosition();
    for (int i = 0; i < 2; ++i) {
        Sprite* cucumber = Sprite::create("phase1_Panel_cucumber.png");
        cucumber->setScale(unitY());
        const float side = i == 0 ? -1.0f : 1.0f;
        cucumber->setPosition(plate.x + side * kCucumberOnPlate * unitX(), plate.y);
        panelLayer->addChild(cucumber);
        panelCucumbers[std::size_t(i)] = cucumber;
    }

    auto pageButton = [this](const char* file, int tag, Vec2 at, uint8_t opacity) {
        auto* button =
            MenuItemImage::create(file, file, [this](Ref* sender) { onClickNextPrevious(sender); });
        button->setTag(tag);
        button->setScale(unitX(), unitY());
        button->setOpacity(opacity);
        Menu* menu = Menu::create({button});
        menu->setPosition(at);
        contentLayer->addChild(menu, 51);
        return button;
    };
    prevButton = pageButton("phase1_Panel_prv-button.png", kPrevTag, design(kPrevButton), kDimmed);
    nextButton = pageButton("phase1_Panel_next-button.png", kNextTag,
                            {W - kNextButtonFromRight * unitX(), kPrevButton.y * unitY()},
                            kAvailable);

    pageIndex = 0;
    PanelEntryEffect();
}

void Spa_View::PanelEntryEffect() {
    EntryEffects::EntryAction(panelLayer, kPanelEntry, kPanelEntryDelay, ElasticFromBottom);
    runAction(Sequence::create(DelayTime::create(2.0f),
                               SoundAction::create("entry effect.mp3", 1.0f)));
    showHintToFace(kFirstHintDelay);
}

void Spa_View::onClickNextPrevious(Ref* sender) {
    auto* button = dynamic_cast<MenuItemImage*>(sender);
    if (!button || panelLayer->getNumberOfRunningActions() > 0) return;
    hint->HideHint();

    if (button->getTag() == kPrevTag && prevButton->getOpacity() == kAvailable) {
        Audio::instance().playEffect("Other button.mp3");
        --pageIndex;
    } else if (button->getTag() == kNextTag && nextButton->getOpacity() == kAvailable) {
        Audio::instance().playEffect("Other button.mp3");
        ++pageIndex;
    }
    if (pageIndex <= 0) {
        pageIndex = 0;
        prevButton->setOpacity(kDimmed);
    } else if (pageIndex < kLastPage) {
        prevButton->setOpacity(kAvailable);
        nextButton->setOpacity(kAvailable);
    } else {
        pageIndex = kLastPage;
        nextButton->setOpacity(kDimmed);
    }

    const float W = My_ScreenSize.width;
    panelLayer->runAction(MoveTo::create(kPageSlide, {-W * float(pageIndex), 0}));

    // A new page discards the unfinished work on the face; milestones and removed dirt stay.
    if (pageIndex != previousPage) {
        if (contentLayer->getNumberOfRunningActions() == 0) setEyeBlink();
        clearRenderTexture();
        resetMaskOverlays();
        isMaskApplied = false;
        isShowerDone = false;
        maskVocalSaid = {};
        stopDrops();
        cucumberPlaced = {};
        cucumberOnEye = {};
        areCucumbersOn = false;
        for (Sprite* cucumber : panelCucumbers)
            cucumber->runAction(
                Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0, unitY())));
        for (Sprite* cucumber : faceCucumbers)
            cucumber->runAction(
                Sequence::create(MoveBy::create(1.0f, {0, -kCucumberOffFace * unitY()}),
                                 Place::create(kParked)));
        dimTowels();
    }
    previousPage = pageIndex;

    if (dustLayer->getScale() > 0 && pageIndex == 0) showHintToFace(kPageHintDelay);
    JellyEffects::ShakingJelly_Square_menu(button, 0.2f, 0);
}

void Spa_View::dimTowels() {
    for (int t : kTowels) panelItems[std::size_t(t)]->setOpacity(kDimmed);
}
