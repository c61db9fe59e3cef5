/*
 * Runs the item picker on a made-up level of two categories, so that the results can be traced to
 * the numbers in the two tables here. SetUp configures the picker first and then creates the
 * buttons, arrows and lists, since these take their shape from that configuration. The tests then
 * scroll and switch lists, ask which category lies under a point, and follow an item as it is put
 * on and taken off.
 */
#include <gtest/gtest.h>

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/levels/makeover/ItemPicker.h"
#include "tests/game/GameFixture.h"

namespace qm::test {
namespace {

// A dress-up level of two categories of its own, to show the picker takes its shape from the
// tables alone.
constexpr PickerCategory kTwo[2] = {
    {"makeup_panel_beard.png", {300, 100}, 3, "makeup_thumb_beard%d.png", 1, 730, {}},
    {"makeup_panel_goggle.png", {600, 100}, 8, "makeup_thumb_goggle%d.png", 4, 1080, {}},
};
// The tests lean on these figures: the shown list rests at y 600, the second list starts at -5000
// and a hidden one goes to -900. Items are 120 apart and the first slot is at y 595, which puts
// slot 2 at 595 - 120 = 475.
constexpr PickerLayout kSmall{
    {"makeup_up.png", {100, 700}},
    {"makeup_down.png", {100, 200}},
    {100, 600},
    {100, -5000},
    {100, -900},
    120,
    2,
    {100, 595},
    1,
    2,
    3,
    1.2f,
    0.4f,
};

class ItemPickerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        My_ScreenSize = {1024, 768};
        parent = Layer::create();
        Scene* scene = Scene::create();
        scene->addChild(parent);
        Director::instance().runWithScene(scene);
        picker.configure(kTwo, 2, kSmall);
        picker.createButtons(parent);
        picker.createArrows(parent);
        picker.createLists(parent, [this](int c, MenuItemImage* item) {
            picks.push_back(c * 100 + item->getTag());
        });
        picker.setThumbSlots();
    }
    // One character per item from item 1 on, '1' where it is enabled: "110" means that the third
    // of three is off.
    std::string on(int c) {
        std::string out;
        for (int k = 1; k <= picker.category(c).listSize; ++k)
            out += picker.picture(c, k)->isEnabled() ? '1' : '0';
        return out;
    }
    Layer* parent = nullptr;
    ItemPicker picker;
    std::vector<int> picks;
};

TEST_F(ItemPickerTest, TheTablesShapeTheListsAndTheirScrolling) {
    EXPECT_EQ(picker.list(1)->getPosition(), Vec2(100, 600));
    EXPECT_EQ(picker.list(2)->getPosition(), Vec2(100, -5000));
    EXPECT_EQ(on(1), "110");
    // Item 8 lies seven steps of 120 below the first, at -840 within its list.
    EXPECT_EQ(picker.picture(2, 8)->getPosition(), Vec2(0, -840));
    EXPECT_EQ(picker.thumbSlot(2), Vec2(100, 475));
    EXPECT_EQ(picker.button(2)->getZOrder(), 2);
    EXPECT_EQ(picker.upArrow()->getZOrder(), 3);

    picker.scrollDown();
    // The scrolled height is taken from the category's row, 730 here, and is not worked out from
    // the spacing, which would give 600 + 120 = 720.
    EXPECT_EQ(picker.list(1)->getPosition(), Vec2(100, 730));
    EXPECT_EQ(on(1), "011");
    EXPECT_TRUE(picker.isScrolled());
    // With the list scrolled by one item, item 3 appears in slot 3 - 1 = 2.
    EXPECT_EQ(picker.startSlot(1, 3), picker.thumbSlot(2));

    picker.setActiveCategory(2);
    picker.resetArrows();
    picker.hideLists();
    picker.showList(2, 0.5f, 0.2f);
    EXPECT_EQ(picker.shownCategory(), 2);
    EXPECT_EQ(on(2), "11110000");
    // List 1 is no longer the shown one, so its items are refused. In list 2, item 4 is the last
    // of the four enabled before scrolling and item 5 is still off.
    EXPECT_FALSE(picker.canPick(1, picker.picture(1, 2)));
    EXPECT_TRUE(picker.canPick(2, picker.picture(2, 4)));
    EXPECT_FALSE(picker.canPick(2, picker.picture(2, 5)));
    frames(1);
    EXPECT_EQ(picker.list(2)->getPosition(), Vec2(100, 600));
    picker.scrollDown();
    EXPECT_EQ(on(2), "00001111");
    EXPECT_EQ(picker.list(2)->getPosition(), Vec2(100, 1080));
    EXPECT_EQ(picker.list(1)->getPosition(), Vec2(100, -900));
}

// The answer 0 covers two cases: the point on category 1's button, which is the active one, and a
// point on no button at all.
TEST_F(ItemPickerTest, TheCategoryUnderTheFingerSkipsTheActiveOne) {
    EXPECT_EQ(picker.categoryAt({300, 100}), 0);
    EXPECT_EQ(picker.categoryAt({600, 100}), 2);
    EXPECT_EQ(picker.categoryAt({450, 400}), 0);
    EXPECT_FALSE(picker.canScrollUp({100, 700}));
    EXPECT_TRUE(picker.canScrollDown({100, 200}));
}

// choose() gives its answer from what is worn at that moment, and the test reports the outcome
// back through wornNow() or takenOff(). Item 1 tapped while 2 is worn is therefore put on
// directly, with no take-off first.
TEST_F(ItemPickerTest, TapsAlternateOnAndOffAndAnotherItemAlwaysGoesOn) {
    using Tap = ItemPicker::Tap;
    struct Step {
        int k;
        Tap expect;
    };
    const Step steps[] = {{2, Tap::PutOn}, {2, Tap::TakeOff}, {2, Tap::PutOn},
                          {1, Tap::PutOn}, {1, Tap::TakeOff}, {3, Tap::PutOn}};
    for (const Step& s : steps) {
        const Tap t = picker.choose(1, s.k);
        EXPECT_EQ(t, s.expect) << s.k;
        if (t == Tap::PutOn)
            picker.wornNow(1);
        else
            picker.takenOff(1);
    }
    // Marks item 5 as worn without a tap, so the very first tap on it takes it off.
    picker.wear(2, 5);
    EXPECT_EQ(picker.choose(2, 5), Tap::TakeOff);
    // Items run from 1 to the list's size, 8 here, so both 9 and 0 lie outside.
    EXPECT_FALSE(picker.isItem(2, 9));
    EXPECT_FALSE(picker.isItem(2, 0));
}

}  // namespace
}  // namespace qm::test
