/*
 * Plays the pack's title skeleton, runs its particle definitions and measures text in its fonts.
 * SetUp empties the log and event lists last, so that only what a test itself causes can break the
 * silence check at its end. Visible results are checked too, since a silent load could still draw
 * nothing.
 */
#include "engine/base/Files.h"
#include "engine/media/Label.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/scene/Node.h"
#include "tests/engine/media/MediaFixture.h"

// The asset pack's media files against the runtime that reads them: every one must load
// without a single complaint.
namespace qm::test {
namespace {

class AssetPackMediaTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // Replaces the fixture's folder, so font names go through the pack's own fonts.map and not
        // the one MediaTest has just written.
        files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
        root_ = Node::create();
        runWith(root_);
        log_.clear();
        events_.clear();
    }

    void expectSilence() {
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log_.empty()) << log_.front();
        EXPECT_TRUE(events_.empty()) << events_.front();
    }

    Node* root_ = nullptr;
};

TEST_F(AssetPackMediaTest, TitleSkeletonHasEveryAnimationTheTitleQueues) {
    auto* s = SkeletonAnimation::createWithFile("Main.json", "Main.atlas", 1.0f);
    root_->addChild(s);
    EXPECT_FALSE(s->getData().bones.empty());
    EXPECT_TRUE(s->setAnimation(1, "Idle", true));
    for (const char* name :
         {"Happy_Eb", "Idle_Eb", "Speech", "speech_Eb", "Animation_1_Eb", "Animation_1_Speech"})
        EXPECT_TRUE(s->addAnimation(1, name, true, 0)) << name;
    frames(600);
    EXPECT_EQ(drawScene().quads.size(), s->getData().slots.size());
    expectSilence();
}

TEST_F(AssetPackMediaTest, ParticleDefinitionsLoadAndEmit) {
    for (const char* file :
         {"ToolCompleteParticle.plist", "PhaseCompleteParticle.plist", "New_Snow_Falling.plist",
          "New_pimple.plist", "eyebrow_pra.plist", "shineOnChandelier.plist",
          "shineOnChandelier1.plist", "shineOnChandelier2.plist", "shineOnChandelier4.plist",
          "shower_view1_particle.plist", "steamSp.plist", "toolhighlightPartical1.plist"}) {
        SCOPED_TRACE(file);
        ParticleSystem* ps = ParticleSystem::create(file);
        root_->addChild(ps);
        EXPECT_NE(ps->getTexture(), nullptr);
        EXPECT_GT(ps->getTotalParticles(), 0u);
        // Bursts are over within a second, the slowest emitter makes 1.5 particles a second.
        unsigned peak = 0;
        bool drawn = false;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            peak = std::max(peak, ps->getParticleCount());
            // Draws while particles are alive and stops after the first draw that gives a quad;
            // looking only after the loop would miss a short burst.
            if (ps->getParticleCount() > 0 && !drawn) drawn = !drawScene().quads.empty();
        }
        EXPECT_GT(peak, 0u);
        EXPECT_TRUE(drawn);
        // Taken out so that its quads cannot pass for those of the next file.
        ps->removeFromParent();
    }
    expectSilence();
}

TEST_F(AssetPackMediaTest, EveryFontNameRenders) {
    for (const char* font :
         {"Arial", "Arial Bold", "Arial Rounded MT Bold", "Big_Bottom_Typeface_Normal.ttf"}) {
        // An unusable font gives a label of width 0, so a real width shows that glyphs were found.
        Label* label = Label::create("Objects to find", font, 30);
        EXPECT_GT(label->getContentSize().width, 100) << font;
    }
    expectSilence();
}

}  // namespace
}  // namespace qm::test
