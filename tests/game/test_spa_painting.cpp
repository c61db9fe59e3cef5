/*
 * Checks mask painting through what reaches the painting texture. Pressing the brush draws the
 * dirty face into that texture when a snapshot is due, and strokes then stamp the eraser into it
 * so that the mask overlay lying below can show. A recorder stands in as the renderer and logs the
 * quads drawn into render targets, which lets tests count stamps and list the pictures in a
 * snapshot without a GPU. Tests clear the recorded quads just before the step they measure.
 * Coverage of the checkpoints decides when a mask counts as applied, and the sound log shows
 * praise and brush noises.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/game/SpaFixture.h"

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;

// Records what goes into render targets, as a GPU renderer would draw it; frames on screen
// are dropped.
class TargetRecorder : public Renderer {
public:
    struct Quad {
        std::string texture;
        BlendFunc blend;
        float area;
    };
    void drawQuad(Texture* t, const QuadVertex (&q)[4], BlendFunc blend) override {
        // Outside a render target the depth is 0 and the quad belongs to the screen, so it is not
        // kept.
        if (depth_ == 0) return;
        const Vec2 a = q[1].pos - q[0].pos, b = q[2].pos - q[0].pos;
        // The cross product of two edges from corner 0 gives the area: edges (30, 0) and (0, 20)
        // give 600. A picture scaled to 0 gives 0, which is how visible() tells it apart.
        quads.push_back({t ? t->name() : "", blend, std::abs(a.x * b.y - a.y * b.x)});
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    // A depth is counted rather than a flag, so leaving a nested target does not end the outer
    // one. The result is true as long as begin and end calls are paired.
    bool beginTarget(Texture&) override { return ++depth_ > 0; }
    void endTarget() override { --depth_; }
    bool clearTarget(Texture&, Color4F) override { return true; }

    // Stamps are recognised by the eraser's blend function, not by a texture name.
    int erasures() const {
        int n = 0;
        for (const Quad& q : quads) n += q.blend == BlendFunc{blend::Zero, blend::OneMinusSrcAlpha};
        return n;
    }
    // The pictures that left a mark, in drawing order.
    std::vector<std::string> visible() const {
        std::vector<std::string> out;
        for (const Quad& q : quads)
            if (q.area > 0) out.push_back(q.texture);
        return out;
    }
    // This grows until a test clears it, also across repeated SetUp() calls within one test.
    std::vector<Quad> quads;

private:
    int depth_ = 0;
};

class SpaPaintingTest : public SpaTest {
protected:
    // The recorder goes in after the base set-up and out before the base tear-down. It is a member
    // of the fixture, so the Director must not keep the pointer beyond the test.
    void SetUp() override {
        SpaTest::SetUp();
        Director::instance().setRenderer(&recorder);
    }
    void TearDown() override {
        Director::instance().setRenderer(nullptr);
        SpaTest::TearDown();
    }
    // Counts the checkpoints covered by the stroke so far; applying the mask or turning the page
    // brings it back to 0.
    int hits() const {
        int n = 0;
        for (bool h : state().checkpointsCovered) n += h;
        return n;
    }
    TargetRecorder recorder;
};

TEST_F(SpaPaintingTest, TheBrushPaintsOneEraserStampPerWholePointOfTheStroke) {
    open();
    down(kBrush);
    frames(1);
    const Vec2 start = fingerForPaint(0, {560, 440});
    moveTo(start);
    // Vertical moves: the content layer is squeezed only across, so these are the distances.
    struct Case {
        float distance;
        int stamps;
    };
    Vec2 at = start;
    // Fractions are not carried over: 0.5 and then 1.0 add up to 1.5 points, yet neither move
    // stamps. A move of exactly 1.0 gives nothing, while 10.5 gives 10 and 3.0 gives 3.
    for (Case c : {Case{0.5f, 0}, Case{1.0f, 0}, Case{1.5f, 1}, Case{10.5f, 10}, Case{3.0f, 3}}) {
        // Cleared for each move, so the count covers this distance alone.
        recorder.quads.clear();
        at = at + Vec2(0, -c.distance);
        moveTo(at);
        EXPECT_EQ(recorder.erasures(), c.stamps) << c.distance;
    }
}

TEST_F(SpaPaintingTest, AMoveFarOffTheGlassStampsOnlyWhereTheTextureCanShowIt) {
    open();
    down(kBrush);
    frames(1);
    const Vec2 start = fingerForPaint(0, {560, 440});
    moveTo(start);
    // One point on the screen and one far away: at most the stamps of a stroke across the
    // whole screen, where stepping every point of the distance took minutes (or, for 1e38,
    // converted infinity to int).
    for (Vec2 far : {Vec2(-1e9f, 440), Vec2(1e38f, 0), Vec2(start.x, -3e38f)}) {
        recorder.quads.clear();
        // One move goes out and one comes back, so each far point tests a line leaving the screen
        // and a line entering it.
        moveTo(far);
        moveTo(start);
        // The visible part of the line still has to be painted; dropping the whole move would not
        // do.
        EXPECT_GT(recorder.erasures(), 0) << far.x << "," << far.y;
        // The limit is 7168. Width plus height is 1792, more than the screen's diagonal of 1280;
        // this is doubled for the two moves and doubled again as a margin.
        EXPECT_LT(recorder.erasures(), 2 * (1024 + 768) * 2) << far.x << "," << far.y;
    }
}

TEST_F(SpaPaintingTest, AStrokeShorterThanAPointStillTestsTheCheckpointsWhereTheEraserStands) {
    open();
    down(kBrush);
    frames(1);
    const Rect checkpoint = checkpoints()[14];
    const Vec2 over = fingerForPaint(0, {checkpoint.midX(), checkpoint.midY()});
    moveAlong(kBrush, {over, over + Vec2(0, -20)}, 4);
    // Kept to show later that a move of half a point leaves the eraser exactly where it was.
    const Vec2 eraserAt = eraser()->getPosition();
    ASSERT_GT(hits(), 0);
    // A second finger turns the page, which discards the stroke so far; the brush stays held.
    touchDown(onScreen(nextButton()), 2);
    touchUp(onScreen(nextButton()), 2);
    frames(1);
    // The page change has emptied the coverage while the brush, tool 0, is still held. The hits
    // found below can therefore come only from the short move.
    ASSERT_EQ(hits(), 0);
    ASSERT_EQ(spa->selectedTool(), 0);
    recorder.quads.clear();
    // The finger last stood at -20, so this is a move of half a point, too short for a stamp.
    moveTo(over + Vec2(0, -20.5f));
    EXPECT_EQ(recorder.erasures(), 0);
    EXPECT_EQ(eraser()->getPosition(), eraserAt);
    // The expected coverage is worked out from the resting eraser's box. Each checkpoint must
    // match it both ways: covered when touched, uncovered when not.
    const Rect under = eraser()->boundingBox();
    for (int i = 0; i < Spa_View::kCheckpoints; ++i)
        EXPECT_EQ(state().checkpointsCovered[i],
                  checkpoints()[i].intersectsRect(under))
            << i;
    EXPECT_GT(hits(), 0);
}

TEST_F(SpaPaintingTest, CoveringAllCheckpointsInOneFastStrokeAppliesTheMaskInThatMove) {
    open();
    down(kBrush);
    const auto stroke = strokeOverCheckpoints(0);
    // All moves come before the next frame, and the finger stays down.
    int missingBeforeLastMove = 0;
    // touchMove() sends the touch without running a frame, so the mask has to be completed by the
    // move itself and not by a later update.
    for (Vec2 p : stroke) {
        if (state().work.isMaskApplied) break;
        missingBeforeLastMove = Spa_View::kCheckpoints - hits();
        touchMove(p);
    }
    EXPECT_TRUE(state().work.isMaskApplied);
    // The count was taken just before the finishing move. Being above 0, it shows that this move
    // covered the last checkpoints and applied the mask at once.
    EXPECT_GT(missingBeforeLastMove, 0);
    // 31 puts the finished mask above the painting texture at 30, so the whole mask shows whatever
    // the texture still held.
    EXPECT_EQ(maskOverlay(0)->getZOrder(), 31);
    EXPECT_TRUE(spa->pieces().milestones[Spa_View::mask1Painted]);
    // Applying the mask also clears the way for another painting: a new snapshot is due and the
    // coverage starts from nothing.
    EXPECT_TRUE(state().needsSnapshot);
    EXPECT_THAT(state().checkpointsCovered, Not(Contains(true)));
    EXPECT_EQ(spa->selectedTool(), Spa_View::kNoTool);
    EXPECT_EQ(played().back(), "THIS MASK IS VERY NICE .mp3");
    // No frame has run since the last move, so unlike after moveTo() nothing is subtracted. The
    // sparkle is due 12 frames, or 0.2 s, later.
    const uint64_t painted = frame();
    seconds(0.25);
    EXPECT_THAT(framesPlayed("PARTICLE 1.mp3"), ElementsAre(painted + 12));
    up(stroke.back());
}

TEST_F(SpaPaintingTest, TheSnapshotHoldsTheFaceWithTheDirtStillOnIt) {
    open();
    recorder.quads.clear();
    down(kBrush);
    std::vector<std::string> face = {"phase1_Character_1.png", "phase1_Character_2.png",
                                     "phase1_Mask_dust_mask.png", "phase1_Mask_dote_mask.png",
                                     "phase1_Mask_julri_mask.png"};
    // The dirt is drawn in rounds by index: circle pictures for the first two, a pimple for the
    // first five and a hair in all twelve. Round 2, for example, gives a pimple and then right_3.
    const std::vector<std::string> perHair[12] = {
        {"phase1_Mask_Round_1.png", "phase1_Mask_Under_1.png", "phase1_Mask_pimpul.png"},
        {"phase1_Mask_Round_2.png", "phase1_Mask_Under_2.png", "phase1_Mask_pimpul.png"},
        {"phase1_Mask_pimpul.png"}, {"phase1_Mask_pimpul.png"}, {"phase1_Mask_pimpul.png"},
        {}, {}, {}, {}, {}, {}, {}};
    for (int i = 0; i < 12; ++i) {
        face.insert(face.end(), perHair[i].begin(), perHair[i].end());
        // Hairs 0 to 6 are right_1 to right_7 and hairs 7 to 11 are left_1 to left_5, so index 7
        // becomes left_1.
        face.push_back(i < 7 ? "phase1_Mask_right_" + std::to_string(i + 1) + ".png"
                             : "phase1_Mask_left_" + std::to_string(i - 6) + ".png");
    }
    // The match is exact and in order: 5 face pictures, 9 circle and pimple pictures and 12 hairs,
    // 26 in all.
    EXPECT_THAT(recorder.visible(), ElementsAreArray(face));
    up(kBrush);
    unlock();

    // Once the dust is washed off, the next brush reveals a face without it.
    paintMask(0);
    washMask();
    ASSERT_EQ(dustLayer()->getScale(), 0);
    // Turning the page makes a new snapshot due, so the next press of the brush draws the face
    // again.
    nextPage();
    recorder.quads.clear();
    down(kBrush);
    EXPECT_THAT(recorder.visible(), Not(Contains("phase1_Mask_dust_mask.png")));
    EXPECT_THAT(recorder.visible(), Contains("phase1_Mask_dote_mask.png"));
}

TEST_F(SpaPaintingTest, APartlyPaintedMaskKeepsItsSnapshotUnlessTheMaskWasPartlyWashed) {
    open();
    down(kBrush);
    frames(1);
    moveAlong(kBrush, {fingerForPaint(0, {560, 440})}, 10);
    up(fingerForPaint(0, {560, 440}));
    unlock();
    recorder.quads.clear();
    down(kBrush);
    // The face must not be drawn again here, since that would cover what has already been painted.
    EXPECT_THAT(recorder.visible(), Not(Contains("phase1_Character_1.png")));
    up(kBrush);
    unlock();

    down(kShower);
    frames(1);
    moveTo(kShowerOverFace);
    // Long enough to fade the mask a little but not to wash it off; the check below makes sure of
    // the fading.
    seconds(1.1);
    up(kShowerOverFace);
    unlock();
    ASSERT_LT(maskOverlay(0)->getOpacity(), 255);
    recorder.quads.clear();
    down(kBrush);
    // After partial washing the painting starts over: the face is drawn anew and the overlay is
    // back at full opacity, just below the texture.
    EXPECT_THAT(recorder.visible(), Contains("phase1_Character_1.png"));
    EXPECT_EQ(maskOverlay(0)->getOpacity(), 255);
    EXPECT_EQ(maskOverlay(0)->getZOrder(), 29);
}

TEST_F(SpaPaintingTest, EachMaskIsPraisedAsOftenAsItsGateAllows) {
    struct Case {
        int mask;
        const char* line;
        int praisedTwiceIn;  // praise lines after painting, leaving the page and painting again
    };
    for (Case c : {Case{0, "THIS MASK IS VERY NICE .mp3", 2},
                   Case{1, "IT'S A NATURAL MASK .mp3", 1},
                   Case{2, "YOU 'LL LOVE THE MASK .mp3", 1}}) {
        SetUp();
        open();
        goToPage(c.mask);
        paintMask(c.mask);
        // Any other page will do. Leaving discards the applied mask, so the second painting has to
        // cover the checkpoints again.
        goToPage(c.mask == 0 ? 1 : 0);
        goToPage(c.mask);
        paintMask(c.mask);
        // Confirms that the second painting was completed, so a missing second praise comes from
        // the gate and not from an unfinished mask.
        EXPECT_TRUE(state().work.isMaskApplied) << c.mask;
        EXPECT_EQ(timesPlayed(c.line), c.praisedTwiceIn) << c.mask;
        TearDown();
    }
}

TEST_F(SpaPaintingTest, TheFirstMaskIsNotPraisedAgainOnceWashed) {
    open();
    paintMask(0);
    washMask();
    // Painted again without leaving the page. Here washing lies between the two paintings, and
    // that is what silences the praise which a mere page change lets through.
    paintMask(0);
    EXPECT_TRUE(state().work.isMaskApplied);
    EXPECT_EQ(timesPlayed("THIS MASK IS VERY NICE .mp3"), 1);
}

TEST_F(SpaPaintingTest, BrushSoundsRepeatAfterTheirThrottleWhileTheBrushIsOnTheMask) {
    struct Case {
        int mask;
        const char* sound;
        uint64_t every;
    };
    for (Case c : {Case{0, "blue mask.mp3", 60}, Case{1, "green mask.mp3", 60},
                   Case{2, "pink mask.mp3", 41}}) {
        SetUp();
        open();
        goToPage(c.mask);
        down(kBrush);
        frames(1);
        const Vec2 a = fingerForPaint(c.mask, {520, 300}), b = fingerForPaint(c.mask, {525, 300});
        moveTo(a);
        // 2.5 s are 150 frames. A sound every 60 frames fits in at 0, 60 and 120, one every 41
        // frames four times, so the two gaps checked below exist in each case.
        scrub(a, b, 2.5);
        const auto at = framesPlayed(c.sound);
        ASSERT_GE(at.size(), 3u) << c.sound;
        EXPECT_EQ(at[1] - at[0], c.every) << c.sound;
        EXPECT_EQ(at[2] - at[1], c.every) << c.sound;
        TearDown();
    }
}

}  // namespace
}  // namespace qm::test
