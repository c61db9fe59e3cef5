// The committed sounds decoded as the game decodes them (SDL2_mixer): the music loops at the
// point where the end runs into the start again, the loudness of the whole mix, and the voices'
// lengths as the engine reads them from the files' headers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

    struct Row {
        std::string file, kind, description;
    };

    // The sound rows of the manifest (name TAB kind TAB size TAB description).
    static std::vector<Row> soundRows() {
        std::ifstream in(std::string(QM_SOURCE_DIR) + "/assets/manifest");
        std::vector<Row> out;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            Row row;
            std::string size;
            if (std::getline(fields, row.file, '\t') && std::getline(fields, row.kind, '\t') &&
                std::getline(fields, size, '\t') && std::getline(fields, row.description) &&
                (row.kind == "voice" || row.kind == "sound" || row.kind == "music"))
                out.push_back(row);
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
    std::printf("%s: %zu samples; step across the joint %.3f, largest step within a second of it %.3f; "
                "the 10 ms across it %.1f dB, the windows beside it %.1f to %.1f dB\n",
                GetParam(), n, std::fabs(s[0] - s[n - 1]), largest, joint, quietest, loudest);
    EXPECT_GE(joint, quietest - 6.0);
    EXPECT_LE(joint, loudest + 6.0);
}

// The mix puts the voices first: every voice line about as loud as the others, the looping
// effects 6 dB, the short ones 3 dB and the music 8 dB under the voices' median, both by the
// generator's gated measure and by plain RMS over the whole file. The manifest says which
// effects loop (their descriptions end in "(loops)"). Prints each file's levels and margins.
TEST_F(DecodedSounds, TheMixPutsTheVoicesFirst) {
    struct Level {
        std::string file;
        double gated, plain;
    };
    struct Rule {
        const char* name;
        double under;  // dB under the voices' median, at least
        std::vector<Level> files;
    };
    std::vector<Level> voices;
    Rule loops{"loops", 6.0, {}}, effects{"effects", 3.0, {}}, music{"music", 8.0, {}};
    const std::string loopMark = "(loops)";
    for (const Row& row : soundRows()) {
        std::vector<float> s = decode(row.file);
        if (s.empty()) continue;
        Level level{row.file, gatedLoudnessDb(s), rmsDb(s, 0, s.size())};
        bool looping = row.description.size() >= loopMark.size() &&
                      row.description.compare(row.description.size() - loopMark.size(), loopMark.size(), loopMark) == 0;
        if (row.kind == "voice") voices.push_back(level);
        else if (row.kind == "music") music.files.push_back(level);
        else (looping ? loops : effects).files.push_back(level);
    }
    ASSERT_FALSE(voices.empty());
    ASSERT_EQ(music.files.size(), 2u);
    ASSERT_FALSE(loops.files.empty());
    ASSERT_FALSE(effects.files.empty());

    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    std::vector<double> gated, plain;
    for (const Level& v : voices) {
        gated.push_back(v.gated);
        plain.push_back(v.plain);
    }
    const double medianGated = median(gated), medianPlain = median(plain);
    const double spread = *std::max_element(gated.begin(), gated.end()) - *std::min_element(gated.begin(), gated.end());

    std::printf("voices: %zu lines, median %.2f dB gated, %.2f dB plain; gated from %.2f to %.2f, "
                "spread %.2f dB (rule: at most 1.5) %s\n",
                voices.size(), medianGated, medianPlain, *std::min_element(gated.begin(), gated.end()),
                *std::max_element(gated.begin(), gated.end()), spread, spread <= 1.5 ? "pass" : "FAIL");
    std::printf("  %-28s %8s %7s %8s\n", "file", "gated", "median", "plain");
    for (const Level& v : voices)
        std::printf("  %-28s %8.2f %+7.2f %8.2f\n", ("\"" + v.file + "\"").c_str(), v.gated, v.gated - medianGated,
                    v.plain);
    EXPECT_LE(spread, 1.5) << "voice lines from one another";
    for (const Rule* rule : {&loops, &effects, &music}) {
        std::printf("%s: at least %.0f dB under the voices' median\n", rule->name, rule->under);
        std::printf("  %-28s %8s %7s %8s %7s\n", "file", "gated", "margin", "plain", "margin");
        for (const Level& f : rule->files) {
            const double byGated = medianGated - f.gated - rule->under;
            const double byPlain = medianPlain - f.plain - rule->under;
            std::printf("  %-28s %8.2f %7.2f %8.2f %7.2f %s\n", ("\"" + f.file + "\"").c_str(), f.gated, byGated,
                        f.plain, byPlain, byGated >= 0 && byPlain >= 0 ? "pass" : "FAIL");
            EXPECT_GE(byGated, 0) << rule->name << " \"" << f.file << "\" by gated loudness";
            EXPECT_GE(byPlain, 0) << rule->name << " \"" << f.file << "\" by plain RMS";
        }
    }
}

// The voice waits for the line before it by the engine's figure, so it must be what is heard.
TEST_F(DecodedSounds, EveryVoiceLastsAsLongAsTheEngineReadsFromItsHeaders) {
    qm::files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
    std::vector<std::string> voices;
    for (const Row& row : soundRows())
        if (row.kind == "voice") voices.push_back(row.file);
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
