/*
 * Checks how the level is put together and how it behaves around the tools: layer order, the timed
 * opening, the blinking eyes, page turning, the hint hand, what a page change resets and the way
 * out by the back key. Calling open(false) hands the level over while its opening still runs,
 * which the timing tests need, while plain open() returns with the panel in and the page buttons
 * working. Times are checked by waiting to just before and just after an expected change, or by
 * frame number at 60 frames a second. Page state is read from state(), lasting progress from the
 * milestones in pieces().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/media/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/menus/LevelScreen.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/SpaFixture.h"

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class SpaLayoutTest : public SpaTest {
protected:
    const Sprite* hand() const { return spa->pieces().hint->hand(); }
    // The hint hand shows and has just left the panel's first mask pot (it starts 50 to the
    // right of it and glides about 60 points in its first 0.2 s).
    bool hintLeavingMaskPot() const {
        const Vec2 pot = panelItem(0)->getPosition();
        return hand()->getOpacity() == 255 && hand()->isVisible() &&
               hand()->getPosition().distance({pot.x + 50, pot.y}) < 60;
    }
};

TEST_F(SpaLayoutTest, CreationSetsTheLevelClearsTheMakeoverChoicesAndBuildsTheLayers) {
    // These are left non-zero on purpose: zeros after open() then show that creating the level
    // cleared them, and whichLevel has to go from 3 to 1.
    SetHair = 4;
    SetEyeBall = 2;
    SetGoggles = 1;
    whichLevel = 3;
    open(false);
    EXPECT_EQ(whichLevel, 1);
    EXPECT_EQ(SetHair + SetEyeBall + SetBeard + SetEaring + SetGoggles, 0);
    EXPECT_THAT(host_->callNames(), Contains("sendScreen Quillmere_Spa_View"));
    EXPECT_TRUE(spa->isTouchEnabled());

    struct Child {
        const Node* node;
        const Node* parent;
        int z;
    };
    // The orders matter relative to each other. The mask overlays wait at -10 below the i-pad
    // picture at 0, the painting texture lies at 30 and the tools and panel above it. Painting
    // later lifts an overlay to 29, just below the texture, or to 31, just above it.
    const Child tree[] = {
        {spa->pieces().contentLayer, spa, 10},
        {spa->pieces().hint, spa, 50},
        {spa->pieces().settingPanel, spa, 1000},
        {spa->pieces().snow, spa->pieces().contentLayer, 100000},
        {spa->pieces().particles, spa->pieces().contentLayer, 100},
        {picture("Ph1_i-pad.png"), spa->pieces().contentLayer, 0},
        {picture("phase1_Panel_panel.png"), spa->pieces().contentLayer, 50},
        {panelLayer(), spa->pieces().contentLayer, 50},
        {prevButton()->getParent(), spa->pieces().contentLayer, 51},
        {nextButton()->getParent(), spa->pieces().contentLayer, 51},
        {paintingTexture(), spa->pieces().contentLayer, 30},
        {eraser(), spa->pieces().contentLayer, -1},
        {maskOverlay(0), spa->pieces().contentLayer, -10},
        {waterDrops()[0], spa->pieces().contentLayer, 48},
        {pimpleIndicator(0), spa->pieces().contentLayer, 50},
        {shower(), spa->pieces().contentLayer, 60},
        {faceCucumber(0), spa->pieces().contentLayer, 50},
        {steam(), spa->pieces().contentLayer, 59},
        {characterPart(6), spa->pieces().contentLayer, 50},
        {characterPart(7), spa->pieces().contentLayer, 0},
    };
    for (const Child& c : tree) {
        EXPECT_EQ(c.node->getParent(), c.parent) << c.node->className() << " z " << c.z;
        EXPECT_EQ(c.node->getZOrder(), c.z) << c.node->className();
    }
    // The content layer is squeezed across only: 100 of its points span 85 in the level, while
    // heights stay as they are. Touch positions have to allow for this.
    EXPECT_FLOAT_EQ(spa->pieces().contentLayer->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(spa->pieces().contentLayer->getScaleY(), 1.0f);
    EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool);
    EXPECT_TRUE(state().needsSnapshot);
    // This blend keeps the target times one minus the source alpha. An opaque spot of the eraser
    // therefore wipes the texture to nothing, and a transparent one leaves it alone.
    EXPECT_EQ(eraser()->getBlendFunc(), (BlendFunc{blend::Zero, blend::OneMinusSrcAlpha}));

    // The back key is off at first and must have come on by 1.5 s.
    EXPECT_FALSE(spa->isKeypadEnabled());
    seconds(1.5);
    EXPECT_TRUE(spa->isKeypadEnabled());
}

TEST_F(SpaLayoutTest, OpeningLineEntrySoundPanelEntryAndFirstHintComeInTurn) {
    open(false);
    // open(false) has already used one frame, so the frame before the current one counts as the
    // start.
    const uint64_t start = frame() - 1;
    // The panel waits one screen height below for 2 s, then springs in over 1 s.
    EXPECT_EQ(panelLayer()->getPositionY(), -768);
    seconds(1.9);
    EXPECT_EQ(panelLayer()->getPositionY(), -768);
    // This makes 3.9 s in all, with the hand still hidden; the next 0.2 s leads to 4.1 s, so the
    // hint has to start in between.
    seconds(2.0);
    EXPECT_EQ(hand()->getOpacity(), 0);
    seconds(0.2);
    EXPECT_TRUE(hintLeavingMaskPot());
    EXPECT_THAT(
        framesPlayed("YOU SHOULD TAKE UP THE SPA TREATMENT BEFORE THE CHRISTMAS PARTY.mp3"),
        ElementsAre(start + 54));
    // Frame 120 is the two-second mark at which the panel starts to come in, and the stop at frame
    // 180 is one second later.
    EXPECT_THAT(framesPlayed("entry effect.mp3"), ElementsAre(start + 120));
    // The entry sting lasts one second at most.
    EXPECT_THAT(timedEvents("effect"),
                Contains(std::to_string(start + 180) + " stop id=" +
                         std::to_string(idOf("entry effect.mp3"))));
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(0, 0));
}

TEST_F(SpaLayoutTest, EyesCloseForFourTenthsOfASecondEveryFiveSeconds) {
    open(false);
    const Sprite* eyes = closedEyes();
    EXPECT_EQ(eyes, characterPart(5));
    // These are the closed lids laid over the face: 255 means the eyes are shut, 0 that they are
    // open. A cycle starts shut.
    EXPECT_EQ(eyes->getOpacity(), 255);
    seconds(0.45);
    EXPECT_EQ(eyes->getOpacity(), 0);
    // Together with the first wait this is 4.95 s, just short of the next blink; another 0.1 s
    // passes the five-second mark.
    seconds(4.5);
    EXPECT_EQ(eyes->getOpacity(), 0);
    seconds(0.1);
    EXPECT_EQ(eyes->getOpacity(), 255);

    // A tool near the eyes keeps them shut until it is put down.
    seconds(3);
    // By now about 8 s have passed, so the panel is in and the eyes are open when the shower is
    // picked up.
    down(kShower);
    frames(1);
    // Six seconds outlast a full cycle. If the blink went on, the eyes would be shut from 10.0 to
    // 10.4 s and open again at the check near 14 s.
    seconds(6);
    EXPECT_EQ(eyes->getOpacity(), 255);
    EXPECT_EQ(spa->pieces().contentLayer->getNumberOfRunningActions(), 0u);
    up(kShower);
    // Putting the tool down starts a new cycle with its shut phase, so 0.45 s later the eyes are
    // open.
    seconds(0.45);
    EXPECT_EQ(eyes->getOpacity(), 0);
    EXPECT_EQ(spa->pieces().contentLayer->getNumberOfRunningActions(), 1u);
}

TEST_F(SpaLayoutTest, EachPageShowsItsOwnToolsAndTheButtonsDimAtTheEnds) {
    open();
    // The items of all pages hang on one panel that slides by 1024 per page. Whether an item shows
    // therefore depends on its place on the screen, not on its own visible flag.
    auto shown = [this](int item) {
        const Vec2 at = panelItem(item)->getPosition();
        const float x = panelLayer()->convertToWorldSpace(at).x;
        return x > 0 && x < 1024;
    };
    // Items 0, 3 and 6 stand in no list, so the loop asserts nothing about them.
    const std::vector<std::vector<int>> pages = {{1, 2}, {4, 5}, {7, 8}, {9, 10, 11},
                                                 {12, 13, 14}, {15, 16}};
    for (int page = 0; page < 6; ++page) {
        goToPage(page);
        for (int item = 0; item < Spa_View::kPanelItems; ++item) {
            const bool mine = std::find(pages[page].begin(), pages[page].end(), item) !=
                              pages[page].end();
            if (mine) {
                EXPECT_TRUE(shown(item)) << "page " << page << " item " << item;
            }
        }
        // One item from another page is enough as a counter-check: item 4 belongs to page 1, item
        // 1 to page 0.
        EXPECT_FALSE(shown(page == 0 ? 4 : 1)) << page;
        EXPECT_EQ(prevButton()->getOpacity(), page == 0 ? 150 : 255) << page;
        EXPECT_EQ(nextButton()->getOpacity(), page == 5 ? 150 : 255) << page;
    }
    clearEvents();
    // On the last page the next button does nothing: the index stays at 5 and no click is heard.
    nextPage();
    EXPECT_EQ(state().pageIndex, 5);
    EXPECT_THAT(played(), Not(Contains("Other button.mp3")));
}

TEST_F(SpaLayoutTest, PreviousOnTheFirstPageIsSilentAndLeavesThePanelInPlace) {
    open();
    clearEvents();
    tap(onScreen(prevButton()));
    // The wait gives a slide time to show itself, should one have started.
    seconds(0.6);
    EXPECT_EQ(state().pageIndex, 0);
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(0, 0));
    EXPECT_THAT(played(), Not(Contains("Other button.mp3")));
}

TEST_F(SpaLayoutTest, ASecondTapDuringTheSlideIsIgnored) {
    open();
    clearEvents();
    tap(onScreen(nextButton()));
    // Ten frames are a sixth of a second, so the second tap falls into the slide. Had it counted,
    // the panel would stand at -2048 and the click would have played twice.
    frames(10);
    tap(onScreen(nextButton()));
    seconds(1);
    EXPECT_EQ(state().pageIndex, 1);
    EXPECT_EQ(panelLayer()->getPosition(), Vec2(-1024, 0));
    EXPECT_EQ(timesPlayed("Other button.mp3"), 1);
}

TEST_F(SpaLayoutTest, ThePageButtonsWaitForThePanelToComeIn) {
    open(false);
    // The panel moves in between 2 and 3 s, so this tap lands in the middle of it. The later check
    // shows that the tap is dropped and not saved up.
    seconds(2.5);
    tap(onScreen(nextButton()));
    seconds(1);
    EXPECT_EQ(state().pageIndex, 0);
}

TEST_F(SpaLayoutTest, ComingBackToTheFirstPageWithTheDustOnRestartsTheHint) {
    open();
    seconds(1);
    ASSERT_EQ(hand()->getOpacity(), 255);
    nextPage();
    EXPECT_EQ(hand()->getOpacity(), 0);
    // The hint is due about 2.5 s after this tap: the hand is still hidden at 2.45 s and on its
    // way at 2.55 s.
    tap(onScreen(prevButton()));
    seconds(2.45);
    EXPECT_EQ(hand()->getOpacity(), 0);
    seconds(0.1);
    EXPECT_TRUE(hintLeavingMaskPot());

    // Without the dust the way back to the first page shows no hint.
    paintMask(0);
    washMask();
    ASSERT_EQ(dustLayer()->getScale(), 0);
    nextPage();
    previousPage();
    // Three seconds are longer than the 2.5 s after which the hint came back above, so its absence
    // is real.
    seconds(3);
    EXPECT_EQ(hand()->getOpacity(), 0);
}

TEST_F(SpaLayoutTest, ANewPageDiscardsTheUnfinishedWorkOnTheFaceButKeepsMilestones) {
    open();
    // The first mask painted and washed: its towel is lit over a wet face.
    paintMask(0);
    washMask();
    ASSERT_EQ(panelItem(2)->getOpacity(), 255);
    nextPage();
    // The towel dims because the wet face is forgotten, while the washed milestone and the removed
    // dust outlast the page change.
    EXPECT_EQ(panelItem(2)->getOpacity(), 150);
    EXPECT_TRUE(spa->pieces().milestones[Spa_View::mask1Washed]);
    EXPECT_EQ(dustLayer()->getScale(), 0);

    down(kBrush);
    frames(1);
    moveAlong(kBrush, {fingerForPaint(1, {560, 440})}, 10);
    up(fingerForPaint(1, {560, 440}));
    unlock();
    // Overlay order 29 and a used-up snapshot prove that a stroke is really under way. Without
    // these two checks the resets below could pass with nothing to reset.
    ASSERT_EQ(maskOverlay(1)->getZOrder(), 29);
    ASSERT_FALSE(state().needsSnapshot);

    nextPage();
    // A discarded overlay goes back below the face at full opacity, so that the next stroke starts
    // from the same state as the first.
    for (const Sprite* overlay : maskOverlays()) {
        EXPECT_EQ(overlay->getZOrder(), -10);
        EXPECT_EQ(overlay->getOpacity(), 255);
    }
    EXPECT_TRUE(state().needsSnapshot);
    EXPECT_THAT(state().checkpointsCovered, Not(Contains(true)));
    EXPECT_TRUE(spa->pieces().milestones[Spa_View::mask1Washed]);
    EXPECT_EQ(dustLayer()->getScale(), 0);
    // The second mask was never finished and washed, so the dots it would have taken off are still
    // there.
    EXPECT_GT(dotsLayer()->getScale(), 0);

    // Cucumbers on the eyes slide off the face and go back to the plate.
    goToPage(4);
    seconds(1);
    placeCucumbers();
    ASSERT_TRUE(state().work.areCucumbersOn);
    nextPage();
    EXPECT_FALSE(state().work.areCucumbersOn);
    EXPECT_THAT(state().work.cucumberOnEye, ElementsAre(false, false));
    EXPECT_THAT(state().work.cucumberPlaced, ElementsAre(false, false));
    // The flags are cleared at once, but the cucumbers need time to slide off before their final
    // places can be checked.
    seconds(1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(faceCucumber(i)->getPosition(), Vec2(10000, 10000));
        EXPECT_EQ(panelCucumber(i)->getScale(), 1.0f);
    }
}

TEST_F(SpaLayoutTest, APageChangeRestartsTheBlinkOnlyWhenNoneIsRunning) {
    open();
    goToPage(4);
    seconds(1);
    placeCucumbers();
    // Cucumbers hold the eyes shut by having no blink running at all, which is the case in which
    // the page change has to start one.
    ASSERT_EQ(spa->pieces().contentLayer->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(closedEyes()->getOpacity(), 255);
    nextPage();
    EXPECT_EQ(spa->pieces().contentLayer->getNumberOfRunningActions(), 1u);

    // With the blink running, a page change leaves its rhythm alone.
    seconds(1);
    ASSERT_EQ(closedEyes()->getOpacity(), 0);
    previousPage();
    // A restarted blink would begin with the lids at 255, as it does when the level opens.
    EXPECT_EQ(closedEyes()->getOpacity(), 0);
}

TEST_F(SpaLayoutTest, TheBackKeyStopsTheSoundsAndFadesToTheLevelSelection) {
    open(false);
    Director::instance().getTouchDispatcher().backKey();
    frames(1);
    // The first press comes before the key is enabled, so the level is still the running scene.
    EXPECT_EQ(Director::instance().getRunningScene()->getChildren().front(), spa);
    seconds(1.5);
    clearEvents();
    Director::instance().getTouchDispatcher().backKey();
    EXPECT_THAT(events("effect"), ElementsAre("stopall"));
    // Touch and key are switched off together with the exit, so further input during the fade
    // cannot start a second one.
    EXPECT_FALSE(spa->isTouchEnabled());
    EXPECT_FALSE(spa->isKeypadEnabled());
    frames(1);
    auto* fade = dynamic_cast<TransitionFade*>(Director::instance().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    // The fade is itself the running scene, so the destination is found through its incoming
    // scene.
    EXPECT_NE(dynamic_cast<LevelScreen*>(fade->getInScene()->getChildren().front()), nullptr);
}

}  // namespace
}  // namespace qm::test
