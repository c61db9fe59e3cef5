/*
 * Carries out a tap on an item picture, from the check to the change on the character. The five
 * handlers lead to choiceAction, which either puts the item on with a flying copy or takes the
 * worn one off. putOn starts several actions that share actionTime, so the flight's end, the new
 * image, the burst and the sound fall together. The praise and the check for completion run later
 * from timers started here.
 */
#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/ui/EntryEffects.h"
#include "game/helpers/ParticleSetup.h"
#include "game/levels/makeover/Makeup_View.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace makeup;

// The cast is unchecked in each of these handlers, so the sender must be a MenuItemImage.
void Makeup_View::HairAction(Ref* item) { choiceAction(kHair, static_cast<MenuItemImage*>(item)); }
void Makeup_View::EyeBallAction(Ref* item) {
    choiceAction(kEyeColour, static_cast<MenuItemImage*>(item));
}
void Makeup_View::BeardAction(Ref* item) {
    choiceAction(kBeard, static_cast<MenuItemImage*>(item));
}
void Makeup_View::EaringAction(Ref* item) {
    choiceAction(kEarring, static_cast<MenuItemImage*>(item));
}
void Makeup_View::GooglesAction(Ref* item) {
    choiceAction(kGoggles, static_cast<MenuItemImage*>(item));
}

// Returns a reference so that callers can write the choice through it. Any number other than the
// first four categories ends at the goggles.
int& Makeup_View::choiceGlobal(int c) {
    switch (c) {
        case kHair: return SetHair;
        case kEyeColour: return SetEyeBall;
        case kBeard: return SetBeard;
        case kEarring: return SetEaring;
        default: return SetGoggles;
    }
}

// Called on a category's first accepted tap; the copies then stay on the level, parked at scale 0,
// and are reused with a new texture for each flight.
void Makeup_View::createFlyingCopies(int c) {
    const ChoiceRow& row = kChoices[c - 1];
    auto make = [this](const char* file) {
        Sprite* copy = Sprite::create(file);
        copy->setPosition(kParked);
        copy->setScale(0);
        addChild(copy, kFlyingCopyZ);
        return copy;
    };
    flyingCopies[std::size_t(c - 1)] = make(row.copyFrom);
    if (row.copyFrom2) rightEyeCopy = make(row.copyFrom2);
}

void Makeup_View::choiceAction(int c, MenuItemImage* item) {
    if (!picker.canPick(c, item)) return;
    // The copy must exist before its running actions are counted below.
    if (!flyingCopies[std::size_t(c - 1)]) createFlyingCopies(c);
    // A new choice waits until the category's previous copy has landed.
    if (arrowHeld || flyingCopies[std::size_t(c - 1)]->getNumberOfRunningActions() > 0) return;
    TapSound();
    picker.resetPictureScales(c);
    const int k = item->getTag();
    // The milestones follow the category order from 0, so hair, category 1, is milestone 0. Each
    // newly used category starts the timer, and Leveldone itself checks whether all five are
    // there.
    if (milestones.earnOnce(Milestone(c - 1))) {
        ++usedCategories;
        scheduleOnce(&Makeup_View::Leveldone, kLeveldoneDelay);
    }
    if (picker.choose(c, k) == ItemPicker::Tap::PutOn)
        putOn(c, item, k);
    else
        takeOff(c);
}

// The two steps without duration put the copy at the slot with scale 0 before the flight grows it
// to design scale. The target's position is read once here, so a part that moves during the flight
// is not followed.
void Makeup_View::fly(Sprite* copy, Vec2 from, const Sprite* target) {
    copy->runAction(
        Sequence::create(MoveTo::create(0, from), ScaleTo::create(0, 0),
                         Spawn::create(MoveTo::create(actionTime, target->getPosition()),
                                       ScaleTo::create(actionTime, designScale())),
                         MoveTo::create(0, kParked)));
}

void Makeup_View::putOn(int c, MenuItemImage* item, int k) {
    const ChoiceRow& row = kChoices[c - 1];
    const float s = designScale();
    Sprite* copy = flyingCopies[std::size_t(c - 1)];
    const std::string image = Makeup_View::formed(row.itemImage, k);
    copy->setTexture(image);
    std::string image2;
    if (row.copyFrom2) {
        image2 = Makeup_View::formed(row.itemImage2, k);
        rightEyeCopy->setTexture(image2);
    }

    const Vec2 from = picker.startSlot(c, k);
    fly(copy, from, part(row.target));
    if (row.copyFrom2) fly(rightEyeCopy, from, part(row.target2));

    // A part that may be hidden gets its new image before it is shown; the other way round the old
    // item would appear for a moment.
    if (row.showOnArrival)
        part(row.target)
            ->runAction(
                Sequence::create(ImageChangeAction::create(image, actionTime), Show::create()));
    else
        part(row.target)->runAction(ImageChangeAction::create(image, actionTime));
    if (row.copyFrom2) part(row.target2)->runAction(ImageChangeAction::create(image2, actionTime));

    // The tapped picture vanishes at once, stays away for the flight and grows back in 0.3
    // seconds, 0.8 seconds in all at an actionTime of 0.5.
    item->runAction(Sequence::create(ScaleTo::create(0, 0), DelayTime::create(actionTime),
                                     ScaleTo::create(kPictureRegrow, s)));
    particles->ResetParticle1(false, Makeup_View::design(row.particleAt), actionTime);
    runAction(Sequence::create(DelayTime::create(actionTime),
                               SoundAction::create(row.sparkle, kSparkleSound)));

    // Written at the tap and not at the landing, so the choice holds even if the level ends during
    // the flight.
    choiceGlobal(c) = k;
    picker.wornNow(c);
    // The flag stays set for three seconds, so further items put on in that time start no second
    // praise line.
    if (!praiseBusy) {
        praiseBusy = true;
        scheduleOnce(&Makeup_View::RandomVocal, kPraiseDelay);
        scheduleOnce(&Makeup_View::RandomEnable, kPraiseWindow);
    }
    // The base hair stays until the copy lands, because the old hair is still shown above it
    // during the flight.
    if (c == kHair)
        part(Part::HairBase)
            ->runAction(Sequence::create(DelayTime::create(actionTime), Hide::create()));
}

// Works at once, without a flight. Hair, eyes and beard go back to default images, while earring
// and goggles have none and are hidden.
void Makeup_View::takeOff(int c) {
    switch (c) {
        case kHair:
            part(Part::HairBase)->setVisible(true);
            part(Part::Hair)->setTexture(kDefaultHair);
            break;
        case kEyeColour:
            part(Part::LeftEye)->setTexture(kDefaultLeftEye);
            part(Part::RightEye)->setTexture(kDefaultRightEye);
            break;
        case kBeard: part(Part::Beard)->setTexture(kDefaultBeard); break;
        case kEarring: part(Part::Earring)->setVisible(false); break;
        case kGoggles: part(Part::Goggles)->setVisible(false); break;
    }
    picker.takenOff(c);
    choiceGlobal(c) = 0;
}

// The remainder keeps the index within the 13 lines, 0 to 12.
void Makeup_View::RandomVocal(float) { voice.play(kPraise[random::next() % kPraiseCount]); }

void Makeup_View::RandomEnable(float) { praiseBusy = false; }

// Returns quietly after each of the first four categories; the fifth brings the closing line, the
// burst and the pulse on the next-level button.
void Makeup_View::Leveldone(float) {
    if (usedCategories < kCategoryCount) return;
    voice.play(kDoneVocal);
    particles->ResetParticle(true, Makeup_View::design(kCompletionBurstAt), kCompletionBurstDelay);
    JellyEffects::Indication_Circle_Large(settingPanel->nextLevelButton, kNextLevelPulse,
                                          kNextLevelPause);
}
