#pragma once
#include "engine/base/Geometry.h"
#include "game/levels/makeover/ItemPicker.h"

namespace qm {
class Node;
class Sprite;
}  // namespace qm

// The makeover's item panels: the bottom bar with the five category buttons, the list panel
// at the left edge with the picture lists and their arrows. They come in when the level
// starts, an arrow scrolls the shown list, a bar button switches category.
class ItemPanels {
public:
    // What the panels ask of their level.
    class Level {
    public:
        // Where the panels stand and their entry sounds run: the level layer.
        virtual qm::Node* stage() = 0;
        // The level's own touches (arrows, bar) wait this long; the lists still take theirs.
        virtual void holdTouches(float seconds) = 0;

    protected:
        ~Level() = default;
    };

    ItemPanels(Level& level, ItemPicker& picker) : level_(level), picker_(picker) {}

    // Builds the bar, the buttons, the list panel, the arrows and the lists, whose pictures
    // answer with `pick`, then starts their entry.
    void createPanels(ItemPicker::Pick pick);
    void panelEntryEffect();

    // The level's touch began at p: an usable arrow scrolls, another category's button
    // switches to it. Anything else is not the panels'.
    void touchBegan(qm::Vec2 p);
    // Every touch end lets go of the arrow.
    void touchEnded() { arrowHeld_ = false; }
    // Set by a scroll until the touch ends; picture taps wait meanwhile.
    bool arrowHeld() const { return arrowHeld_; }

    const qm::Sprite* bottomBar() const { return bottomBar_; }
    const qm::Sprite* listPanel() const { return listPanel_; }

private:
    void scrollDown();
    void scrollUp();
    void switchCategory(int c);
    void HideItems();

    Level& level_;
    ItemPicker& picker_;
    qm::Sprite* bottomBar_ = nullptr;
    qm::Sprite* listPanel_ = nullptr;
    bool arrowHeld_ = false;
};
