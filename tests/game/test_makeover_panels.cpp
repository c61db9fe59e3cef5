/*
 * Checks the picker's side panel: which list stands in the slots, how the arrows scroll it, and
 * what a switch of category does. Five slots show a window on a longer list; an arrow moves the
 * whole list and then shows and enables only the pictures that fall into the slots. A switch sends
 * the other lists off the screen and brings the new one in at its top, while the arrows and the
 * category bar pause for a moment. The tests read list positions, arrow opacity and played sounds
 * to follow this.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "tests/game/MakeoverFixture.h"

namespace qm::test {
namespace {

using namespace makeup;

class MakeoverPanelsTest : public MakeoverTest {
protected:
    const ItemPicker& picker() { return view().picker; }
    // The opacity tells whether an arrow can be used: 255 when there is more to scroll that way,
    // 150 when there is not.
    uint8_t up() { return picker().upArrow()->getOpacity(); }
    uint8_t down() { return picker().downArrow()->getOpacity(); }
    // Which pictures of a list are visible and enabled, as a string of 1s and 0s.
    std::string pictures(int c) {
        std::string out;
        for (int k = 1; k <= picker().category(c).listSize; ++k) {
            const MenuItemImage* item = picker().picture(c, k);
            // A hidden picture that stayed enabled could still be tapped, so the two must agree
            // for every picture in the list.
            EXPECT_EQ(item->isVisible(), item->isEnabled()) << c << " " << k;
            out += item->isVisible() ? '1' : '0';
        }
        return out;
    }
    Vec2 listAt(int c) { return picker().list(c)->getPosition(); }
};

TEST_F(MakeoverPanelsTest, PanelsStartWithTheHairListAtItsTop) {
    open(false);
    EXPECT_EQ(listAt(kHair), Vec2(111, 680));
    // Lists that have not been shown yet wait at -10000; a switch later puts them at -1000. Both
    // are far below the screen.
    for (int c = kEyeColour; c <= kGoggles; ++c) EXPECT_EQ(listAt(c), Vec2(111, -10000)) << c;
    // Six hair pictures for five slots, so only the last one is hidden.
    EXPECT_EQ(pictures(kHair), "111110");
    EXPECT_EQ(picker().activeCategory(), kHair);
    EXPECT_EQ(picker().shownCategory(), kHair);
    EXPECT_EQ(up(), 150);
    EXPECT_EQ(down(), 255);
    EXPECT_EQ(picker().picture(kGoggles, 10)->getTag(), 10);
    // Pictures stand 95 points apart below the list's origin, so the tenth is at 9 times -95.
    EXPECT_EQ(picker().picture(kGoggles, 10)->getPosition(), Vec2(0, -855));
    // The hair pictures show their 90-point band from 30 below the top.
    const Sprite* strip = picker().picture(kHair, 2)->getNormalImage();
    EXPECT_EQ(strip->getTextureRect().origin, Vec2(0, 30));
    EXPECT_EQ(strip->getTextureRect().size, Size(150, 90));
    EXPECT_EQ(picker().picture(kBeard, 1)->getNormalImage()->getTextureRect().size, Size(150, 90));
    // Slots share the 95-point step: slot 1 is at 677 and slot 5 at 297.
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(picker().thumbSlot(s), Vec2(111, 677 - 95.0f * (s - 1)));
    // The hair button pulses, the others wait.
    EXPECT_GT(picker().button(kHair)->getNumberOfRunningActions(), 0u);

    // The first hair pictures slide in from the left after 3.5 s, one after another.
    seconds(3.4);
    EXPECT_LT(picker().picture(kHair, 1)->getPositionX(), -500);
    seconds(2.1);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(picker().picture(kHair, k)->getPosition().x, 0) << k;
    const std::vector<uint64_t> entry = framesPlayed(kEntrySound);
    ASSERT_EQ(entry.size(), 2u);
    // 90 frames are one and a half seconds between the two entry sounds.
    EXPECT_EQ(entry[1] - entry[0], 90u);
}

TEST_F(MakeoverPanelsTest, ArrowsScrollByTheShiftAndOnlyWhileUsable) {
    open();
    // Up right after entry: dimmed, nothing.
    tap(kUpArrow);
    EXPECT_EQ(timesPlayed(kArrowSound), 0);
    EXPECT_EQ(listAt(kHair), Vec2(111, 680));

    tap(kDownArrow);
    EXPECT_EQ(timesPlayed(kArrowSound), 1);
    // The hair list moves by 100 points, enough to bring its sixth picture into the slots and push
    // the first one out.
    EXPECT_EQ(listAt(kHair), Vec2(111, 780));
    EXPECT_EQ(pictures(kHair), "011111");
    EXPECT_EQ(up(), 255);
    EXPECT_EQ(down(), 150);
    // At the end of the list the dimmed arrow neither moves it nor makes its sound.
    tap(kDownArrow);
    EXPECT_EQ(timesPlayed(kArrowSound), 1);
    EXPECT_EQ(listAt(kHair), Vec2(111, 780));

    tap(kUpArrow);
    EXPECT_EQ(timesPlayed(kArrowSound), 2);
    EXPECT_EQ(listAt(kHair), Vec2(111, 680));
    EXPECT_EQ(pictures(kHair), "111110");
    tap(kUpArrow);
    EXPECT_EQ(timesPlayed(kArrowSound), 2);
}

TEST_F(MakeoverPanelsTest, EachListScrollsByItsOwnShift) {
    struct Case {
        int category;
        float scrolledY;
        const char* scrolled;
    };
    // The three lists of seven move by 190 points, two pictures; the goggles with ten move by 475,
    // five pictures. One tap therefore reaches the end of each list.
    for (const Case c : {Case{kEyeColour, 870, "0011111"}, Case{kBeard, 870, "0011111"},
                         Case{kEarring, 870, "0011111"}, Case{kGoggles, 1155, "0000011111"}}) {
        SetUp();
        open();
        switchTo(c.category);
        EXPECT_EQ(picker().shownCategory(), c.category);
        tap(kDownArrow);
        EXPECT_EQ(listAt(c.category), Vec2(111, c.scrolledY)) << c.category;
        EXPECT_EQ(pictures(c.category), c.scrolled) << c.category;
        TearDown();
    }
}

TEST_F(MakeoverPanelsTest, TappingTheShownCategoryDoesNothing) {
    open();
    // Scrolled first, because a tap that wrongly counted as a switch would bring the list back to
    // its top.
    tap(kDownArrow);
    clearEvents();
    tap(button(kHair));
    seconds(0.1);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(listAt(kHair), Vec2(111, 780));
    EXPECT_EQ(down(), 150);
    EXPECT_TRUE(level->isTouchEnabled());
}

TEST_F(MakeoverPanelsTest, ASwitchHidesTheListsAndAScrolledListComesBackAtItsTop) {
    open();
    tap(kDownArrow);
    clearEvents();
    tap(button(kGoggles));
    EXPECT_EQ(played(), std::vector<std::string>{kTapSound});
    EXPECT_EQ(picker().activeCategory(), kGoggles);
    EXPECT_EQ(up(), 150);
    EXPECT_EQ(down(), 255);
    // The level takes no touches while the new list comes in.
    EXPECT_FALSE(level->isTouchEnabled());
    for (int c = kHair; c <= kEarring; ++c) {
        EXPECT_EQ(listAt(c), Vec2(111, -1000)) << c;
        EXPECT_TRUE(picker().isListHidden(c)) << c;
    }
    EXPECT_FALSE(picker().isListHidden(kGoggles));
    // The hair list stays scrolled inside while it is away.
    EXPECT_EQ(pictures(kHair), "011111");
    EXPECT_EQ(pictures(kGoggles), "1111100000");
    EXPECT_EQ(picker().button(kHair)->getNumberOfRunningActions(), 0u);
    EXPECT_GT(picker().button(kGoggles)->getNumberOfRunningActions(), 0u);
    frames(1);
    // The new list reaches its place a frame after the tap, so it is not checked earlier.
    EXPECT_EQ(listAt(kGoggles), Vec2(111, 680));

    // Waits until the bar answers again; the switch back would be lost otherwise.
    seconds(1.2);
    switchTo(kHair);
    // The list was left scrolled, yet it returns at its top with the first five pictures shown.
    EXPECT_EQ(listAt(kHair), Vec2(111, 680));
    EXPECT_EQ(pictures(kHair), "111110");
    EXPECT_EQ(listAt(kGoggles), Vec2(111, -1000));
}

TEST_F(MakeoverPanelsTest, AfterASwitchTheBarWaitsButThePicturesAnswer) {
    open();
    tap(button(kBeard));
    // At 0.8 seconds after the switch the arrow and the bar still ignore taps, without a sound.
    seconds(0.8);
    clearEvents();
    tap(kDownArrow);
    tap(button(kEarring));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(picker().activeCategory(), kBeard);
    // Picture 1 has slid in after 0.7 s and takes its tap.
    tap(slot(1));
    EXPECT_EQ(played(), std::vector<std::string>{kTapSound});
    EXPECT_EQ(SetBeard, 1);

    // About 1.1 seconds after the switch the pause is over, and the same arrow answers.
    seconds(0.3);
    clearEvents();
    tap(kDownArrow);
    EXPECT_EQ(played(), std::vector<std::string>{kArrowSound});
}

TEST_F(MakeoverPanelsTest, WithTheGogglesScrolledTheLastFiveFillTheSlots) {
    open();
    switchTo(kGoggles);
    tap(kDownArrow);
    for (int s = 1; s <= 5; ++s) {
        choose(s);
        // Five pictures have moved out, so slot 1 gives picture 6 and slot 5 gives picture 10.
        EXPECT_EQ(SetGoggles, s + 5) << s;
    }
}

}  // namespace
}  // namespace qm::test
