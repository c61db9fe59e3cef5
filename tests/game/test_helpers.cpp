/*
 * Tests the animation, hint, sound and particle helpers by stepping the engine frame by frame and
 * reading back the nodes and the audio event log. The fixture puts a hand sprite at (300, 200) on
 * a 1024 x 768 screen, and many expected positions follow from these figures. Sixty frames make a
 * second and the first frame after a call counts in full, so a wait of 0.5 s ends on frame 30.
 */
#include "tests/game/GameFixture.h"

#include <cmath>
#include <functional>
#include <set>

#include "engine/actions/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/ui/EntryEffects.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"

namespace qm::test {
namespace {

class HelpersTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        My_ScreenSize = {1024, 768};
        layer = Layer::create();
        Scene* s = Scene::create();
        s->addChild(layer);
        Director::instance().runWithScene(s);
        node = Sprite::create("Indication_Hand.png");
        node->setPosition(300, 200);
        layer->addChild(node);
    }
    Layer* layer = nullptr;
    Sprite* node = nullptr;
};

TEST_F(HelpersTest, EntryActionKindsEndWhereTheyShould) {
    struct Case {
        int kind;
        float duration, delay;
        Vec2 during;      // position while waiting out the delay
        unsigned frames;  // frames until the effect has ended
        Vec2 end;
        float endScale;
    };
    const Vec2 p{300, 200};
    // Entries begin and exits end one screen away: 200 + 768 = 968 above, 300 - 1024 = -724 to the
    // left. Their frames are (delay + duration) * 60, but at least one. A pulse lasts twice its
    // duration, so PulseGrow takes 6 + 24 = 30. Shake does not use its 5 s: sixteen moves of 0.03
    // s make 0.48 s, which ends on the 29th frame after the delay's 30. JellySquash ends at frame
    // 60 although its delay is given as 3 s.
    std::vector<Case> cases = {
        {ElasticFromTop, 0.5f, 2.0f, {300, 968}, 150, p, 1},
        {ElasticFromBottom, 0.5f, 0, {300, -568}, 30, p, 1},
        {ElasticFromLeft, 0.5f, 0.5f, {-724, 200}, 60, p, 1},
        {ElasticFromRight, 0, 0, {1324, 200}, 1, p, 1},
        {ExitToTop, 0.5f, 0, p, 30, {300, 968}, 1},
        {ExitToBottom, 0.5f, 0.5f, p, 60, {300, -568}, 1},
        {ExitToLeft, 0.2f, 0, p, 12, {-724, 200}, 1},
        {ExitToRight, 0.2f, 0, p, 12, {1324, 200}, 1},
        {PulseShrink, 0.2f, 0, p, 24, p, 1},
        {PulseGrow, 0.2f, 0.1f, p, 30, p, 1},
        {Shake, 5.0f, 0.5f, p, 30 + 29, p, 1},
        {JellySquash, 0.2f, 3.0f, p, 60, p, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        node->stopAllActions();
        node->setPosition(p);
        // Starting at half size makes an end scale of 1 prove that the effect set it.
        node->setScale(0.5f);
        EntryEffects::EntryAction(node, c.duration, c.delay, c.kind);
        // Read before a frame has run: an entry must already have moved the node off screen, or it
        // would show at its place during the delay.
        EXPECT_EQ(node->getPosition(), c.during);
        unsigned f = 0;
        while (node->getNumberOfRunningActions() > 0 && f < 1000) {
            frames(1);
            ++f;
        }
        EXPECT_EQ(f, c.frames);
        EXPECT_EQ(node->getPosition(), c.end);
        // Scale is checked for the pulses and the squash alone, and the comparison depends on the
        // numeric order of the kinds.
        if (c.kind >= PulseShrink && c.kind != Shake) {
            EXPECT_EQ(node->getScale(), c.endScale);
        }
    }
}

TEST_F(HelpersTest, UnknownKindRunsNothing) {
    EntryEffects::EntryAction(node, 0.5f, 0, 12);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(300, 200));
}

TEST_F(HelpersTest, ShakeVisitsItsSixteenTargetsAndCancelsOtherActions) {
    // This ten-second move would drag the node off the shake's targets. One running action
    // afterwards means that the shake has replaced it.
    node->runAction(MoveBy::create(10, {500, 0}));
    EntryEffects::EntryAction(node, 9, 0, Shake);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The offsets from (300, 200) are uneven: the fourth target is 0.75 up instead of 3, the sixth
    // 5 down instead of 4. The last is the starting point, so the node is not left displaced.
    const std::vector<Vec2> want = {{303, 203}, {300, 196}, {295, 200}, {303, 200.75f},
                                    {303, 203}, {300, 195}, {295, 200}, {303, 203},
                                    {300, 196}, {295, 200}, {303, 203}, {303, 203},
                                    {300, 196}, {295, 200}, {303, 203}, {300, 200}};
    // At 60 frames a second each 0.03 s move ends between frames; sample at the 30 ms ticks
    // by stepping with the move's own length.
    for (const Vec2& w : want) {
        Director::instance().mainLoop(0.03f);
        EXPECT_NEAR(node->getPositionX(), w.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), w.y, 1e-3);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(HelpersTest, JellyPulseAndSquareStretch) {
    auto* item = MenuItemImage::create("Setting_next.png", "Setting_next.png");
    layer->addChild(item);
    // Twelve frames, 0.2 s, take the scale up to 1.15 and twelve more bring it back to 1, after
    // which it starts again.
    JellyEffects::Indication_Circle_Large(item, 0.2f, 0);
    frames(12);
    EXPECT_NEAR(item->getScaleX(), 1.15f, 1e-4);
    frames(12);
    EXPECT_NEAR(item->getScaleX(), 1.0f, 1e-4);
    frames(12);
    EXPECT_NEAR(item->getScaleX(), 1.15f, 1e-4);  // 0.4 s a cycle
    // The pulse is still running and would go on writing the scale, so it has to stop before the
    // next effect is measured.
    item->stopAllActions();
    JellyEffects::ShakingJelly_Square_menu(item, 0.2f, 0);
    frames(1);
    EXPECT_GT(item->getScaleY(), 1.2f);
    frames(12);
    EXPECT_EQ(item->getScaleY(), 1.0f);
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
}

TEST_F(HelpersTest, ImageChangeAndSoundActions) {
    node->setVisible(false);
    node->runAction(Sequence::create(ImageChangeAction::create("Setting_menu.png", 0.5f),
                                     Show::create()));
    frames(29);
    EXPECT_EQ(node->getFileName(), "Indication_Hand.png");
    frames(1);
    EXPECT_EQ(node->getFileName(), "Setting_menu.png");
    EXPECT_TRUE(node->isVisible());

    // Stopping the sequence early leaves the swap on the sprite; stopping everything on the
    // sprite takes the swap with it.
    auto* early = Sequence::create(ImageChangeAction::create("Setting_share.png", 0.5f),
                                   Show::create());
    node->runAction(early);
    frames(10);
    node->stopAction(early);
    // Ten frames ran before the stop, so these make 29 and the next is the 30th: the swap keeps
    // its own time after the sequence is gone.
    frames(19);
    EXPECT_EQ(node->getFileName(), "Setting_menu.png");
    frames(1);
    EXPECT_EQ(node->getFileName(), "Setting_share.png");
    node->runAction(Sequence::create(ImageChangeAction::create("Setting_next.png", 0.5f),
                                     Show::create()));
    frames(10);
    node->stopAllActions();
    frames(60);
    EXPECT_EQ(node->getFileName(), "Setting_share.png");

    clearEvents();
    layer->runAction(Sequence::create(DelayTime::create(2), SoundAction::create("PARTICLE.mp3", 1)));
    // The sound starts on frame 120, when the delay is over, and is stopped 60 frames later, after
    // its one second.
    frames(119);
    EXPECT_TRUE(events("effect").empty());
    frames(1);
    ASSERT_EQ(events("effect").size(), 1u);
    EXPECT_EQ(events("effect")[0].substr(0, 20), "play \"PARTICLE.mp3\" ");
    frames(60);
    ASSERT_EQ(events("effect").size(), 2u);
    EXPECT_EQ(events("effect")[1].substr(0, 8), "stop id=");
}

TEST_F(HelpersTest, HintGlidesAndBlinksOnTime) {
    HintAnimation* hint = HintAnimation::create();
    layer->addChild(hint);
    Sprite* hand = hint->hand();
    // The hand is placed 50 to the right of the given points, so it glides from (150, 100) to
    // (450, 300). The glide takes 120 frames after the delay, and 119 of them bring x to 150 + 300
    // * 119 / 120 = 447.5.
    hint->OneWayHintAnimation(0.5f, 100, 100, 400, 300, -1, 2);
    EXPECT_EQ(hand->getPosition(), Vec2(150, 100));
    frames(29);
    EXPECT_EQ(hand->getOpacity(), 0);  // parked before: transparent while it waits
    frames(1);
    EXPECT_EQ(hand->getOpacity(), 255);
    frames(119);
    EXPECT_NEAR(hand->getPositionX(), 447.5f, 1e-3);
    frames(1);  // 2.5 s: the end is reached, and the hand hides and jumps back at once
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(150, 100));
    frames(11);
    EXPECT_FALSE(hand->isVisible());
    frames(1);  // 2.7 s
    EXPECT_TRUE(hand->isVisible());

    // Restarting keeps the opacity: the hand shows at the new start during the delay.
    hint->OneWayHintAnimation(1.0f, 600, 600, 700, 700, -1, 2);
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_EQ(hand->getPosition(), Vec2(650, 600));

    // Here the hand goes to the point itself, without the shift of 50, and scale 0 keeps it unseen
    // for 3 s, 180 frames.
    hint->BlinkHint({500, 500}, 3);
    EXPECT_EQ(hand->getScale(), 0.0f);
    frames(179);
    EXPECT_EQ(hand->getScale(), 0.0f);
    frames(1);
    EXPECT_EQ(hand->getScale(), 1.0f);
    EXPECT_EQ(hand->getPosition(), Vec2(500, 500));

    hint->HideHint();
    EXPECT_EQ(hand->getOpacity(), 0);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

// Gives the particle children in the layer's order; the tests take back() as the newest. A
// finished burst leaves the layer, so ask again after running frames instead of keeping the
// pointers.
std::vector<ParticleSystem*> bursts(Layer* setup) {
    std::vector<ParticleSystem*> out;
    for (Node* c : setup->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(c)) out.push_back(p);
    return out;
}

TEST_F(HelpersTest, ParticleBurstsShareOneFlagAndPoint) {
    ParticleSetup* setup = ParticleSetup::create();
    layer->addChild(setup);
    // Two calls 0.05 s apart: one burst, at the first call's time, of the second call's kind.
    setup->ResetParticle(true, {100, 100}, 0.2f);
    frames(3);
    setup->ResetParticle(false, {200, 200}, 0.2f);
    frames(8);
    EXPECT_TRUE(bursts(setup).empty());
    frames(1);
    ASSERT_EQ(bursts(setup).size(), 1u);
    EXPECT_EQ(bursts(setup)[0]->getPosition(), Vec2(200, 200));
    EXPECT_EQ(events("effect").size(), 1u);
    EXPECT_NE(events("effect")[0].find("\"PARTICLE 1.mp3\""), std::string::npos);
    // The second call's own 0.2 s would have ended on frame 15, well within these 30, yet no
    // second burst comes.
    frames(30);
    EXPECT_EQ(bursts(setup).size(), 1u);

    // A phase burst at A, then at once a silent tool burst at B: both read B and tool.
    clearEvents();
    setup->ResetParticle(true, {10, 10}, 1.0f);
    // This call overwrites the shared point and kind but leaves the first call's wait running. So
    // both give a burst at (20, 20): this one on the next frame, the other on frame 60.
    setup->ResetParticle1(false, {20, 20}, 0.002f);
    EXPECT_EQ(bursts(setup).size(), 1u);  // delay is never within the call
    frames(1);
    ASSERT_EQ(bursts(setup).size(), 2u);
    EXPECT_TRUE(events("effect").empty());
    constexpr int kSeen = 7;
    // Tagging the bursts present now lets the one due on frame 60 be told from them by its missing
    // tag.
    for (ParticleSystem* b : bursts(setup)) b->setTag(kSeen);
    frames(59);
    // Finished bursts have left the layer by now; the newest one is the sounded burst at B.
    const auto after = bursts(setup);
    ASSERT_FALSE(after.empty());
    EXPECT_NE(after.back()->getTag(), kSeen);
    EXPECT_EQ(after.back()->getPosition(), Vec2(20, 20));
    ASSERT_EQ(events("effect").size(), 1u);
    EXPECT_NE(events("effect")[0].find("\"PARTICLE 1.mp3\""), std::string::npos);
}

TEST_F(HelpersTest, BurstKindsAndToolBurstSizes) {
    ParticleSetup* setup = ParticleSetup::create();
    layer->addChild(setup);
    // Even with a zero delay the burst waits for the next frame. The kind true plays PARTICLE.mp3,
    // where false played PARTICLE 1.mp3 in the test before.
    setup->ResetParticle(true, {40, 50}, 0);
    EXPECT_TRUE(bursts(setup).empty());
    frames(1);
    ASSERT_EQ(bursts(setup).size(), 1u);
    ParticleSystem* phase = bursts(setup)[0];
    EXPECT_EQ(phase->getZOrder(), 10000);
    EXPECT_EQ(phase->getPosition(), Vec2(40, 50));
    EXPECT_EQ(phase->getPositionType(), PositionType::Grouped);
    EXPECT_NE(events("effect")[0].find("\"PARTICLE.mp3\""), std::string::npos);

    std::set<float> sizes;
    // The end size is a whole number from 10 to 15 that varies between bursts; the set of forty
    // samples shows that it is not fixed.
    for (int i = 0; i < 40; ++i) {
        setup->ResetParticle1(false, {70, 80}, 0);
        frames(1);
        const float size = bursts(setup).back()->getEndSize();
        EXPECT_GE(size, 10.0f);
        EXPECT_LE(size, 15.0f);
        EXPECT_EQ(size, std::trunc(size));
        sizes.insert(size);
    }
    EXPECT_GT(sizes.size(), 1u);
    // One phase burst and forty tool bursts, none finished yet after 41 frames. The single event
    // belongs to the phase burst, as ResetParticle1 makes no sound.
    EXPECT_EQ(bursts(setup).size(), 41u);
    EXPECT_EQ(events("effect").size(), 1u);
}

TEST_F(HelpersTest, SoundActionStopsItsSoundWhenItIsRemovedEarly) {
    auto* sound = SoundAction::create("PARTICLE.mp3", 2);
    layer->runAction(sound);
    frames(1);
    ASSERT_EQ(events("effect").size(), 1u);
    const unsigned id = sound->getID();
    EXPECT_NE(id, 0u);
    // After 31 frames the sound is well short of its 2 s, so the stop in the log can come only
    // from removing the action.
    frames(30);
    layer->stopAllActions();
    EXPECT_EQ(events("effect"), (std::vector<std::string>{
                                    "play \"PARTICLE.mp3\" id=" + std::to_string(id) + " once",
                                    "stop id=" + std::to_string(id)}));
}

}  // namespace
}  // namespace qm::test
