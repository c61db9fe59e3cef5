/*
 * Tracks one finger at a time over a menu's items and runs the callback of the item it is released
 * on. The dispatcher asks canClaim first, then sends began, moves and an end or cancel; tracked_
 * holds the item under the finger between those calls and is empty while the finger is off them.
 * Items answer selected and unselected, which for image items switches the visible sprite. Of
 * these calls, only an end activates the item.
 */
#include "engine/scene/Menu.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace qm {

MenuItem::MenuItem() = default;

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item from its menu, so a reference is held across the call.
    retain();
    // Running a copy keeps the function alive if the callback sets a new one on this item.
    Callback cb = callback_;
    cb(this);
    release();
}

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected,
                                     Callback callback) {
    return createWithSprites(Sprite::create(normal), Sprite::create(selected), nullptr,
                             std::move(callback));
}

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected,
                                     std::string_view disabled, Callback callback) {
    return createWithSprites(Sprite::create(normal), Sprite::create(selected),
                             disabled.empty() ? nullptr : Sprite::create(disabled),
                             std::move(callback));
}

MenuItemImage* MenuItemImage::createWithSprites(Sprite* normal, Sprite* selected,
                                                Sprite* disabled, Callback callback) {
    return createAutoreleased<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::init(Sprite* normal, Sprite* selected, Sprite* disabled, Callback callback) {
    setCascadeOpacityEnabled(true);
    callback_ = std::move(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

namespace {
// The slot is a bare pointer; the owner's child list holds the reference. Passing the sprite
// already in the slot changes nothing, and null just empties it.
void placeImage(Node* owner, Sprite*& slot, Sprite* s) {
    if (s == slot) return;
    if (slot) owner->removeChild(slot, true);
    slot = s;
    if (s) {
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
        owner->addChild(s);
    }
}
}  // namespace

void MenuItemImage::setNormalImage(Sprite* s) {
    placeImage(this, normal_, s);
    // Without a normal sprite the last size stays, so the touch area doesn't collapse.
    if (s) setContentSize(s->getContentSize());
    updateImages();
}

void MenuItemImage::setSelectedImage(Sprite* s) {
    placeImage(this, selected_img_, s);
    updateImages();
}

void MenuItemImage::setDisabledImage(Sprite* s) {
    placeImage(this, disabled_, s);
    updateImages();
}

void MenuItemImage::setNormalImage(std::string_view file) { setNormalImage(Sprite::create(file)); }
void MenuItemImage::setSelectedImage(std::string_view file) { setSelectedImage(Sprite::create(file)); }

void MenuItemImage::updateImages() {
    Sprite* shown = normal_;
    // Disabled wins over selected. A disabled item without a disabled sprite falls through to the
    // other two.
    if (!enabled_ && disabled_) shown = disabled_;
    else if (selected_ && selected_img_) shown = selected_img_;
    for (Sprite* s : {normal_, selected_img_, disabled_})
        if (s) s->setVisible(s == shown);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemImage::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImages();
}

void MenuItemImage::setColor(Color3B c) {
    Node::setColor(c);
    // Passed on to hidden sprites too, so a later switch between them keeps the tint.
    for (Sprite* s : {normal_, selected_img_, disabled_})
        if (s) s->setColor(c);
}

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* m = create();
    for (MenuItem* i : items)
        if (i) m->addChild(i);
    return m;
}

bool Menu::init() {
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::instance().getWinSize());
    setCascadeOpacityEnabled(true);
    return true;
}

void Menu::onEnter() {
    Director::instance().getTouchDispatcher().addMenu(this);
    Node::onEnter();
}

void Menu::onExit() {
    Director::instance().getTouchDispatcher().removeMenu(this);
    tracking_ = false;
    tracked_ = RefPtr<MenuItem>();
    Node::onExit();
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    // The point is taken to the menu's own space because boundingBox gives each item's rectangle
    // in its parent's coordinates.
    Vec2 p = convertTouchToNodeSpace(touch);
    const auto& kids = getChildren();
    // Topmost item first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(p))
            return item;
    }
    return nullptr;
}

bool Menu::canClaim(const Touch& touch) const {
    // A second finger is refused while one is tracked, and so goes on to a lower menu or the
    // layers.
    if (!enabled_ || tracking_) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return itemForTouch(touch) != nullptr;
}

void Menu::touchBegan(const Touch& touch) {
    tracking_ = true;
    tracked_ = itemForTouch(touch);
    if (tracked_) tracked_->selected();
}

void Menu::touchMoved(const Touch& touch) {
    if (!tracking_) return;
    MenuItem* now = itemForTouch(touch);
    // Sliding off an item makes now null and clears the highlight; sliding onto it or another item
    // selects again.
    if (now == tracked_.get()) return;
    if (tracked_) tracked_->unselected();
    tracked_ = now;
    if (tracked_) tracked_->selected();
}

void Menu::touchEnded(const Touch& touch) {
    if (!tracking_) return;
    tracking_ = false;
    // State is cleared before the callback runs, since that may remove the menu or show another
    // scene. The local reference keeps the item alive meanwhile.
    RefPtr<MenuItem> item = tracked_;
    tracked_ = RefPtr<MenuItem>();
    if (!item) return;
    item->unselected();
    // A menu switched off while the finger was down activates nothing.
    if (enabled_ && item->getParent() == this) item->activate();
}

void Menu::touchCancelled(const Touch&) {
    tracking_ = false;
    if (tracked_) tracked_->unselected();
    tracked_ = RefPtr<MenuItem>();
}

}  // namespace qm
