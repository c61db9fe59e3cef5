#pragma once
#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/scene/Node.h"

namespace qm {

class Sprite;
class Touch;

// A tappable node with a callback. Activated by its menu on release inside it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    const char* className() const override { return "MenuItem"; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void activate();

protected:
    MenuItem();
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Shows its normal image, its selected image while pressed, and its disabled image (if any)
// while disabled. Its size is the normal image's.
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(std::string_view normal, std::string_view selected,
                                 Callback callback = {});
    static MenuItemImage* create(std::string_view normal, std::string_view selected,
                                 std::string_view disabled, Callback callback);
    // Items built from sprites the caller made (texture rectangles, for example).
    static MenuItemImage* createWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                                            Callback callback);
    bool init(Sprite* normal, Sprite* selected, Sprite* disabled, Callback callback);
    const char* className() const override { return "MenuItemImage"; }

    void setNormalImage(Sprite* s);
    void setSelectedImage(Sprite* s);
    void setDisabledImage(Sprite* s);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_img_; }
    // Changes the pictures by file name, keeping the item's position and scale.
    void setNormalImage(std::string_view file);
    void setSelectedImage(std::string_view file);

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    void setColor(Color3B c) override;

private:
    void updateImages();
    Sprite* normal_ = nullptr;
    Sprite* selected_img_ = nullptr;
    Sprite* disabled_ = nullptr;
};

// Holds menu items and claims the touches that hit one of them (see TouchDispatcher).
class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return create({first, rest...});
    }
    bool init() override;
    const char* className() const override { return "Menu"; }

    void addItem(MenuItem* item) { addChild(item); }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Dispatch entry points (TouchDispatcher).
    bool canClaim(const Touch& touch) const;
    void touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);

    void onEnter() override;
    void onExit() override;

private:
    MenuItem* itemForTouch(const Touch& touch) const;
    bool enabled_ = true;
    RefPtr<MenuItem> tracked_;
    bool tracking_ = false;
};

}  // namespace qm
