#include "game/app/AssetNames.h"
#include "game/levels/hidden/tools/Popups.h"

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
#include "game/app/Navigation.h"
#include "game/levels/hidden/HiddenObject_Layout.h"
#include "game/ui/EntryEffects.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace hidden;

namespace {

const char* const kPopupSoundKey = "popupSound";

// The backdrop and the board every popup stands on.
void addBoard(Layer* popup) {
    Sprite* backdrop = Sprite::create(kBackdropFile);
    backdrop->setCoversView(true);
    backdrop->setPosition(design(kBackdrop));
    popup->addChild(backdrop, kBackdropZ);
    Sprite* board = Sprite::create(kBoardFile);
    board->setPosition(design(kBoard));
    popup->addChild(board, kBoardZ);
}

// A localised text is shrunk until it fits its width; a text that fits keeps its size.
Label* addText(Layer* popup, const PopupText& row) {
    Label* label = Label::create(row.localised ? WuxoMultiLanguageString(row.text) : row.text,
                                 kPopupFont, row.size);
    label->setColor(row.colour);
    label->setPosition(design(row.at));
    if (row.fitWidth > 0) label->wrapText({row.fitWidth, 0});
    popup->addChild(label, kTextZ);
    return label;
}

}  // namespace

void Popups::setTaskPopup() {
    taskPopup_ = Layer::create();
    taskPopup_->setPosition(design(kTaskPopupStart));
    taskPopup_->setScale(designScale());
    level_.screen->addChild(taskPopup_, kTaskPopupZ);
    addBoard(taskPopup_);
    for (const PopupText& row : kTaskTexts) taskTexts_.push_back(addText(taskPopup_, row));

    taskPopup_->runAction(Sequence::create(
        DelayTime::create(kTaskPopupWait), MoveTo::create(kTaskPopupMove, design(kPopupShown)),
        DelayTime::create(kTaskPopupShown),
        MoveTo::create(kTaskPopupMove, design(kTaskPopupGone))));
    level_.screen->scheduleCallback([this](float) { popupSound(); }, kPopupSoundKey,
                                    kPopupSoundAgain, 1, kPopupSoundFirst);
}

void Popups::setTimeOutPopup() {
    timeOutPopup_ = Layer::create();
    timeOutPopup_->setPosition(design(kTimeOutPopupStart));
    timeOutPopup_->setScale(unitX());
    level_.screen->addChild(timeOutPopup_, kTimeOutPopupZ);
    addBoard(timeOutPopup_);
    timeOutMessage_ = addText(timeOutPopup_, kTimeOutText);

    for (int tag = 1; tag <= 3; ++tag) {
        const std::string file = numberedName(kButtonPattern, tag);
        MenuItemImage* button =
            MenuItemImage::create(file, file, [this](Ref* item) { ButtonAction(item); });
        button->setTag(tag);
        button->setScale(designScale());
        Menu* menu = Menu::create(button);
        menu->setPosition(design(kButtonPlaces[tag - 1]));
        timeOutPopup_->addChild(menu, kButtonZ);
        timeOutButtons_[std::size_t(tag - 1)] = button;
    }
}

void Popups::showTimeOut() {
    hideSettingMenu();
    level_.screen->scheduleOnce([this](float) { popupSound(); }, kTimeOutPopupSound,
                                kPopupSoundKey);
    timeOutPopup_->runAction(MoveTo::create(kTimeOutPopupRise, design(kPopupShown)));
}

void Popups::hideSettingMenu() {
    level_.panel->showMenu(false);
}

// After a time-out the menu stays hidden.
void Popups::popupSound() {
    hideSettingMenu();
    Audio::instance().playEffect(kPopupSound);
}

void Popups::ButtonAction(Ref* sender) {
    auto* item = static_cast<MenuItemImage*>(sender);
    Audio::instance().playEffect(kButtonSound);
    Scene* next = nullptr;
    switch (item->getTag()) {
        case kLevelSelectionButton: next = levelSelectionScene(); break;
        case kRetryButton: next = level_.freshLevel(); break;
        default: return;
    }
    EntryEffects::EntryAction(item, kButtonSquash, 0, JellySquash);
    if (next) Director::instance().replaceScene(TransitionFade::create(kSceneFade, next));
}
