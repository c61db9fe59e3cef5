/*
 * Builds the bottom bar and the picture list panel, plays their entry and turns a touch into a
 * scroll or a category switch. The buttons, arrows and lists are made and reached through the
 * shared picker, while this class keeps the two background sprites and the held-arrow flag.
 * createPanels has to run first, since the entry and the touches work on what it makes. A scroll
 * raises the flag and touchEnded lowers it.
 */
#include "game/levels/makeover/tools/ItemPanels.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/helpers/LayoutTable.h"
#include "game/levels/makeover/Makeup_Layout.h"
#include "game/ui/EntryEffects.h"

using namespace qm;
using namespace makeup;

void ItemPanels::createPanels(ItemPicker::Pick pick) {
    Node* stage = level_.stage();
    bottomBar_ = placeRow(stage, kBottomBar, kBottomBarAt, kBottomBarAnchor, kBottomBarZ,
                          LayoutScale::Stretched);

    picker_.createButtons(stage);
    picker_.pulseButton(kHair);

    listPanel_ = placeRow(stage, kListPanel, kListPanelAt, {0.5f, 0.5f}, kListPanelZ,
                          LayoutScale::Stretched);

    picker_.createArrows(stage);
    picker_.createLists(stage, std::move(pick));
    picker_.setThumbSlots();
    // The entry moves the list panel, the arrows, the buttons and the hair pictures, so it starts
    // only once they have been created.
    panelEntryEffect();
}

void ItemPanels::panelEntryEffect() {
    EntryEffects::EntryAction(listPanel_, kPanelEntryDuration, kListPanelEntryDelay,
                              ElasticFromLeft);
    EntryEffects::EntryAction(picker_.downArrow(), kPanelEntryDuration, kListPanelEntryDelay,
                              ElasticFromLeft);
    EntryEffects::EntryAction(picker_.upArrow(), kPanelEntryDuration, kListPanelEntryDelay,
                              ElasticFromLeft);
    for (int i = 1; i <= kCategoryCount; ++i) {
        // The buttons share one delay, and so do the pictures; only the duration grows, by one
        // stagger a step, so number 3 takes two staggers longer than number 1. The same index also
        // picks hair pictures 1 to kCategoryCount.
        const float duration = kPanelEntryDuration + kEntryStagger * float(i);
        EntryEffects::EntryAction(picker_.button(i), duration, kButtonEntryDelay,
                                  ElasticFromBottom);
        EntryEffects::EntryAction(picker_.picture(kHair, i), duration, kPictureEntryDelay,
                                  ElasticFromLeft);
    }
    Node* stage = level_.stage();
    stage->runAction(Sequence::create(DelayTime::create(kEntrySoundAfterButtons),
                                      SoundAction::create(kEntrySound, kEntrySoundLength)));
    stage->runAction(Sequence::create(DelayTime::create(kEntrySoundAfterPictures),
                                      SoundAction::create(kEntrySound, kEntrySoundLength)));
}

void ItemPanels::touchBegan(Vec2 p) {
    if (picker_.canScrollDown(p)) {
        scrollDown();
        return;
    }
    if (picker_.canScrollUp(p)) {
        scrollUp();
        return;
    }
    // Categories count from 1, so a 0 from categoryAt means there is nothing to switch to.
    if (const int c = picker_.categoryAt(p)) switchCategory(c);
}

void ItemPanels::scrollDown() {
    Audio::instance().playEffect(kArrowSound);
    arrowHeld_ = true;
    picker_.scrollDown();
}

void ItemPanels::scrollUp() {
    Audio::instance().playEffect(kArrowSound);
    arrowHeld_ = true;
    picker_.scrollUp();
}

void ItemPanels::switchCategory(int c) {
    Audio::instance().playEffect(kTapSound);
    picker_.resetArrows();
    picker_.setActiveCategory(c);
    HideItems();
    picker_.showList(c, kPanelEntryDuration, kEntryStagger);
    // HideItems stops the buttons, so the pulse of the new one has to start after it.
    picker_.pulseButton(c);
}

void ItemPanels::HideItems() {
    picker_.hideLists();
    // Only the arrows and the bar buttons wait; the lists take their own touches.
    level_.holdTouches(kTouchOnAfterSwitch);
    picker_.stopButtons();
}
