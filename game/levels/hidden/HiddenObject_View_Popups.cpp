/*
 * Builds the level's two popups and handles the buttons of the second. Both are layers holding a
 * backdrop, a board and texts, made by the shared helpers addBoard() and addText(). The task popup
 * runs by itself, sliding in, waiting and sliding out on one action sequence, while the time-out
 * popup is only built and placed at its start. A press on one of its buttons reaches
 * ButtonAction(), which picks the next scene by the button's tag and fades to it.
 */
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/media/Label.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/app/MultiLanguage.h"
#include "game/ui/EntryEffects.h"
#include "game/levels/hidden/HiddenObject_View.h"
#include "game/app/Navigation.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace hidden;

namespace {

// The backdrop and the board every popup stands on.
void addBoard(Layer* popup) {
    // Backdrop and board are children of the popup, so they move and scale with it and need no
    // actions of their own.
    Sprite* backdrop = Sprite::create(kBackdropFile);
    backdrop->setPosition(design(kBackdrop));
    popup->addChild(backdrop, kBackdropZ);
    Sprite* board = Sprite::create(kBoardFile);
    board->setPosition(design(kBoard));
    popup->addChild(board, kBoardZ);
}

// A localised text is shrunk until it fits its width; a text that fits keeps its size.
Label* addText(Layer* popup, const PopupText& row) {
    // With row.localised set, row.text is a key to look up; otherwise it is shown as it stands. A
    // fitWidth of 0 means no limit, and the label is left as created.
    Label* label = Label::create(row.localised ? WuxoMultiLanguageString(row.text) : row.text,
                                 kPopupFont, row.size);
    label->setColor(row.colour);
    label->setPosition(design(row.at));
    if (row.fitWidth > 0) label->wrapText({row.fitWidth, 0});
    popup->addChild(label, kTextZ);
    return label;
}

}  // namespace

void HiddenObject_View::setTaskPopup() {
    taskPopup = Layer::create();
    taskPopup->setPosition(design(kTaskPopupStart));
    taskPopup->setScale(designScale());
    addChild(taskPopup, kTaskPopupZ);
    addBoard(taskPopup);
    for (const PopupText& row : kTaskTexts) taskTexts.push_back(addText(taskPopup, row));

    // The whole visit lasts kTaskPopupWait, twice kTaskPopupMove and kTaskPopupShown added
    // together. The layer is not removed afterwards; it stays a child of the level at
    // kTaskPopupGone.
    taskPopup->runAction(Sequence::create(
        DelayTime::create(kTaskPopupWait), MoveTo::create(kTaskPopupMove, design(kPopupShown)),
        DelayTime::create(kTaskPopupShown), MoveTo::create(kTaskPopupMove, design(kTaskPopupGone))));
    // The 1 is the number of repeats after the first run.
    schedule(&HiddenObject_View::popupSound, kPopupSoundAgain, 1, kPopupSoundFirst);
}

void HiddenObject_View::setTimeOutPopup() {
    timeOutPopup = Layer::create();
    timeOutPopup->setPosition(design(kTimeOutPopupStart));
    timeOutPopup->setScale(unitX());
    addChild(timeOutPopup, kTimeOutPopupZ);
    addBoard(timeOutPopup);
    timeOutMessage = addText(timeOutPopup, kTimeOutText);

    // The tag ties everything together: it fills in the file name, and tag - 1 is the index of the
    // place and of the stored button. Tag 2, for example, uses kButtonPlaces[1] and
    // timeOutButtons[1].
    for (int tag = 1; tag <= 3; ++tag) {
        char file[32];
        std::snprintf(file, sizeof file, kButtonPattern, tag);
        MenuItemImage* button =
            MenuItemImage::create(file, file, [this](Ref* item) { ButtonAction(item); });
        button->setTag(tag);
        button->setScale(designScale());
        // Each button has a menu to itself, so it is the menu that gets the position while the
        // button gets tag and scale.
        Menu* menu = Menu::create(button);
        menu->setPosition(design(kButtonPlaces[tag - 1]));
        timeOutPopup->addChild(menu, kButtonZ);
        timeOutButtons[std::size_t(tag - 1)] = button;
    }
}

// Undone by panelShow(), which enables the menu and shows it again when the search begins.
void HiddenObject_View::hideSettingMenu() {
    settingPanel->menu->setEnabled(false);
    settingPanel->menu->setVisible(false);
}

void HiddenObject_View::popupSound(float) {
    hideSettingMenu();
    Audio::instance().playEffect(kPopupSound);
}

// The cast relies on the sender being one of the MenuItemImage buttons made in setTimeOutPopup().
// A tag that matches neither case still plays the button sound, then returns without squash or
// scene change.
void HiddenObject_View::ButtonAction(Ref* sender) {
    auto* item = static_cast<MenuItemImage*>(sender);
    Audio::instance().playEffect(kButtonSound);
    Scene* next = nullptr;
    switch (item->getTag()) {
        case kLevelSelectionButton: next = levelSelectionScene(); break;
        case kRetryButton: next = HiddenObject_View::scene(); break;
        default: return;
    }
    EntryEffects::EntryAction(item, kButtonSquash, 0, JellySquash);
    // A null scene leaves the popup where it is, with only the sound and the squash as answer.
    if (next) Director::instance().replaceScene(TransitionFade::create(kSceneFade, next));
}
