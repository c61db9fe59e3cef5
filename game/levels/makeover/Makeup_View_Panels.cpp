/*
 * Builds the bar, the buttons, the arrows and the lists, brings them in with an entry effect and
 * handles scrolling and category changes. The picker does the work on the lists, while these
 * methods add sounds, the arrow flag and the pause in touches.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/ui/EntryEffects.h"
#include "game/levels/makeover/Makeup_View.h"

using namespace qm;
using namespace makeup;

// panelEntryEffect comes last because it fetches the buttons, arrows and pictures that the picker
// has created by then.
void Makeup_View::createPanels() {
    bottomBar = placeRow(this, kBottomBar, kBottomBarAt, kBottomBarAnchor, kBottomBarZ,
                         LayoutScale::Stretched);

    picker.createButtons(this);
    picker.pulseButton(kHair);

    listPanel =
        placeRow(this, kListPanel, kListPanelAt, {0.5f, 0.5f}, kListPanelZ, LayoutScale::Stretched);

    picker.createArrows(this);
    picker.createLists(this, [this](int c, MenuItemImage* item) {
        switch (c) {
            case kHair: HairAction(item); break;
            case kEyeColour: EyeBallAction(item); break;
            case kBeard: BeardAction(item); break;
            case kEarring: EaringAction(item); break;
            case kGoggles: GooglesAction(item); break;
        }
    });
    picker.setThumbSlots();
    panelEntryEffect();
}

void Makeup_View::panelEntryEffect() {
    EntryEffects::EntryAction(listPanel, kPanelEntryDuration, kListPanelEntryDelay,
                              ElasticFromLeft);
    EntryEffects::EntryAction(picker.downArrow(), kPanelEntryDuration, kListPanelEntryDelay,
                              ElasticFromLeft);
    EntryEffects::EntryAction(picker.upArrow(), kPanelEntryDuration, kListPanelEntryDelay,
                              ElasticFromLeft);
    // One loop serves the five buttons and the first five hair pictures. The stagger lengthens the
    // duration and not the delay: each group starts together, the first piece takes 0.7 seconds
    // and the fifth 1.5.
    for (int i = 1; i <= kCategoryCount; ++i) {
        const float duration = kPanelEntryDuration + kEntryStagger * float(i);
        EntryEffects::EntryAction(picker.button(i), duration, kButtonEntryDelay, ElasticFromBottom);
        EntryEffects::EntryAction(picker.picture(kHair, i), duration, kPictureEntryDelay,
                                  ElasticFromLeft);
    }
    runAction(Sequence::create(DelayTime::create(kEntrySoundAfterButtons),
                               SoundAction::create(kEntrySound, kEntrySoundLength)));
    runAction(Sequence::create(DelayTime::create(kEntrySoundAfterPictures),
                               SoundAction::create(kEntrySound, kEntrySoundLength)));
}

void Makeup_View::scrollDown() {
    Audio::instance().playEffect(kArrowSound);
    // While this is set, choiceAction ignores taps on pictures.
    arrowHeld = true;
    picker.scrollDown();
}

void Makeup_View::scrollUp() {
    Audio::instance().playEffect(kArrowSound);
    arrowHeld = true;
    picker.scrollUp();
}

// The order matters: HideItems hides the lists and stops the buttons, so the new list is shown and
// its button pulsed only afterwards.
void Makeup_View::switchCategory(int c) {
    Audio::instance().playEffect(kTapSound);
    picker.resetArrows();
    picker.activeCategory = c;
    HideItems();
    picker.showList(c, kPanelEntryDuration, kEntryStagger);
    picker.pulseButton(c);
}

void Makeup_View::HideItems() {
    picker.hideLists();
    // Only the arrows and the bar buttons wait; the lists take their own touches.
    TouchOff();
    scheduleTouchOn(kTouchOnAfterSwitch);
    picker.stopButtons();
}
