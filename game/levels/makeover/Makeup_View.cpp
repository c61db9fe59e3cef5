/*
 * Sets up the makeover level and handles its touches. The character is assembled from a table of
 * parts, and then the choices saved in the globals are put on and reported to the picker, so that
 * the lists and the character agree from the start. Touches scroll or switch the lists, and moving
 * the finger draws the eyeballs a little towards it until it is lifted.
 */
#include "game/levels/makeover/Makeup_View.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace makeup;

namespace {

// Everything stands on the level itself; the character has a layer of its own.
constexpr LevelDescription kMakeover{
    /*level*/ 2,
    /*analyticsName*/ "Quillmere_Makeup_View",
    /*hintZ*/ kHintZ,
    /*panelZ*/ kSettingPanelZ,
    /*contentLayer*/ false,
    /*contentWidth*/ 1.0f,
    /*contentZ*/ 0,
    /*snowZ*/ kSnowZ,
    /*particlesZ*/ kParticlesZ,
    // Its lines play over each other; RandomVocal draws the praise.
    /*praise*/ {},
    /*milestoneCount*/ Makeup_View::kMilestoneCount,
    /*completedKey*/ nullptr,
    /*backKeyDelay*/ kBackKeyDelay,
};

}  // namespace

// Each axis has its own factor: with unitX 2 and unitY 1.5, the point (512, 384) becomes (1024,
// 576).
Vec2 Makeup_View::design(Vec2 p) { return {p.x * unitX(), p.y * unitY()}; }

// The pattern must hold exactly one %d: "makeup_hair%d.png" with 3 gives "makeup_hair3.png". A
// name longer than 95 characters is cut off.
std::string Makeup_View::formed(const char* pattern, int k) {
    char file[96];
    std::snprintf(file, sizeof file, pattern, k);
    return file;
}

bool Makeup_View::init() {
    isMainScreen = false;
    beginLevel(kMakeover);
    actionTime = kActionTime;
    // The left edge belongs to the item list.
    settingPanel->isRightSide = 1;
    settingPanel->ReAlignPanel();

    // Must come before setCharacter, which asks the picker whether each saved item exists and
    // tells it what is worn.
    picker.configure(kCategories, kCategoryCount, kPicker);
    scheduleOnce(&Makeup_View::startingVocal, kStartingVocalDelay);

    setBackgroundObject();
    setCharacter();
    createPanels();

    finishLevel();
    return true;
}

void Makeup_View::setBackgroundObject() {
    const LayoutSprites<Scenery> scenery = buildLayout(this, kScenery);
    background = scenery[Scenery::Background];
    lights = scenery[Scenery::Lights];
    upperBackground = scenery[Scenery::UpperBackground];
    lights->setScaleX(kTopStretch * unitX());
    upperBackground->setScaleX(kTopStretch * unitX());
    // Three frames of one second each make a loop of three seconds.
    lights->runAction(RepeatForever::create(Animate::create(
        Animation::create({std::begin(kLightFrames), std::end(kLightFrames)}, kLightFrame))));
}

void Makeup_View::setCharacter() {
    characterLayer = Layer::create();
    addChild(characterLayer, kCharacterLayerZ);
    characterLayer->setScaleX(kCharacterWidth * unitX());

    for (const PartRow& row : kCharacter) {
        // Only the hair base row holds a pattern, and with number 1 it gives
        // "phase1_Character_1.png". The other names are used as they stand.
        Sprite* s = Sprite::create(row.part == Part::HairBase
                                       ? Makeup_View::formed(row.file, kHairBaseNumber)
                                       : std::string(row.file));
        if (row.stretched)
            s->setScale(unitX(), unitY());
        else
            s->setScale(designScale());
        s->setPosition(Makeup_View::design(row.at));
        characterLayer->addChild(s, row.z);
        // Stored by the part's enum value rather than by row, so rows can be reordered. Each part
        // still needs its row, because the code below uses the pointers unchecked.
        parts[std::size_t(row.part)] = s;
    }

    // Zero means no choice. There is no else branch here because the table has already given the
    // eyes their default images.
    if (const int eyes = savedChoice(kEyeColour, SetEyeBall)) {
        part(Part::LeftEye)
            ->setTexture(Makeup_View::formed(kChoices[kEyeColour - 1].itemImage, eyes));
        part(Part::RightEye)
            ->setTexture(Makeup_View::formed(kChoices[kEyeColour - 1].itemImage2, eyes));
        picker.wear(kEyeColour, eyes);
    }
    // Both rest points are kept because DoEyeRotation measures from them and touchesEnded returns
    // the eyes to them.
    leftEyeRest = part(Part::LeftEye)->getPosition();
    rightEyeRest = part(Part::RightEye)->getPosition();

    if (const int earring = savedChoice(kEarring, SetEaring)) {
        part(Part::Earring)
            ->setTexture(Makeup_View::formed(kChoices[kEarring - 1].itemImage, earring));
        picker.wear(kEarring, earring);
    } else {
        // Earring and goggles have no default look. Their sprites exist from the start and are
        // hidden while nothing is worn.
        part(Part::Earring)->setVisible(false);
    }

    if (const int hair = savedChoice(kHair, SetHair)) {
        // The hair base shows only together with the default hair; putOn and takeOff keep to the
        // same rule.
        part(Part::HairBase)->setVisible(false);
        part(Part::Hair)->setTexture(Makeup_View::formed(kChoices[kHair - 1].itemImage, hair));
        picker.wear(kHair, hair);
    } else {
        part(Part::HairBase)->setVisible(true);
        part(Part::Hair)->setTexture(kDefaultHair);
    }

    if (const int beard = savedChoice(kBeard, SetBeard)) {
        part(Part::Beard)->setTexture(Makeup_View::formed(kChoices[kBeard - 1].itemImage, beard));
        picker.wear(kBeard, beard);
    } else {
        part(Part::Beard)->setTexture(kDefaultBeard);
    }

    if (const int goggles = savedChoice(kGoggles, SetGoggles)) {
        part(Part::Goggles)->setVisible(true);
        part(Part::Goggles)
            ->setTexture(Makeup_View::formed(kChoices[kGoggles - 1].itemImage, goggles));
        picker.wear(kGoggles, goggles);
    } else {
        part(Part::Goggles)->setVisible(false);
    }
}

// Zero passes straight through as "none". An unknown number is also cleared in the global itself,
// so it neither forms an image name nor turns up again on the next visit. Categories count from 1,
// hence the c - 1 for the name: beard is 3 and reads index 2.
int Makeup_View::savedChoice(int c, int& global) {
    if (global == 0 || picker.isItem(c, global)) return global;
    log::warn("makeover", std::string("saved ") + kCategoryNames[c - 1] + " " +
                              std::to_string(global) + " is not in its list, none is worn");
    global = 0;
    return 0;
}

// Each eye is placed from its rest point and not from where it is now, so repeated moves do not
// add up. A finger 200 units to the right of an eye shifts it by 200 * 0.009 = 1.8 units.
void Makeup_View::DoEyeRotation() {
    // The touch point is a level point and the rest positions are character-layer points;
    // the eyes move so little that the difference does not show.
    part(Part::LeftEye)->setPosition(leftEyeRest + (location - leftEyeRest) * kEyeFollow);
    part(Part::RightEye)->setPosition(rightEyeRest + (location - rightEyeRest) * kEyeFollow);
}

void Makeup_View::startingVocal(float) {
    voice.play(kStartingVocal);
    scheduleTouchOn(kTouchOnAfterVocal);
}

void Makeup_View::scheduleTouchOn(float delay) {
    scheduleOnce([this](float) { TouchOn(); }, delay, "TouchOn");
}

void Makeup_View::TapSound() { Audio::instance().playEffect(kTapSound); }

void Makeup_View::touchesBegan(const std::vector<Touch*>& touches) {
    GameScreen::touchesBegan(touches);
    if (touches.empty()) return;
    // Arrows are tried before the category buttons and each hit returns, so one touch does at most
    // one of the three.
    if (picker.canScrollDown(location)) {
        scrollDown();
        return;
    }
    if (picker.canScrollUp(location)) {
        scrollUp();
        return;
    }
    if (const int c = picker.categoryAt(location)) switchCategory(c);
}

void Makeup_View::touchesMoved(const std::vector<Touch*>& touches) {
    GameScreen::touchesMoved(touches);
    DoEyeRotation();
}

void Makeup_View::touchesEnded(const std::vector<Touch*>& touches) {
    GameScreen::touchesEnded(touches);
    // While this is set, choiceAction refuses picks, so lifting the finger makes the pictures
    // usable again.
    arrowHeld = false;
    part(Part::LeftEye)->setPosition(leftEyeRest);
    part(Part::RightEye)->setPosition(rightEyeRest);
    logTouchPosition();
}
