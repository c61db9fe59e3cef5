/*
 * Turns a tap on an item picture into a change on the character. choiceAction checks the tap,
 * reports the category to the level and lets the picker decide between putOn and takeOff. Parts,
 * stage, burst and praise are reached through the level interface, while the flying copies are
 * kept here. The picker's worn mark and the choice global are updated together in both directions.
 */
#include "game/levels/makeover/tools/ItemChoice.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/app/AssetNames.h"
#include "game/ui/EntryEffects.h"

using namespace qm;
using namespace makeup;

namespace {

// The global that carries a category's choice beyond the level.
int& choiceGlobal(int c) {
    // The default covers the goggles, so a number outside the categories would land there too.
    switch (c) {
        case kHair: return SetHair;
        case kEyeColour: return SetEyeBall;
        case kBeard: return SetBeard;
        case kEarring: return SetEaring;
        default: return SetGoggles;
    }
}

}  // namespace

void ItemChoice::HairAction(Ref* item) { choiceAction(kHair, static_cast<MenuItemImage*>(item)); }
void ItemChoice::EyeBallAction(Ref* item) {
    choiceAction(kEyeColour, static_cast<MenuItemImage*>(item));
}
void ItemChoice::BeardAction(Ref* item) {
    choiceAction(kBeard, static_cast<MenuItemImage*>(item));
}
void ItemChoice::EaringAction(Ref* item) {
    choiceAction(kEarring, static_cast<MenuItemImage*>(item));
}
void ItemChoice::GooglesAction(Ref* item) {
    choiceAction(kGoggles, static_cast<MenuItemImage*>(item));
}

void ItemChoice::TapSound() { Audio::instance().playEffect(kTapSound); }

// The stage becomes the parent of the copies and this class keeps plain pointers for reuse. Only
// the eye colour's row names a second image, so only it makes a second copy.
void ItemChoice::createFlyingCopies(int c) {
    const ChoiceRow& row = kChoices[c - 1];
    Node* stage = level_.stage();
    auto make = [stage](const char* file) {
        Sprite* copy = Sprite::create(file);
        copy->setPosition(kParked);
        copy->setScale(0);
        stage->addChild(copy, kFlyingCopyZ);
        return copy;
    };
    flyingCopies_[std::size_t(c - 1)] = make(row.copyFrom);
    if (row.copyFrom2) rightEyeCopy_ = make(row.copyFrom2);
}

// A refused tap leaves no trace: sound, count and picture scales come after the checks. The copy
// is created before them because its running actions tell whether a flight is still on.
void ItemChoice::choiceAction(int c, MenuItemImage* item) {
    if (!picker_.canPick(c, item)) return;
    if (!flyingCopies_[std::size_t(c - 1)]) createFlyingCopies(c);
    // A new choice waits until the category's previous copy has landed.
    if (level_.arrowHeld() || flyingCopies_[std::size_t(c - 1)]->getNumberOfRunningActions() > 0)
        return;
    TapSound();
    picker_.resetPictureScales(c);
    const int k = item->getTag();
    // Reported before the picker decides, so the category counts as used whether the item goes on
    // or comes off.
    level_.categoryTapped(c);
    if (picker_.choose(c, k) == ItemPicker::Tap::PutOn)
        putOn(c, item, k);
    else
        takeOff(c);
}

// Ends by parking the copy, so it is out of the way when the part itself shows the new image. The
// whole trip is one sequence, which choiceAction sees as a running action until it is over.
void ItemChoice::fly(Sprite* copy, Vec2 from, const Sprite* target) {
    copy->runAction(
        Sequence::create(MoveTo::create(0, from), ScaleTo::create(0, 0),
                         Spawn::create(MoveTo::create(actionTime_, target->getPosition()),
                                       ScaleTo::create(actionTime_, designScale())),
                         MoveTo::create(0, kParked)));
}

// Everything here starts at once and is timed by actionTime_. For eye colour 4 the copies get
// makeup_eyeball4_L.png and makeup_eyeball4_R.png, leave the same slot and part on the way to
// their eyes.
void ItemChoice::putOn(int c, MenuItemImage* item, int k) {
    const ChoiceRow& row = kChoices[c - 1];
    const float s = designScale();
    Sprite* copy = flyingCopies_[std::size_t(c - 1)];
    const std::string image = numberedName(row.itemImage, k);
    copy->setTexture(image);
    std::string image2;
    if (row.copyFrom2) {
        image2 = numberedName(row.itemImage2, k);
        rightEyeCopy_->setTexture(image2);
    }

    const Vec2 from = picker_.startSlot(c, k);
    fly(copy, from, level_.part(row.target));
    if (row.copyFrom2) fly(rightEyeCopy_, from, level_.part(row.target2));

    // Earring and goggles are hidden while not worn, so Show follows the image change in one
    // sequence.
    if (row.showOnArrival)
        level_.part(row.target)
            ->runAction(
                Sequence::create(ImageChangeAction::create(image, actionTime_), Show::create()));
    else
        level_.part(row.target)->runAction(ImageChangeAction::create(image, actionTime_));
    if (row.copyFrom2)
        level_.part(row.target2)->runAction(ImageChangeAction::create(image2, actionTime_));

    item->runAction(Sequence::create(ScaleTo::create(0, 0), DelayTime::create(actionTime_),
                                     ScaleTo::create(kPictureRegrow, s)));
    level_.landingBurst(row.particleAt, actionTime_);
    // Run on the stage, so the sound does not depend on the copy or the picture.
    level_.stage()->runAction(Sequence::create(DelayTime::create(actionTime_),
                                               SoundAction::create(row.sparkle, kSparkleSound)));

    // The choice is recorded before the copy lands; only the visible change waits for the flight.
    choiceGlobal(c) = k;
    picker_.wornNow(c);
    level_.itemPutOn();
    // Hidden on landing, when the new hair replaces the default one that needs the base beneath
    // it.
    if (c == kHair)
        level_.part(Part::HairBase)
            ->runAction(Sequence::create(DelayTime::create(actionTime_), Hide::create()));
}

// The opposite of putOn for the same five categories, but immediate. Hair needs two steps, as its
// base was hidden when an item was put on.
void ItemChoice::takeOff(int c) {
    switch (c) {
        case kHair:
            level_.part(Part::HairBase)->setVisible(true);
            level_.part(Part::Hair)->setTexture(kDefaultHair);
            break;
        case kEyeColour:
            level_.part(Part::LeftEye)->setTexture(kDefaultLeftEye);
            level_.part(Part::RightEye)->setTexture(kDefaultRightEye);
            break;
        case kBeard: level_.part(Part::Beard)->setTexture(kDefaultBeard); break;
        case kEarring: level_.part(Part::Earring)->setVisible(false); break;
        case kGoggles: level_.part(Part::Goggles)->setVisible(false); break;
    }
    picker_.takenOff(c);
    // Zero is the value that means nothing worn when the level is next built.
    choiceGlobal(c) = 0;
}
