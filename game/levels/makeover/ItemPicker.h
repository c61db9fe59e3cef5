#pragma once
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace qm {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace qm

// One category of a dress-up level's item picker: its bar button, its picture list, how many
// pictures scrolling brings in (list size minus the pictures shown at once) and where the list
// then stands.
struct PickerCategory {
    const char* button;
    qm::Vec2 buttonAt;
    int listSize;
    const char* thumbPattern;  // formed with the item number, 1-based
    int shift;
    float scrolledY;  // where the list stands scrolled down, in design units
    // The band of each picture shown, from its top edge down: (first row, rows). {} shows
    // the whole picture.
    qm::Vec2 strip;
};

struct PickerArrow {
    const char* file;
    qm::Vec2 at;
};

// Where the picker's pieces go, in design units.
struct PickerLayout {
    PickerArrow upArrow;
    PickerArrow downArrow;
    qm::Vec2 listAt;     // the shown list at its top
    qm::Vec2 startAt;    // the lists not shown at the start
    qm::Vec2 hiddenAt;   // the lists a category switch hides
    float itemStep;      // between two pictures of a list
    int shown;           // pictures on screen at once
    qm::Vec2 firstSlot;  // the start point of the top picture; the others follow itemStep apart
    int listZ;
    int buttonZ;
    int arrowZ;
    float pulseScale;  // the active button's endless pulse
    float pulseTime;
};

// The makeover's item picker: category buttons, one picture list per category (a
// menu of image items tagged 1 to list size), the up and down arrows whose opacity is the
// scroll state, and per category the choice state. The level fills the tables and decides
// what a pick does to its character; categories are numbered 1 to count.
class ItemPicker {
public:
    using Pick = std::function<void(int category, qm::MenuItemImage* item)>;

    // What a handled tap on item k does.
    enum class Tap { PutOn, TakeOff };

    struct Choice {
        int currentChoice = 0;   // the item last tapped and handled
        bool applyNext = false;  // a tap on currentChoice puts it on (true) or takes it off
    };

    void configure(const PickerCategory* categories, int count, const PickerLayout& layout);

    void createButtons(qm::Node* parent);
    void createArrows(qm::Node* parent);
    // Category 1's list at its top with its pictures past the first screen off; the others
    // parked at the start place.
    void createLists(qm::Node* parent, Pick pick);
    // The start points of the visible pictures, slot 1 at the top.
    void setThumbSlots();

    int count() const { return count_; }
    const PickerCategory& category(int c) const { return categories_[c - 1]; }
    qm::Sprite* button(int c) const { return buttons_[std::size_t(c - 1)]; }
    qm::Menu* list(int c) const { return lists_[std::size_t(c - 1)]; }
    qm::MenuItemImage* picture(int c, int k) const;
    qm::Sprite* upArrow() const { return up_; }
    qm::Sprite* downArrow() const { return down_; }
    qm::Vec2 thumbSlot(int s) const { return thumbSlots_[std::size_t(s - 1)]; }

    // Scrolling. An arrow is usable while it is not dimmed.
    bool canScrollDown(qm::Vec2 p) const;
    bool canScrollUp(qm::Vec2 p) const;
    void scrollDown();
    void scrollUp();
    // The list on screen: category 1 first, then the others from the last one down.
    int shownCategory() const;
    bool isListHidden(int c) const { return hidden_[std::size_t(c - 1)]; }
    bool isScrolled() const;

    // The first bar button under p whose category is not the active one; 0 when none.
    int categoryAt(qm::Vec2 p) const;
    // The category whose list is on screen (or coming in); hair, the first, at the start.
    int activeCategory() const { return active_; }
    void setActiveCategory(int c) { active_ = c; }

    // A category switch, in its parts.
    void resetArrows();
    void hideLists();
    void stopButtons();
    // Shows list c at its top and lets its first pictures slide in one after another.
    void showList(int c, float entryDuration, float stagger);
    void pulseButton(int c);

    // Choices.
    const Choice& choice(int c) const { return choices_[std::size_t(c - 1)]; }
    bool isItem(int c, int k) const { return k >= 1 && k <= category(c).listSize; }
    // A saved choice shown at entry: the next tap on it takes it off.
    void wear(int c, int k);
    // The decision for a handled tap on item k.
    Tap choose(int c, int k);
    void wornNow(int c) { choiceAt(c).applyNext = false; }
    void takenOff(int c) { choiceAt(c).applyNext = true; }
    // A picture answers only while its list is shown and the picture is in view: a menu
    // activates the picture a finger went down on wherever the finger comes up, so a list
    // switched or scrolled away under a held finger would otherwise pick as well.
    bool canPick(int c, const qm::MenuItemImage* item) const;
    // Where the flying copy of item k starts: its slot, counted from the list's scroll state.
    qm::Vec2 startSlot(int c, int k) const;
    // Undoes the shrink of a picture still in its pop-back.
    void resetPictureScales(int c);

private:
    Choice& choiceAt(int c) { return choices_[std::size_t(c - 1)]; }
    void setPicturesOn(int c, int first, int last, bool on);
    void resetToTop(int c);

    const PickerCategory* categories_ = nullptr;
    int count_ = 0;
    PickerLayout layout_{};
    std::vector<qm::Sprite*> buttons_;
    std::vector<qm::Menu*> lists_;
    std::vector<bool> hidden_;
    std::vector<Choice> choices_;
    std::vector<qm::Vec2> thumbSlots_;
    int active_ = 1;
    qm::Sprite* up_ = nullptr;
    qm::Sprite* down_ = nullptr;
};
