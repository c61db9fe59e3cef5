/*
 * Builds the room, the character and the item panels, dresses the character from the saved choices
 * and lets the eyes follow the finger. The picker is shared by the level and its two tools, so an
 * item restored here is already marked as worn when the panels are created. A tap on a picture
 * comes back from the panels through the callback in init and goes on to the choice tool. Each
 * touch event goes to the base class first, and the eyes and panels then work from location.
 */
#include "game/levels/makeover/Makeup_View.h"

#include <iterator>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/AssetNames.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace makeup;

namespace {

// Everything stands on the level itself; the character has a layer of its own.
constexpr LevelDescription kMakeover{
    .level = 2,
    .analyticsName = "Quillmere_Makeup_View",
    .hintZ = kHintZ,
    .panelZ = kSettingPanelZ,
    .contentLayer = false,
    .contentWidth = 1.0f,
    .contentZ = 0,
    .snowZ = kSnowZ,
    .particlesZ = kParticlesZ,
    // Its lines play over each other; RandomVocal draws the praise.
    .praise = {},
    .milestoneCount = Makeup_View::kMilestoneCount,
    .completedKey = nullptr,
    .backKeyDelay = kBackKeyDelay,
};

}  // namespace

// The order matters: setCharacter asks the picker whether a saved number belongs to a list, so the
// picker must be configured before it, and the panels come after both.
bool Makeup_View::init() {
    isMainScreen = false;
    beginLevel(kMakeover);
    // The left edge belongs to the item list.
    settingPanel->setRightSide(true);
    settingPanel->ReAlignPanel();

    picker_.configure(kCategories, kCategoryCount, kPicker);
    scheduleOnce(&Makeup_View::startingVocal, kStartingVocalDelay);

    setBackgroundObject();
    setCharacter();
    // The callback captures the level itself, so it must not be called after the level is gone. A
    // category number outside 1 to 5 does nothing.
    panels_.createPanels([this](int c, MenuItemImage* item) {
        switch (c) {
            case kHair: choice_.HairAction(item); break;
            case kEyeColour: choice_.EyeBallAction(item); break;
            case kBeard: choice_.BeardAction(item); break;
            case kEarring: choice_.EaringAction(item); break;
            case kGoggles: choice_.GooglesAction(item); break;
        }
    });

    finishLevel();
    return true;
}

void Makeup_View::setBackgroundObject() {
    const RoomSprites room = addRoomScenery(this, kRoom);
    background_ = room.background;
    lights_ = room.lights;
    upperBackground_ = room.upperBackground;
}

// Adds the parts from the table first and then replaces or hides some of them by the saved
// choices, since the restoring code reaches the sprites through parts_.
void Makeup_View::setCharacter() {
    characterLayer_ = Layer::create();
    addChild(characterLayer_, kCharacterLayerZ);
    characterLayer_->setScaleX(kCharacterWidth * unitX());

    for (const PartRow& row : kCharacter) {
        // Only the hair base has a number in its file name; with 1 the pattern gives
        // phase1_Character_1.png.
        Sprite* s = Sprite::create(row.part == Part::HairBase ? numberedName(row.file, kHairBaseNumber)
                                                              : std::string(row.file));
        if (row.stretched)
            s->setScale(unitX(), unitY());
        else
            s->setScale(designScale());
        s->setPosition(design(row.at));
        characterLayer_->addChild(s, row.z);
        // Stored by the part's enum value, so part() finds a sprite whatever its row in the table.
        parts_[std::size_t(row.part)] = s;
    }

    // Categories count from 1 and the rows of kChoices from 0, hence the minus one. A saved 3
    // gives makeup_eyeball3_L.png and makeup_eyeball3_R.png; 0 leaves the default eyes.
    if (const int eyes = savedChoice(kEyeColour, SetEyeBall)) {
        part(Part::LeftEye)->setTexture(numberedName(kChoices[kEyeColour - 1].itemImage, eyes));
        part(Part::RightEye)->setTexture(numberedName(kChoices[kEyeColour - 1].itemImage2, eyes));
        picker_.wear(kEyeColour, eyes);
    }
    // Kept as fixed starting points for DoEyeRotation. Measured from the current position instead,
    // the eyes would drift a little further with every move.
    leftEyeRest_ = part(Part::LeftEye)->getPosition();
    rightEyeRest_ = part(Part::RightEye)->getPosition();

    if (const int earring = savedChoice(kEarring, SetEaring)) {
        part(Part::Earring)->setTexture(numberedName(kChoices[kEarring - 1].itemImage, earring));
        picker_.wear(kEarring, earring);
    } else {
        // The table gives the earring an image although nothing is worn, so it has to be hidden
        // here.
        part(Part::Earring)->setVisible(false);
    }

    if (const int hair = savedChoice(kHair, SetHair)) {
        // The hair base belongs under the default hair only, so a chosen hair hides it.
        part(Part::HairBase)->setVisible(false);
        part(Part::Hair)->setTexture(numberedName(kChoices[kHair - 1].itemImage, hair));
        picker_.wear(kHair, hair);
    } else {
        part(Part::HairBase)->setVisible(true);
        part(Part::Hair)->setTexture(kDefaultHair);
    }

    if (const int beard = savedChoice(kBeard, SetBeard)) {
        part(Part::Beard)->setTexture(numberedName(kChoices[kBeard - 1].itemImage, beard));
        picker_.wear(kBeard, beard);
    } else {
        part(Part::Beard)->setTexture(kDefaultBeard);
    }

    if (const int goggles = savedChoice(kGoggles, SetGoggles)) {
        part(Part::Goggles)->setVisible(true);
        part(Part::Goggles)->setTexture(numberedName(kChoices[kGoggles - 1].itemImage, goggles));
        picker_.wear(kGoggles, goggles);
    } else {
        part(Part::Goggles)->setVisible(false);
    }
}

// Takes the global by reference so that a number outside the list is cleared for later readers
// too. Zero means nothing chosen and is returned without asking the picker.
int Makeup_View::savedChoice(int c, int& global) {
    if (global == 0 || picker_.isItem(c, global)) return global;
    log::warn("makeover", std::string("saved ") + kCategoryNames[c - 1] + " " +
                              std::to_string(global) + " is not in its list, none is worn");
    global = 0;
    return 0;
}

// Each eye goes a fixed share of the way from its rest position to the finger: a finger 100 units
// to the right moves it 0.9 units.
void Makeup_View::DoEyeRotation() {
    // The touch point is a level point and the rest positions are character-layer points;
    // the eyes move so little that the difference does not show.
    part(Part::LeftEye)->setPosition(leftEyeRest_ + (location - leftEyeRest_) * kEyeFollow);
    part(Part::RightEye)->setPosition(rightEyeRest_ + (location - rightEyeRest_) * kEyeFollow);
}

// Runs one second after init schedules it, and touches come on 1.1 seconds after the line starts.
void Makeup_View::startingVocal(float) {
    voice.play(kStartingVocal);
    scheduleTouchOn(kTouchOnAfterVocal);
}

void Makeup_View::scheduleTouchOn(float delay) {
    scheduleOnce([this](float) { TouchOn(); }, delay, "TouchOn");
}

void Makeup_View::holdTouches(float seconds) {
    TouchOff();
    scheduleTouchOn(seconds);
}

// The base class gets the event even without touches; the panels are told only when there is one,
// since they need its point.
void Makeup_View::touchesBegan(const std::vector<Touch*>& touches) {
    GameScreen::touchesBegan(touches);
    if (touches.empty()) return;
    panels_.touchBegan(location);
}

void Makeup_View::touchesMoved(const std::vector<Touch*>& touches) {
    GameScreen::touchesMoved(touches);
    DoEyeRotation();
}

// The eyes jump back to rest at once, without an action.
void Makeup_View::touchesEnded(const std::vector<Touch*>& touches) {
    GameScreen::touchesEnded(touches);
    panels_.touchEnded();
    part(Part::LeftEye)->setPosition(leftEyeRest_);
    part(Part::RightEye)->setPosition(rightEyeRest_);
    logTouchPosition();
}

// The picker is a reference and the sprites are pointers, so they keep showing the live state,
// while the counts, the times and the praise flag are values from the moment of the call.
Makeup_View::View Makeup_View::view() const {
    View v{picker_,
           background_,
           lights_,
           upperBackground_,
           characterLayer_,
           {},
           panels_.bottomBar(),
           panels_.listPanel(),
           {},
           choice_.rightEyeCopy(),
           choice_.actionTime(),
           usedCategories_,
           !voice.isGateOpen(kPraiseGate)};
    for (std::size_t i = 0; i < parts_.size(); ++i) v.parts[i] = parts_[i];
    for (int c = 1; c <= kCategoryCount; ++c)
        v.flyingCopies[std::size_t(c - 1)] = choice_.flyingCopy(c);
    return v;
}
