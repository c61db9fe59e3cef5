/*
 * Drives the audio service with a recording backend in place of real sound, then compares the
 * trace lines it leaves or the recorder's view of what is playing. The service is one shared
 * object, so it is reset before and after each test. The sound files hold placeholder text,
 * because nothing here decodes them.
 */
#include <cmath>
#include <set>

#include "engine/services/Audio.h"
#include "tests/engine/ServicesFixture.h"

namespace qm::test {
namespace {

class AudioTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Audio::instance().reset();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, since the service owns the backend from then on. A test that
        // installs another backend must not read recorder_ afterwards.
        recorder_ = backend.get();
        Audio::instance().setBackend(std::move(backend));
        for (const char* f : {"title.mp3", "PARTICLE.mp3", "broom1.m4a", "voice.mp3"})
            writeFile(path(f), "sound");
    }
    void TearDown() override {
        Audio::instance().reset();
        ServicesTest::TearDown();
    }
    Audio& audio() { return Audio::instance(); }
    RecordingAudioBackend* recorder_ = nullptr;
};

// Mixes found and missing files with stops: even i asks for the missing file, every third id is
// stopped at once, and i = 0, 50, 100 and 150 stop everything. An id handed out again after a stop
// would make the insert fail.
TEST_F(AudioTest, EffectIdsAreNonZeroAndNeverReused) {
    std::set<unsigned> seen;
    for (int i = 0; i < 200; ++i) {
        unsigned id = audio().playEffect(i % 2 ? "PARTICLE.mp3" : "missing.mp3");
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(seen.insert(id).second) << id;
        if (i % 3 == 0) audio().stopEffect(id);
        if (i % 50 == 0) audio().stopAllEffects();
    }
}

TEST_F(AudioTest, EveryCallIsTracedInOrder) {
    audio().playMusic("title.mp3");
    audio().setMusicVolume(0);
    audio().playMusic("title.mp3", SoundRepeat::Once);
    audio().pauseMusic();
    audio().resumeMusic();
    audio().setMusicVolume(1);
    audio().stopMusic();
    unsigned a = audio().playEffect("PARTICLE.mp3");
    unsigned b = audio().playEffect("broom1.m4a", SoundRepeat::Loop);
    audio().setEffectsVolume(0.5f);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopEffect(b);
    audio().stopAllEffects();
    // Compared as a whole, so an extra, absent or reordered line fails. Without a repeat argument
    // music is traced as loop and an effect as once.
    EXPECT_EQ(trace_, (std::vector<std::string>{
                          "music play \"title.mp3\" loop",
                          "music volume 0",
                          "music play \"title.mp3\" once",
                          "music pause",
                          "music resume",
                          "music volume 1",
                          "music stop",
                          "effect play \"PARTICLE.mp3\" id=" + std::to_string(a) + " once",
                          "effect play \"broom1.m4a\" id=" + std::to_string(b) + " loop",
                          "effect volume 0.5",
                          "effect pauseall",
                          "effect resumeall",
                          "effect stop id=" + std::to_string(b),
                          "effect stopall",
                      }));
}

TEST_F(AudioTest, VolumesAreClampedAndWrittenWithUpToThreeDecimals) {
    struct Case {
        float in;
        // What the getters return: clamped to 0 to 1 but not rounded, so 0.9999 stays 0.9999. NaN
        // must become 0, although both x < 0 and x > 1 are false for it.
        float kept;
        // What the trace shows: rounded to three decimals with trailing zeros dropped, so 0.9999
        // is written as 1 and 0.0004 as 0.
        const char* text;
    };
    for (Case c : {Case{0.25f, 0.25f, "0.25"}, Case{1.0f / 3.0f, 1.0f / 3.0f, "0.333"},
                   Case{0.9999f, 0.9999f, "1"}, Case{0.0004f, 0.0004f, "0"},
                   Case{1.7f, 1.0f, "1"}, Case{-0.5f, 0.0f, "0"}, Case{NAN, 0.0f, "0"}}) {
        trace_.clear();
        audio().setEffectsVolume(c.in);
        audio().setMusicVolume(c.in);
        EXPECT_EQ(audio().effectsVolume(), c.kept);
        EXPECT_EQ(audio().musicVolume(), c.kept);
        EXPECT_EQ(trace_, (std::vector<std::string>{std::string("effect volume ") + c.text,
                                                    std::string("music volume ") + c.text}));
    }
}

// The missing asset is traced ahead of the play line, and the play line still follows with its id.
TEST_F(AudioTest, MissingFileIsReportedAndStillGetsAnId) {
    unsigned id = audio().playEffect("Nope 1.mp3");
    audio().playMusic("nomusic.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_EQ(trace_, (std::vector<std::string>{
                          "asset missing \"Nope 1.mp3\"",
                          "effect play \"Nope 1.mp3\" id=" + std::to_string(id) + " once",
                          "asset missing \"nomusic.mp3\"",
                          "music play \"nomusic.mp3\" loop",
                      }));
    audio().stopEffect(id);
}

// An id stopped twice, zero and a number not handed out must be ignored. The next id is still
// larger than the first, so a stop gives no number back.
TEST_F(AudioTest, StoppingFinishedOrUnknownIdsIsHarmless) {
    unsigned id = audio().playEffect("voice.mp3");
    audio().stopEffect(id);
    audio().stopEffect(id);
    audio().stopEffect(0);
    audio().stopEffect(123456);
    EXPECT_TRUE(recorder_->effects().empty());
    unsigned next = audio().playEffect("voice.mp3");
    EXPECT_GT(next, id);
    EXPECT_EQ(recorder_->effects().size(), 1u);
}

TEST_F(AudioTest, RecorderKnowsWhatIsPlayingAndPaused) {
    audio().playMusic("title.mp3");
    unsigned loop = audio().playEffect("broom1.m4a", SoundRepeat::Loop);
    unsigned once = audio().playEffect("voice.mp3");
    audio().pauseAllEffects();
    audio().pauseMusic();
    ASSERT_TRUE(recorder_->music());
    EXPECT_EQ(recorder_->music()->file, "title.mp3");
    EXPECT_TRUE(recorder_->music()->paused);
    ASSERT_EQ(recorder_->effects().size(), 2u);
    EXPECT_EQ(recorder_->effects().at(loop).repeat, SoundRepeat::Loop);
    EXPECT_TRUE(recorder_->effects().at(once).paused);
    // After the resume, stopping one id and the music must leave the loop as the single entry, no
    // longer paused.
    audio().resumeAllEffects();
    audio().stopEffect(once);
    audio().stopMusic();
    EXPECT_FALSE(recorder_->music());
    ASSERT_EQ(recorder_->effects().size(), 1u);
    EXPECT_FALSE(recorder_->effects().at(loop).paused);
}

TEST_F(AudioTest, ANewBackendGetsTheCurrentVolumes) {
    audio().setMusicVolume(0);
    audio().setEffectsVolume(0.5f);
    // Cleared so that the two volume lines below can come only from installing the new backend.
    trace_.clear();
    audio().setBackend(std::make_unique<RecordingAudioBackend>());
    EXPECT_EQ(trace_, (std::vector<std::string>{"music volume 0", "effect volume 0.5"}));
}

TEST_F(AudioTest, RecorderForwardsToTheNextBackend) {
    auto inner = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* innerPtr = inner.get();
    // The service owns the outer recorder, which owns the inner one; innerPtr was taken before
    // either move and is valid while this backend is installed.
    audio().setBackend(std::make_unique<RecordingAudioBackend>(std::move(inner)));
    unsigned id = audio().playEffect("voice.mp3", SoundRepeat::Loop);
    audio().playMusic("title.mp3");
    EXPECT_EQ(innerPtr->effects().count(id), 1u);
    EXPECT_TRUE(innerPtr->music());
}

}  // namespace
}  // namespace qm::test
