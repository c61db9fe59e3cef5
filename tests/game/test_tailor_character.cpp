/*
 * Checks the tailor character's faces, hands and idle movement by the file names, positions and
 * visibility of its sprites. An expression swaps pictures and shows one hand, and some expressions
 * set a timer that later changes the face again. Breathing and blinking run on timers of their
 * own, whatever the expression. make() has to come first in a test, as it creates the character in
 * a running scene. Timed changes are checked just before and just after they are due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/Tailor_Character.h"
#include "tests/game/GameFixture.h"

namespace qm::test {
namespace {

class TailorTest : public GameTest {
protected:
    // The screen size and the level number are globals and are set before create(), because the
    // character's position depends on the level. The default of 4 gives the unshifted layout.
    void make(int level = 4) {
        My_ScreenSize = {1024, 768};
        whichLevel = level;
        Scene* scene = Scene::create();
        tailor = Tailor_Character::create();
        scene->addChild(tailor);
        Director::instance().runWithScene(scene);
        frames(1);
    }

    // What the face shows: left eyebrow, right eyebrow, lips.
    std::vector<std::string> face() const {
        // File names stand for the pictures, so an expression can be compared as a whole in one
        // assertion.
        return {tailor->parts().leftEyebrow->getFileName(), tailor->parts().rightEyebrow->getFileName(),
                tailor->parts().lips->getFileName()};
    }
    // Which hands show: normal, happy, pointing, working.
    std::vector<bool> hands() const {
        // The order is fixed; for example {false, false, true, false} means that just the pointing
        // hand shows.
        return {tailor->parts().normalHand->isVisible(), tailor->parts().happyHand->isVisible(),
                tailor->parts().pointingHand->isVisible(), tailor->parts().workingHand->isVisible()};
    }

    Tailor_Character* tailor = nullptr;
};

const std::vector<std::string> kNormalFace{"char1_eyebrow_L_5.png", "char1_eyebrow_R_5.png",
                                           "char1_lips_14.png"};
const std::vector<std::string> kSadFace{"char1_eyebrow_L_3.png", "char1_eyebrow_R_3.png",
                                        "char1_lips_5.png"};
// The eyebrow pictures are those of the normal face and just the lips differ, so tests that tell
// the two apart also look at the eyebrow positions.
const std::vector<std::string> kHappyFace{"char1_eyebrow_L_5.png", "char1_eyebrow_R_5.png",
                                          "char1_lips_17.png"};
const std::vector<bool> kNormalHand{true, false, false, false};

TEST_F(TailorTest, RightAfterCreationTheNormalHandAndFaceShowWithThePartsInTheirLayers) {
    make();
    EXPECT_EQ(face(), kNormalFace);
    EXPECT_EQ(hands(), kNormalHand);
    EXPECT_FALSE(tailor->isKeypadEnabled());
    EXPECT_TRUE(tailor->isTouchEnabled());
    EXPECT_EQ(tailor->parts().bodyLayer->getZOrder(), 5);
    EXPECT_EQ(tailor->parts().faceLayer->getZOrder(), 6);
    EXPECT_EQ(tailor->parts().bodyLayer->getPosition(), Vec2(0, 0));

    // Creation order decides what covers what at equal z: the face over the eye whites and
    // eyeballs, the eyelids and features over the face.
    const std::vector<Node*>& drawn = tailor->parts().faceLayer->getChildren();
    // Compares the full child list, so adding a part or creating one in a different order fails
    // here. The pointing hand comes last and is drawn over the face.
    const std::vector<Node*> expectedDraw = {
        tailor->parts().leftEar,      tailor->parts().rightEar,     tailor->parts().leftEyeWhite, tailor->parts().rightEyeWhite,
        tailor->parts().leftEyeball,  tailor->parts().rightEyeball, tailor->parts().face,         tailor->parts().leftEyelid,
        tailor->parts().rightEyelid,  tailor->parts().hair,         tailor->parts().nose,         tailor->parts().lips,
        tailor->parts().leftEyebrow,  tailor->parts().rightEyebrow, tailor->parts().pointingHand};
    EXPECT_EQ(drawn, expectedDraw);

    EXPECT_EQ(tailor->parts().body->getParent(), tailor->parts().bodyLayer);
    EXPECT_EQ(tailor->parts().shadow->getParent(), tailor->parts().body);
    // As a child of the body at z -1 the shadow is drawn behind it and moves along with it.
    EXPECT_EQ(tailor->parts().shadow->getZOrder(), -1);
    EXPECT_EQ(tailor->parts().shadow->getPosition(),
              Vec2(tailor->parts().body->getContentSize().width / 2,
                   tailor->parts().shadow->getContentSize().height));
    EXPECT_EQ(tailor->parts().shadow->getScaleY(), 1.4f);
    EXPECT_EQ(tailor->parts().body->getScaleX(), 1.07f);
    EXPECT_EQ(tailor->parts().workingHand->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(tailor->parts().lips->getRotation(), -5);
    EXPECT_EQ(tailor->parts().leftEyeball->getPosition(), Vec2(494, 608));
}

TEST_F(TailorTest, HiddenObjectLevelShiftsEveryPart120LeftAnd40Up) {
    struct Case {
        int level;
        Vec2 layers;
    };
    // Level 3 alone is shifted; 1 and 4 are there to show that its neighbours are not. make() runs
    // again for each case and replaces the character and its scene.
    for (const Case& c : {Case{1, {0, 0}}, Case{3, {-120, 40}}, Case{4, {0, 0}}}) {
        SCOPED_TRACE(c.level);
        make(c.level);
        EXPECT_EQ(tailor->parts().bodyLayer->getPosition(), c.layers);
        EXPECT_EQ(tailor->parts().faceLayer->getPosition(), c.layers);
        // The shift is on the layer, so the nose's own position does not show it. Going through
        // world space and back to the character adds it: on level 3 the nose is at 513 - 120 = 393
        // and 605 + 40 = 645.
        const Vec2 nose = tailor->convertToNodeSpace(
            tailor->parts().faceLayer->convertToWorldSpace(tailor->parts().nose->getPosition()));
        EXPECT_NEAR(nose.x, 513 + c.layers.x, 1e-3);
        EXPECT_NEAR(nose.y, 605 + c.layers.y, 1e-3);
    }
}

TEST_F(TailorTest, FirstExpressionPointsThenTurnsSadAfterTwoSecondsAndStays) {
    make();
    tailor->First_Expression();
    EXPECT_EQ(hands(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(tailor->parts().lips->getFileName(), "char1_lips_12.png");
    EXPECT_EQ(tailor->parts().leftEyebrow->getPosition(), Vec2(491, 611));
    // 1.95 and then 2.05 seconds enclose the change at two seconds without depending on the exact
    // frame.
    seconds(1.95);
    EXPECT_EQ(tailor->parts().lips->getFileName(), "char1_lips_12.png");
    seconds(0.1);
    EXPECT_EQ(face(), kSadFace);
    EXPECT_EQ(hands(), kNormalHand);
    EXPECT_EQ(tailor->parts().rightEyebrow->getPosition(), Vec2(532, 616));
    // Unlike the happy face, the sad one has no return to normal; ten more seconds would show one.
    seconds(10);
    EXPECT_EQ(face(), kSadFace);
}

TEST_F(TailorTest, HappyExpressionReturnsToTheNormalFaceAfterOneAndAHalfSeconds) {
    make();
    tailor->Happy_Expression();
    EXPECT_EQ(face(), kHappyFace);
    EXPECT_EQ(hands(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(tailor->parts().rightEyebrow->getPosition(), Vec2(527, 620));
    seconds(1.45);
    // Still happy at 1.45 seconds and back to normal by 1.55.
    EXPECT_EQ(hands(), (std::vector<bool>{false, true, false, false}));
    seconds(0.1);
    EXPECT_EQ(face(), kNormalFace);
    EXPECT_EQ(hands(), kNormalHand);
    // The eyebrows have to be moved back as well as redrawn: their pictures are the same in both
    // faces, so a missed move would not show in face().
    EXPECT_EQ(tailor->parts().leftEyebrow->getPosition(), Vec2(492, 614));
    EXPECT_EQ(tailor->parts().rightEyebrow->getPosition(), Vec2(531, 616));
}

TEST_F(TailorTest, FinalHappyKeepsTheWorkingHandWithTheHappyFace) {
    make();
    // A position that no expression uses. It is still there at the end, which shows that this
    // expression moves the left eyebrow but leaves the right one alone.
    tailor->parts().rightEyebrow->setPosition(600, 600);
    tailor->FinalHappy_Expression();
    // Well past the 1.5 seconds after which the ordinary happy face goes back to normal; this one
    // has no such return.
    seconds(5);
    EXPECT_EQ(face(), kHappyFace);
    EXPECT_EQ(hands(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(tailor->parts().leftEyebrow->getPosition(), Vec2(493, 619));
    EXPECT_EQ(tailor->parts().rightEyebrow->getPosition(), Vec2(600, 600));
}

TEST_F(TailorTest, WorkingAnimationEndsOnItsLastFrameWithTheWorkingHandLeftShowing) {
    make();
    // The happy face comes first so that its 1.5-second return is still pending when the work
    // starts and comes due in the middle of it.
    tailor->Happy_Expression();
    tailor->Working_Animation();
    EXPECT_EQ(tailor->parts().leftEyeball->getPosition(), Vec2(494, 605.5f));
    EXPECT_EQ(tailor->parts().rightEyeball->getPosition(), Vec2(530, 607));
    EXPECT_EQ(hands(), (std::vector<bool>{false, false, false, true}));

    std::vector<std::string> shown;
    // 200 frames are about 3.3 seconds, longer than the whole animation.
    for (int f = 0; f < 200; ++f) {
        frames(1);
        const std::string& file = tailor->parts().workingHand->getFileName();
        // Records a picture only when it changes, so the list holds the order of the pictures and
        // not how long each one stayed.
        if (shown.empty() || shown.back() != file) shown.push_back(file);
    }
    std::vector<std::string> cycles;
    // Five rounds of pictures 3, 1, 2, so the hand is left on clean_H_2.png with no action
    // running.
    for (int i = 0; i < 5; ++i)
        for (const char* f : {"clean_H_3.png", "clean_H_1.png", "clean_H_2.png"}) cycles.push_back(f);
    EXPECT_EQ(shown, cycles);
    EXPECT_EQ(tailor->parts().workingHand->getNumberOfRunningActions(), 0u);

    // The happy face's return brought the normal hand back beside the working hand; the eyes
    // stay down.
    EXPECT_EQ(hands(), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(tailor->parts().leftEyeball->getPosition(), Vec2(494, 605.5f));
}

TEST_F(TailorTest, BreathesEveryFourSecondsAndBlinksEveryThreeWhateverTheExpression) {
    make();
    // An expression and the work animation are started on purpose, to show that neither delays the
    // breathing or the blinking.
    tailor->First_Expression();
    tailor->Working_Animation();
    // The eyes are open at 2.9 seconds, closed at 3.1 and open again at 3.4. The body is still at
    // rest then, since the first breath starts at four seconds.
    seconds(2.9);
    EXPECT_EQ(tailor->parts().leftEyelid->getFileName(), "char1_eye_ani_L_1.png");
    seconds(0.2);
    EXPECT_EQ(tailor->parts().leftEyelid->getFileName(), "char1_eye_ani_L_10.png");
    EXPECT_EQ(tailor->parts().rightEyelid->getFileName(), "char1_eye_ani_R_10.png");
    seconds(0.3);
    EXPECT_EQ(tailor->parts().leftEyelid->getFileName(), "char1_eye_ani_L_1.png");
    EXPECT_EQ(tailor->parts().bodyLayer->getPosition(), Vec2(0, 0));

    seconds(2.6);  // 6.0 s: the top of the first breath
    for (const Layer* layer : {tailor->parts().bodyLayer, tailor->parts().faceLayer}) {
        // Breathing also stretches the layers, and the anchor at 0.4 of the height sets the point
        // they stretch around.
        EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.4f));
        EXPECT_NEAR(layer->getPositionY(), 2, 0.05);
        EXPECT_NEAR(layer->getScaleY(), 1.005, 1e-4);
    }
    seconds(0.1);
    // 6.1 seconds in: the second blink comes three seconds after the first, in the middle of a
    // breath.
    EXPECT_EQ(tailor->parts().leftEyelid->getFileName(), "char1_eye_ani_L_10.png");
    seconds(2.0);  // 8.1 s: the second breath has begun from the rest position
    // The rise takes two seconds to reach 2, about one unit a second, so 0.1 seconds into the
    // second breath the layer is near 0.1. Any height left over from the first breath would show
    // here.
    EXPECT_NEAR(tailor->parts().bodyLayer->getPositionY(), 0.1, 0.05);
    EXPECT_NEAR(tailor->parts().faceLayer->getScaleY(), 1.0, 1e-3);
}

}  // namespace
}  // namespace qm::test
