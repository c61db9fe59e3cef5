// The committed sounds decoded as the game decodes them (SDL2_mixer): the music loops at the
// point where the end runs into the start again, the loudness of voices and music, and the
// voices' lengths as the engine reads them from the files' headers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/services/Audio.h"

namespace {

constexpr int kRate = 22050;
constexpr int kWindow = kRate / 100;  // 10 ms

class DecodedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::vector<float> decode(const std::string& file) {
        std::string path = std::string(QM_SOURCE_DIR) + "/assets/" + file;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            ADD_FAILURE() << path << ": " << Mix_GetError();
            return {};
        }
        const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
        std::vector<float> out(pcm, pcm + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        for (float& v : out) v /= 32768.0f;
        return out;
    }

    static double rmsDb(const std::vector<float>& s, std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = 0; i < count; ++i) sum += double(s[(from + i) % s.size()]) * s[(from + i) % s.size()];
        return 10 * std::log10(sum / double(count) + 1e-12);
    }

    // The generator's measure: the mean power of the 50 ms frames within 40 dB of the loudest,
    // so that pauses do not count.
    static double gatedLoudnessDb(const std::vector<float>& s) {
        const std::size_t frame = kRate / 20;
        std::vector<double> power;
        for (std::size_t at = 0; at + frame <= s.size(); at += frame) {
            double sum = 0;
            for (std::size_t i = at; i < at + frame; ++i) sum += double(s[i]) * s[i];
            power.push_back(sum / double(frame));
        }
        if (power.empty()) return -120;
        const double gate = *std::max_element(power.begin(), power.end()) * 1e-4;
        double sum = 0;
        int count = 0;
        for (double p : power) {
            if (p >= gate) {
                sum += p;
                ++count;
            }
        }
        return 10 * std::log10(sum / count + 1e-12);
    }

    // The files of the manifest rows of one kind (name TAB kind TAB ...).
    static std::vector<std::string> filesOf(const std::string& kind) {
        std::ifstream in(std::string(QM_SOURCE_DIR) + "/assets/manifest");
        std::vector<std::string> out;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream row(line);
            std::string file, rowKind;
            if (std::getline(row, file, '\t') && std::getline(row, rowKind, '\t') && rowKind == kind)
                out.push_back(file);
        }
        return out;
    }
};

class MusicSeam : public DecodedSounds, public ::testing::WithParamInterface<const char*> {};

TEST_P(MusicSeam, EndRunsIntoTheStartWithoutGapOrClick) {
    std::vector<float> s = decode(GetParam());
    ASSERT_GT(s.size(), std::size_t(kRate * 2));
    const std::size_t n = s.size();

    // A gap: encoder padding or a fade to nothing at either side of the joint.
    EXPECT_GT(rmsDb(s, 0, 2 * kWindow), -50.0) << "the loop starts with silence";
    EXPECT_GT(rmsDb(s, n - 2 * kWindow, 2 * kWindow), -50.0) << "the loop ends with silence";

    // A click: the step from the last sample to the first stands out from the steps around it.
    float largest = 0;
    for (std::size_t i = 1; i < std::size_t(kRate); ++i) {
        largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
        largest = std::max(largest, std::fabs(s[n - i] - s[n - i - 1]));
    }
    EXPECT_LE(std::fabs(s[0] - s[n - 1]), largest);

    // The 10 ms across the joint are as loud as the 10 ms windows either side of it.
    double joint = rmsDb(s, n - kWindow / 2, kWindow);
    double quietest = 0, loudest = -200;
    for (int k = 1; k <= 3; ++k) {
        for (std::size_t from : {n - std::size_t(k + 1) * kWindow, std::size_t(k) * kWindow}) {
            quietest = std::min(quietest, rmsDb(s, from, kWindow));
            loudest = std::max(loudest, rmsDb(s, from, kWindow));
        }
    }
    EXPECT_GE(joint, quietest - 6.0);
    EXPECT_LE(joint, loudest + 6.0);
}

// Every voice line as loud as the others, the music clearly beneath them, so that praise is
// heard over the tune whichever line it is.
TEST_F(DecodedSounds, VoicesShareOneLoudnessAndTheMusicSitsBeneathThem) {
    std::vector<std::string> voices = filesOf("voice");
    ASSERT_FALSE(voices.empty());
    double quietest = 0, loudest = -200;
    for (const std::string& file : voices) {
        double db = gatedLoudnessDb(decode(file));
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
    }
    EXPECT_LE(loudest - quietest, 1.5) << "voice lines from " << quietest << " to " << loudest << " dB";
    std::vector<std::string> music = filesOf("music");
    ASSERT_EQ(music.size(), 2u);
    for (const std::string& file : music)
        EXPECT_LE(gatedLoudnessDb(decode(file)), quietest - 6.0) << file;
}

// The voice waits for the line before it by the engine's figure, so it must be what is heard.
TEST_F(DecodedSounds, EveryVoiceLastsAsLongAsTheEngineReadsFromItsHeaders) {
    qm::files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
    std::vector<std::string> voices = filesOf("voice");
    ASSERT_FALSE(voices.empty());
    for (const std::string& file : voices) {
        const double decoded = double(decode(file).size()) / kRate;
        // 2 ms: a file at another rate is resampled, the encoder's gap alone is 50 ms or more.
        EXPECT_NEAR(qm::Audio::instance().effectSeconds(file), decoded, 0.002) << file;
    }
    qm::Audio::instance().reset();
    qm::files::setSearchPaths({});
}

INSTANTIATE_TEST_SUITE_P(Loops, MusicSeam,
                         ::testing::Values("main screen  music.mp3", "level screen  music.mp3"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Title" : "LevelSelection"); });

}  // namespace
