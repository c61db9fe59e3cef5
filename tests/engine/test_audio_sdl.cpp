/*
 * Plays generated sounds through the SDL backend and asks it by id whether each is still playing,
 * since the dummy driver gives nothing to hear. The fixture writes two valid WAV files and one
 * undecodable file, then installs a backend with a small, fixed number of channels. Effects that
 * must still be playing when checked are looped, so their length does not matter.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "engine/services/Audio.h"
#include "engine/services/SdlAudio.h"
#include "tests/engine/ServicesFixture.h"

namespace qm::test {
namespace {

// A mono 16-bit PCM WAV of `ms` milliseconds of a quiet tone.
std::string wav(int ms) {
    const uint32_t rate = 22050;
    // Multiplied before dividing to keep whole samples: 500 ms gives 22050 * 500 / 1000 = 11025.
    // The product fits 32 bits up to about 194 seconds.
    const uint32_t samples = rate * uint32_t(ms) / 1000;
    std::string out;
    // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order:
    // 22050 (0x5622) becomes 22 56 00 00.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff); };
    auto u16 = [&](uint16_t v) { out += char(v & 0xff); out += char(v >> 8); };
    out += "RIFF";
    // Counts the bytes after this field: 36 of remaining headers plus two per sample, so 22086 for
    // 500 ms.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // Peaks at 2000 of 32767, and 0.1 radians per sample is about 351 Hz. The number of samples
    // must match the data size written above.
    for (uint32_t i = 0; i < samples; ++i)
        u16(uint16_t(int16_t(2000 * std::sin(double(i) * 0.1))));
    return out;
}

// Runs against SDL's dummy audio driver, so no sound card is needed and nothing is heard.
class SdlAudioTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeFile(path("tone.wav"), wav(500));
        // The name says m4a; the content decides.
        writeFile(path("broom1.m4a"), wav(300));
        writeFile(path("broken.mp3"), "this is no sound at all");
        Audio::instance().reset();
        // WhenAllChannelsAreBusyTheOldestGivesWay counts on these 8 channels.
        auto backend = std::make_unique<SdlAudioBackend>(SdlAudioBackend::Options{.channels = 8});
        sdl_ = backend.get();
        Audio::instance().setBackend(std::move(backend));
        // A fatal failure here keeps the test body from running with a backend that did not open.
        ASSERT_TRUE(sdl_->ready());
    }
    void TearDown() override {
        Audio::instance().reset();
        ServicesTest::TearDown();
    }
    Audio& audio() { return Audio::instance(); }
    SdlAudioBackend* sdl_ = nullptr;
};

TEST_F(SdlAudioTest, EffectsPlayByContentAndStopByIdHarmlessly) {
    unsigned tone = audio().playEffect("tone.wav", SoundRepeat::Loop);
    unsigned broom = audio().playEffect("broom1.m4a", SoundRepeat::Loop);
    EXPECT_TRUE(sdl_->isEffectPlaying(tone));
    EXPECT_TRUE(sdl_->isEffectPlaying(broom));
    audio().stopEffect(tone);
    EXPECT_FALSE(sdl_->isEffectPlaying(tone));
    EXPECT_TRUE(sdl_->isEffectPlaying(broom));
    audio().stopEffect(tone);
    audio().stopEffect(0);
    audio().stopEffect(999);
    EXPECT_TRUE(sdl_->isEffectPlaying(broom));
    audio().stopAllEffects();
    EXPECT_FALSE(sdl_->isEffectPlaying(broom));
    EXPECT_FALSE(logged("audio"));
}

// Twelve loops on eight channels: the ninth to twelfth each push out the oldest, so ids 0 to 3 are
// silent and 4 to 11 still play.
TEST_F(SdlAudioTest, WhenAllChannelsAreBusyTheOldestGivesWay) {
    std::vector<unsigned> ids;
    for (int i = 0; i < 12; ++i) ids.push_back(audio().playEffect("tone.wav", SoundRepeat::Loop));
    EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()).size(), ids.size());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(sdl_->isEffectPlaying(ids[i]), i >= 4) << i;
    // A stopped-out id no longer owns its channel: stopping it leaves the new sound alone.
    audio().stopEffect(ids[0]);
    for (int i = 4; i < 12; ++i) EXPECT_TRUE(sdl_->isEffectPlaying(ids[i])) << i;
}

TEST_F(SdlAudioTest, UndecodableAndMissingFilesPlayNothingUnderAFreshId) {
    unsigned broken = audio().playEffect("broken.mp3");
    unsigned missing = audio().playEffect("missing.wav");
    EXPECT_NE(broken, 0u);
    EXPECT_NE(missing, broken);
    EXPECT_FALSE(sdl_->isEffectPlaying(broken));
    EXPECT_TRUE(logged("cannot decode " + path("broken.mp3")));
    // A file that is found but cannot be decoded is traced as missing too. No play line appears
    // here, unlike with the recording backend.
    EXPECT_EQ(trace_, (std::vector<std::string>{"asset missing \"broken.mp3\"",
                                                "asset missing \"missing.wav\""}));
    audio().stopEffect(broken);
}

TEST_F(SdlAudioTest, MusicPlaysStopsAndPlaysAgain) {
    audio().playMusic("tone.wav");
    EXPECT_TRUE(sdl_->isMusicPlaying());
    audio().setMusicVolume(0);
    audio().pauseMusic();
    audio().resumeMusic();
    audio().stopMusic();
    EXPECT_FALSE(sdl_->isMusicPlaying());
    audio().playMusic("tone.wav", SoundRepeat::Once);
    EXPECT_TRUE(sdl_->isMusicPlaying());
    // A failed start must not leave the previous music running.
    audio().playMusic("missing.mp3");
    EXPECT_FALSE(sdl_->isMusicPlaying());
}

}  // namespace
}  // namespace qm::test
