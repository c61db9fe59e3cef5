#include "game/levels/makeover/ItemPicker.h"

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/app/AssetNames.h"
#include "game/ui/EntryEffects.h"

using namespace qm;

namespace {

Sprite* stretchedSprite(const char* file, Vec2 at) {
    Sprite* s = Sprite::create(file);
    s->setScale(unitX(), unitY());
    s->setPosition(design(at));
    return s;
}

// A picture, or the band of it the category shows.
Sprite* pictureImage(const std::string& file, Vec2 strip) {
    if (strip.y <= 0) return Sprite::create(file);
    const Texture* texture = TextureCache::instance().addImage(file);
    const float width = texture ? float(texture->pixelsWide()) : 0;
    return Sprite::create(file, Rect(0, strip.x, width, strip.y));
}

bool hits(const Sprite* s, Vec2 p) { return s->boundingBox().containsPoint(p); }

}  // namespace

void ItemPicker::configure(const PickerCategory* categories, int count,
                           const PickerLayout& layout) {
    categories_ = categories;
    count_ = count;
    layout_ = layout;
    buttons_.assign(std::size_t(count), nullptr);
    lists_.assign(std::size_t(count), nullptr);
    hidden_.assign(std::size_t(count), true);
    hidden_[0] = false;
    choices_.assign(std::size_t(count), Choice{});
    active_ = 1;
}

void ItemPicker::createButtons(Node* parent) {
    for (int c = 1; c <= count_; ++c) {
        Sprite* b = Sprite::create(category(c).button);
        b->setScale(unitX(), unitY());
        parent->addChild(b, layout_.buttonZ);
        b->setPosition(design(category(c).buttonAt));
        buttons_[std::size_t(c - 1)] = b;
    }
}

void ItemPicker::createArrows(Node* parent) {
    up_ = stretchedSprite(layout_.upArrow.file, layout_.upArrow.at);
    up_->setOpacity(kDimmed);
    parent->addChild(up_, layout_.arrowZ);
    down_ = stretchedSprite(layout_.downArrow.file, layout_.downArrow.at);
    down_->setOpacity(kAvailable);
    parent->addChild(down_, layout_.arrowZ);
}

void ItemPicker::createLists(Node* parent, Pick pick) {
    for (int c = 1; c <= count_; ++c) {
        const PickerCategory& cat = category(c);
        Menu* menu = Menu::create();
        for (int k = 1; k <= cat.listSize; ++k) {
            const std::string file = numberedName(cat.thumbPattern, k);
            MenuItemImage* item = MenuItemImage::createWithSprites(
                pictureImage(file, cat.strip), pictureImage(file, cat.strip), nullptr,
                [pick, c](Ref* sender) { pick(c, static_cast<MenuItemImage*>(sender)); });
            item->setTag(k);
            item->setScale(unitX());
            item->setPosition(0, -layout_.itemStep * float(k - 1) * unitY());
            menu->addItem(item);
        }
        parent->addChild(menu, layout_.listZ);
        lists_[std::size_t(c - 1)] = menu;
        if (c == 1) {
            menu->setPosition(design(layout_.listAt));
            setPicturesOn(c, cat.listSize - cat.shift + 1, cat.listSize, false);
        } else {
            menu->setPosition(design(layout_.startAt));
        }
    }
}

void ItemPicker::setThumbSlots() {
    thumbSlots_.clear();
    for (int s = 0; s < layout_.shown; ++s)
        thumbSlots_.push_back(
            design({layout_.firstSlot.x, layout_.firstSlot.y - layout_.itemStep * float(s)}));
}

MenuItemImage* ItemPicker::picture(int c, int k) const {
    return static_cast<MenuItemImage*>(list(c)->getChildByTag(k));
}

bool ItemPicker::canScrollDown(Vec2 p) const {
    return hits(down_, p) && down_->getOpacity() > kDimmed;
}

bool ItemPicker::canScrollUp(Vec2 p) const { return hits(up_, p) && up_->getOpacity() > kDimmed; }

void ItemPicker::scrollDown() {
    const int c = shownCategory();
    const PickerCategory& cat = category(c);
    list(c)->setPosition(design({layout_.listAt.x, cat.scrolledY}));
    up_->setOpacity(kAvailable);
    down_->setOpacity(kDimmed);
    setPicturesOn(c, 1, cat.shift, false);
    setPicturesOn(c, cat.listSize - cat.shift + 1, cat.listSize, true);
}

void ItemPicker::scrollUp() {
    const int c = shownCategory();
    const PickerCategory& cat = category(c);
    list(c)->setPosition(design(layout_.listAt));
    up_->setOpacity(kDimmed);
    down_->setOpacity(kAvailable);
    setPicturesOn(c, 1, cat.shift, true);
    setPicturesOn(c, cat.listSize - cat.shift + 1, cat.listSize, false);
}

int ItemPicker::shownCategory() const {
    if (!isListHidden(1)) return 1;
    for (int c = count_; c > 1; --c)
        if (!isListHidden(c)) return c;
    return 1;
}

bool ItemPicker::isScrolled() const { return down_->getOpacity() == kDimmed; }

int ItemPicker::categoryAt(Vec2 p) const {
    for (int c = 1; c <= count_; ++c)
        if (hits(button(c), p) && c != active_) return c;
    return 0;
}

void ItemPicker::resetArrows() {
    up_->setOpacity(kDimmed);
    down_->setOpacity(kAvailable);
}

void ItemPicker::hideLists() {
    for (int c = 1; c <= count_; ++c) {
        list(c)->setPosition(design(layout_.hiddenAt));
        hidden_[std::size_t(c - 1)] = true;
    }
}

void ItemPicker::stopButtons() {
    for (Sprite* b : buttons_) b->stopAllActions();
}

void ItemPicker::showList(int c, float entryDuration, float stagger) {
    hidden_[std::size_t(c - 1)] = false;
    resetToTop(c);
    list(c)->runAction(MoveTo::create(0, design(layout_.listAt)));
    for (int i = 1; i <= layout_.shown; ++i)
        EntryEffects::EntryAction(picture(c, i), entryDuration + stagger * float(i), 0,
                                  ElasticFromLeft);
}

void ItemPicker::pulseButton(int c) {
    const float sx = unitX(), sy = unitY();
    button(c)->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(layout_.pulseTime, layout_.pulseScale * sx, layout_.pulseScale * sy),
        ScaleTo::create(layout_.pulseTime, sx, sy))));
}

void ItemPicker::wear(int c, int k) {
    choiceAt(c).currentChoice = k;
    choiceAt(c).applyNext = false;
}

ItemPicker::Tap ItemPicker::choose(int c, int k) {
    Choice& ch = choiceAt(c);
    if (ch.currentChoice != k) {
        ch.applyNext = true;
        ch.currentChoice = k;
    }
    return ch.applyNext ? Tap::PutOn : Tap::TakeOff;
}

bool ItemPicker::canPick(int c, const MenuItemImage* item) const {
    return !isListHidden(c) && item->isVisible() && item->isEnabled();
}

Vec2 ItemPicker::startSlot(int c, int k) const {
    return thumbSlot(isScrolled() ? k - category(c).shift : k);
}

void ItemPicker::resetPictureScales(int c) {
    for (int k = 1; k <= category(c).listSize; ++k) picture(c, k)->setScale(unitX());
}

void ItemPicker::setPicturesOn(int c, int first, int last, bool on) {
    for (int k = std::max(first, 1); k <= last; ++k) {
        MenuItemImage* item = picture(c, k);
        item->setVisible(on);
        item->setEnabled(on);
    }
}

void ItemPicker::resetToTop(int c) {
    const PickerCategory& cat = category(c);
    setPicturesOn(c, 1, cat.listSize - cat.shift, true);
    setPicturesOn(c, cat.listSize - cat.shift + 1, cat.listSize, false);
}
