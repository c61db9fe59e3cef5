/*
 * Sets up the spa level and runs its blinking eyes and its six-page tool panel. init builds the
 * room, character, dirt, panel and tools between beginLevel and finishLevel. The panel is one
 * layer that holds its pages side by side; the page buttons slide it and reset the unfinished
 * work. Two states are kept in nodes instead of flags: a page button's opacity tells whether it
 * can be used, and a content layer without running actions tells that the blinking has stopped.
 */
#include "game/levels/spa/Spa_View.h"

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/AssetNames.h"
#include "game/app/Globals.h"
#include "game/levels/spa/tools/SpaTool.h"
#include "game/ui/EntryEffects.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace spa;

namespace {

// Praise lines by index; a random pick takes 1 to 5, so "GOOD .mp3" only comes when asked for.
constexpr const char* kPraise[7] = {nullptr,
                                    "YOU WILL LOVE IT .mp3",
                                    "VERY REFRESHING .mp3",
                                    "SO REFRESHING .mp3",
                                    "THAT'S BETTER .mp3",
                                    "HOPE YOU LOVED IT .mp3",
                                    "GOOD .mp3"};

constexpr LevelDescription kSpa{
    .level = 1,
    .analyticsName = "Quillmere_Spa_View",
    .hintZ = 50,
    .panelZ = 1000,
    .contentLayer = true,
    .contentWidth = kContentWidth,
    .contentZ = 10,
    .snowZ = 100000,
    .particlesZ = 100,
    .praise = {kPraise, 7, 5},
    .milestoneCount = kMilestoneCount,
    .completedKey = "Completlevel",
    .backKeyDelay = 1.5f,
};

}  // namespace

bool Spa_View::init() {
    beginLevel(kSpa);
    clearMakeoverChoices();
    scheduleOnce(&Spa_View::start_Vocal, kOpeningLineDelay);

    const float W = My_ScreenSize.width;

    setBackgroundObject();
    setCharacter();

    Sprite* panelBackground = Sprite::create("phase1_Panel_panel.png");
    panelBackground->setAnchorPoint({0.5f, 0});
    panelBackground->setPosition(W / 2, 0);
    // The content layer is squeezed to 0.85 of the width, and the factor 1.2 makes up for it: 0.85
    // x 1.2 = 1.02.
    panelBackground->setScale(kBackgroundWidth * unitX(), unitY());
    contentLayer->addChild(panelBackground, kPanelZ);

    setAllDirts();
    setBottomPanel();
    setMovableTools();

    finishLevel();
    return true;
}

void Spa_View::setBackgroundObject() { addRoomScenery(contentLayer, kRoom); }

void Spa_View::setCharacter() {
    for (int i = 0; i < 8; ++i) {
        Sprite* part = Sprite::create(numberedName(kCharacterPartPattern, i + 1));
        part->setScale(designScale());
        part->setPosition(design(kCharacter[i].at));
        contentLayer->addChild(part, kCharacter[i].z);
        characterParts[std::size_t(i)] = part;
    }
    // Index 5 is "phase1_Character_6.png". It stays transparent except while the eyes are shut.
    closedEyes = characterParts[kClosedEyesPart];
    closedEyes->setOpacity(0);
    setEyeBlink();
}

// Plays one blink, 0.4 s shut, and arms a timer that calls this method again after 5 s. Clearing
// the old actions first keeps a call from elsewhere from leaving two timers running. Any other
// action put on the content layer would be cut off here too.
void Spa_View::setEyeBlink() {
    closedEyes->stopAllActions();
    closedEyes->runAction(Sequence::create(FadeTo::create(0, 255), DelayTime::create(kBlinkClosed),
                                           FadeTo::create(0, 0)));
    // The blink timer lives on the content layer: no actions there means no blinking.
    contentLayer->stopAllActions();
    contentLayer->runAction(Sequence::create(DelayTime::create(kBlinkEvery),
                                             CallFunc::create([this] { setEyeBlink(); })));
}

// Leaves the eyes shut, not open: the closed-eyes part stays opaque until setEyeBlink runs again.
void Spa_View::stopEyeBlink() {
    closedEyes->stopAllActions();
    closedEyes->setOpacity(255);
    contentLayer->stopAllActions();
}

void Spa_View::setBottomPanel() {
    const float W = My_ScreenSize.width;
    panelLayer = Layer::create();
    contentLayer->addChild(panelLayer, kPanelZ);

    for (int i = 0; i < kPanelItems; ++i) {
        const PanelItem& row = kPanel[i];
        Sprite* item = Sprite::create(row.file);
        item->setScale(unitX(), unitY());
        Vec2 at = design(row.at);
        // Each page lies one screen width right of the one before: an item of page 2 stands at its
        // table x plus 2 W, and comes into view when the layer is at -2 W.
        item->setPosition(at.x + float(row.page) * W, at.y - kPanelShiftDown * unitY());
        item->setOpacity(row.opacity);
        panelLayer->addChild(item);
        panelItems[std::size_t(i)] = item;
    }
    for (int k = 0; k < 3; ++k) {
        Sprite* brush = Sprite::create(numberedName(kPanelBrushPattern, k + 1));
        brush->setScale(unitY());
        // The pot's final position already holds the page offset and the shift down, so the brush
        // needs only its own offset of 50 and 20 units.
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
        // The cucumbers lie 30 units left and right of the plate's centre.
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
        // The buttons hang on the content layer, not on the panel layer, so they stay in place
        // while the pages slide.
        contentLayer->addChild(menu, kPageButtonZ);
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
    // The sound runs on the level itself, because each blink clears the content layer's actions.
    runAction(Sequence::create(DelayTime::create(kPanelEntryDelay),
                               SoundAction::create(kEntryEffectSound, kEntrySound)));
    showHintToFace(kFirstHintDelay);
}

void Spa_View::onClickNextPrevious(Ref* sender) {
    auto* button = dynamic_cast<MenuItemImage*>(sender);
    // A tap while the panel is still moving is dropped, so two slides never run against each
    // other.
    if (!button || panelLayer->getNumberOfRunningActions() > 0) return;
    hint->HideHint();

    if (button->getTag() == kPrevTag && prevButton->getOpacity() == kAvailable) {
        Audio::instance().playEffect(kPageSound);
        --pageIndex;
    } else if (button->getTag() == kNextTag && nextButton->getOpacity() == kAvailable) {
        Audio::instance().playEffect(kPageSound);
        ++pageIndex;
    }
    // A tap on a dimmed button changes no page but still passes through here. Going from page 4 to
    // 5 reaches the last branch and dims the next button; going back to 4 takes the middle one,
    // which makes both buttons available again.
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
    // The target is absolute, so page 3 ends at -3 W wherever the layer stood before.
    panelLayer->runAction(MoveTo::create(kPageSlide, {-W * float(pageIndex), 0}));

    // A new page discards the unfinished work on the face; milestones and removed dirt stay.
    if (pageIndex != previousPage) {
        // The blink restarts only if it was stopped; a running timer keeps its rhythm.
        if (contentLayer->getNumberOfRunningActions() == 0) setEyeBlink();
        clearRenderTexture();
        resetMaskOverlays();
        stopDrops();
        pageWork = {};
        // The plate cucumbers regain their full size in a single step after one second, the same
        // time the face cucumbers take to slide away.
        for (Sprite* cucumber : panelCucumbers)
            cucumber->runAction(
                Sequence::create(DelayTime::create(kCucumberBackOnPlate),
                                 ScaleTo::create(0, unitY())));
        // The slide is relative, 500 units down from wherever the slice lies, so Place then sets
        // it exactly on its parking spot.
        for (Sprite* cucumber : faceCucumbers)
            cucumber->runAction(
                Sequence::create(MoveBy::create(kCucumberOffFaceTime,
                                                {0, -kCucumberOffFace * unitY()}),
                                 Place::create(kParked)));
        dimTowels();
    }
    // Stored after the comparison above; a tap that leaves the page unchanged therefore keeps the
    // work on the face.
    previousPage = pageIndex;

    // Every accepted tap hid the hint, so it is brought back here, but only on the first page and
    // while the dust layer still has a scale above zero.
    if (dustLayer->getScale() > 0 && pageIndex == 0) showHintToFace(kPageHintDelay);
    JellyEffects::ShakingJelly_Square_menu(button, kPageButtonSettle, 0);
}

// Dims the towels of all pages at once, whichever page is shown; the indices in kTowels point into
// kPanel.
void Spa_View::dimTowels() {
    for (int t : kTowels) panelItems[std::size_t(t)]->setOpacity(kDimmed);
}
